// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window puts the edit fields and the labels that lie on the picture (left, top,
// width, height at run time, every field 21 pixels high), and the element each one belongs on.
#pragma once

#include <QRect>
#include <array>

namespace kelvamor::diagram_test {

struct Placed {
  const char* name;
  QRect rect;
};

inline const std::array<Placed, 8> kFields = {{
    {"TVm", {24, 64, 33, 21}},     // on the flight-direction shaft
    {"TTF", {224, 24, 41, 21}},    // on the surface chord line, left of its middle
    {"TTK", {264, 96, 33, 21}},    // on the flap chord line, on the flap
    {"TBK", {328, 120, 41, 21}},   // on the flap span line
    {"Teta", {320, 160, 33, 21}},  // at the end of the deflection leader
    {"TCa", {96, 168, 33, 21}},    // in the background below the root section
    {"TSH", {72, 96, 33, 21}},     // on the surface, left of the servo arm
    {"TRH", {200, 96, 33, 21}},    // over the bar of the control horn
}};

inline const std::array<Placed, 4> kLabels = {{
    {"Label3", {72, 176, 19, 13}},  // "Ca :"
    {"Label4", {8, 48, 64, 13}},    // "Speed [m/s] :"
    {"Label5", {184, 0, 208, 13}},  // the note across the top
    {"Label7", {360, 160, 6, 13}},  // "°"
}};

}  // namespace kelvamor::diagram_test
