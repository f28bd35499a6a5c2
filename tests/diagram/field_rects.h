// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window puts the edit fields and the labels that lie on the picture (left, top,
// width, height at run time, every field kEditHeight high), from the window's layout table
// (frontend/window_layout.h). A label takes the size of its caption in the window font, which
// the layout does not hold: those sizes are the ones the window shows.
#pragma once

#include <QRect>
#include <array>
#include <string_view>

#include "frontend/fields.h"
#include "frontend/window_layout.h"

namespace kelvamor::diagram_test {

struct Placed {
  const char* name;
  QRect rect;
};

inline Placed PlacedField(Feld feld) {
  const FieldPlace& place = PlaceOf(feld);
  return {FactsOf(feld).component.data(), {place.left, place.top, place.width, kEditHeight}};
}

inline Placed PlacedLabel(const char* name, int width, int height) {
  const LabelLayout* label = FindLabel(name);
  return {name, label ? QRect(label->left, label->top, width, height) : QRect()};
}

// Each field belongs on the element named beside it.
inline const std::array<Placed, 8> kFields = {{
    PlacedField(Feld::TVm),   // on the flight-direction shaft
    PlacedField(Feld::TTF),   // on the surface chord line, left of its middle
    PlacedField(Feld::TTK),   // on the flap chord line, on the flap
    PlacedField(Feld::TBK),   // on the flap span line
    PlacedField(Feld::Teta),  // at the end of the deflection leader
    PlacedField(Feld::TCa),   // in the background below the root section
    PlacedField(Feld::TSH),   // on the surface, left of the servo arm
    PlacedField(Feld::TRH),   // over the bar of the control horn
}};

inline const std::array<Placed, 4> kLabels = {{
    PlacedLabel("Label3", 19, 13),   // "Ca :"
    PlacedLabel("Label4", 64, 13),   // "Speed [m/s] :"
    PlacedLabel("Label5", 208, 13),  // the note across the top
    PlacedLabel("Label7", 6, 13),    // "°"
}};

}  // namespace kelvamor::diagram_test
