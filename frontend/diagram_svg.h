// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing as an SVG document, from the same table of shapes as the desktop window's
// picture (frontend/diagram_shapes.h), for the page. Toolkit-free and without I/O: the caller
// writes the text wherever it goes.
#pragma once

#include <string>

namespace kelvamor {

// The whole picture as a standalone SVG document (UTF-8): viewBox 0 0 kDiagramWidth
// kDiagramHeight, the silver ground, then every element back to front in the palette's
// colours. Shapes stay vector shapes, so the picture is sharp at any zoom; they are drawn
// with shape-rendering="crispEdges" and placed so that a browser's rendering at 1x puts them
// on the pixels Qt's painter does (see docs/architecture.md for what differs).
std::string DiagramSvg();

}  // namespace kelvamor
