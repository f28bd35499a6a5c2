// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing at the top of the main window, drawn with Qt's painter from the table of shapes
// in frontend/diagram_shapes.h: a control surface in oblique view with its deflected flap, the
// flight direction, the dimension lines and the servo linkage. The eight edit fields sit on
// its elements; placing them is the window's job, not this file's.
#pragma once

#include <QColor>
#include <QImage>
#include <QRgb>
#include <QtGlobal>

#include "frontend/diagram_shapes.h"

namespace kelvamor {

// The picture's size (kDiagramWidth x kDiagramHeight), its palette and its elements are the
// toolkit-free table in frontend/diagram_shapes.h; these are the palette's colours as Qt takes
// them.
constexpr QRgb DiagramRgb(DiagramColour c) {
  const Rgb rgb = RgbOf(c);
  return qRgb(rgb.red, rgb.green, rgb.blue);
}

// The window's colour, clSilver (192, 192, 192). The picture's background is this silver, so
// the window around the picture and the gaps in it are one surface.
inline constexpr QColor kWindowSilver(qRed(DiagramRgb(kDiagramGround)),
                                      qGreen(DiagramRgb(kDiagramGround)),
                                      qBlue(DiagramRgb(kDiagramGround)));

// Draws the picture at the given device pixel ratio: the image is
// round(kDiagramWidth * dpr) x round(kDiagramHeight * dpr) pixels (503 x 261 at 1.25) and
// carries that ratio, so it shows at kDiagramWidth x kDiagramHeight device-independent
// pixels. Lines grow with the ratio; nothing is antialiased, so every pixel is a palette
// colour at any ratio.
QImage RenderDiagram(qreal devicePixelRatio = 1.0);

}  // namespace kelvamor
