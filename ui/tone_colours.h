// SPDX-License-Identifier: GPL-3.0-or-later
// The front-end's colours for Qt: an Rgb as a QColor, and a table cell in its tone's colours
// (frontend/tone.h decides them; this only hands them to Qt).
#pragma once

#include <QColor>
#include <QFont>
#include <QTableWidgetItem>

#include "frontend/diagram_shapes.h"
#include "frontend/tone.h"

namespace kelvamor {

inline QColor ToQt(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// A cell with a tone: dark text on its pale ground, bold, as the companion's verdicts are.
inline void PaintTone(QTableWidgetItem& item, Tone tone) {
  if (tone == Tone::kNone) return;
  item.setForeground(ToQt(ColoursOf(tone).text));
  item.setBackground(ToQt(ColoursOf(tone).ground));
  QFont bold = item.font();
  bold.setBold(true);
  item.setFont(bold);
}

}  // namespace kelvamor
