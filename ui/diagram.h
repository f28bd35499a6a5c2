// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing at the top of the main window: a control surface in oblique view with its
// deflected flap, the flight direction, the dimension lines and the servo linkage. The eight
// edit fields sit on its elements; placing them is the window's job, not this file's.
#pragma once

#include <QColor>
#include <QImage>
#include <QRgb>
#include <QtGlobal>
#include <array>
#include <cstdint>

namespace kelvamor {

// Size of the picture in device-independent pixels; it never scales with the window. The
// picture control has this size, and the window's layout is as wide as the picture.
inline constexpr int kDiagramWidth = 402;
inline constexpr int kDiagramHeight = 209;

// The standard 16-colour palette in its usual order. The picture uses nothing else.
enum class DiagramColour : std::uint8_t {
  kBlack,  // every line, arrow and mark
  kMaroon,
  kGreen,
  kOlive,
  kNavy,
  kPurple,
  kTeal,
  kSilver,  // the background, the same as the window's colour
  kGrey,
  kRed,
  kLime,
  kYellow,  // the flap
  kBlue,
  kFuchsia,
  kCyan,  // the surface
  kWhite,
};

inline constexpr std::array<QRgb, 16> kDiagramPalette = {
    0xff000000u, 0xff800000u, 0xff008000u, 0xff808000u,  // black, maroon, green, olive
    0xff000080u, 0xff800080u, 0xff008080u, 0xffc0c0c0u,  // navy, purple, teal, silver
    0xff808080u, 0xffff0000u, 0xff00ff00u, 0xffffff00u,  // grey, red, lime, yellow
    0xff0000ffu, 0xffff00ffu, 0xff00ffffu, 0xffffffffu,  // blue, fuchsia, cyan, white
};

constexpr QRgb DiagramRgb(DiagramColour c) { return kDiagramPalette[static_cast<std::size_t>(c)]; }

// The window's colour, clSilver (192, 192, 192). The picture's background is this silver, so
// the window around the picture and the gaps in it are one surface.
inline constexpr QColor kWindowSilver(qRed(DiagramRgb(DiagramColour::kSilver)),
                                      qGreen(DiagramRgb(DiagramColour::kSilver)),
                                      qBlue(DiagramRgb(DiagramColour::kSilver)));

// Draws the picture at the given device pixel ratio: the image is
// round(kDiagramWidth * dpr) x round(kDiagramHeight * dpr) pixels (503 x 261 at 1.25) and
// carries that ratio, so it shows at kDiagramWidth x kDiagramHeight device-independent
// pixels. Lines grow with the ratio; nothing is antialiased, so every pixel is a palette
// colour at any ratio.
QImage RenderDiagram(qreal devicePixelRatio = 1.0);

}  // namespace kelvamor
