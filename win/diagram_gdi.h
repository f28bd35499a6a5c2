// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing at the top of the main window, drawn with GDI from the table of shapes in
// frontend/diagram_shapes.h, the one the Qt painter and the page's SVG draw from.
#pragma once

#include <windows.h>

#include "frontend/diagram_shapes.h"

namespace kelvamor::win {

// The palette colour as GDI takes it.
COLORREF ColourRef(DiagramColour colour);
inline COLORREF ColourRef(Rgb rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

// Draws the picture, kDiagramWidth x kDiagramHeight pixels on silver, with its top-left
// corner at the origin of `dc`. Nothing is antialiased: every pixel is a palette colour.
void PaintDiagram(HDC dc);

// The picture in a bitmap compatible with `dc`, drawn once; the window copies it on every
// paint. The caller deletes it.
HBITMAP CreateDiagramBitmap(HDC dc);

}  // namespace kelvamor::win
