// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing at the top of the main window, as a table of shapes without any toolkit: a
// control surface in oblique view with its deflected flap, the flight direction, the dimension
// lines and the servo linkage. Every renderer draws from this one table: Qt's painter for the
// desktop window (ui/diagram.cpp), SVG for the page (frontend/diagram_svg.cpp).
//
// Every coordinate is a pixel of the picture at ratio 1 (kDiagramWidth x kDiagramHeight), x to
// the right and y down; a point names the centre of its pixel, so a line "at y 36" covers row
// 36 and a fill or outline through (109, 113) and (119, 113) covers columns 109 to 119
// inclusive. A renderer therefore moves the origin to the centre of pixel (0, 0) first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvamor {

// Size of the picture in device-independent pixels; it never scales with the window. The
// picture control has this size, and the window's layout is as wide as the picture.
inline constexpr int kDiagramWidth = 402;
inline constexpr int kDiagramHeight = 209;

// A point of the picture. The operators compute exactly as Qt's QPointF does (component by
// component, a factor applied to each coordinate), so a curve computed here falls on the same
// pixels whichever renderer draws it.
struct DiagramPoint {
  double x = 0;
  double y = 0;

  friend constexpr DiagramPoint operator+(DiagramPoint a, DiagramPoint b) {
    return {a.x + b.x, a.y + b.y};
  }
  friend constexpr DiagramPoint operator-(DiagramPoint a, DiagramPoint b) {
    return {a.x - b.x, a.y - b.y};
  }
  friend constexpr DiagramPoint operator*(DiagramPoint p, double c) { return {p.x * c, p.y * c}; }
  friend constexpr DiagramPoint operator*(double c, DiagramPoint p) { return {p.x * c, p.y * c}; }
  friend constexpr DiagramPoint operator/(DiagramPoint p, double c) { return {p.x / c, p.y / c}; }
  friend constexpr bool operator==(DiagramPoint, DiagramPoint) = default;
};

struct DiagramSize {
  double width = 0;
  double height = 0;
};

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
  kBlue,    // the result rows' text
  kFuchsia,
  kCyan,  // the surface
  kWhite,
};

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

struct PaletteEntry {
  Rgb rgb;
  std::string_view name;  // lower case, for readers and messages: "silver"
};

inline constexpr std::array<PaletteEntry, 16> kDiagramPalette = {{
    {{0, 0, 0}, "black"},       {{128, 0, 0}, "maroon"},    {{0, 128, 0}, "green"},
    {{128, 128, 0}, "olive"},   {{0, 0, 128}, "navy"},      {{128, 0, 128}, "purple"},
    {{0, 128, 128}, "teal"},    {{192, 192, 192}, "silver"}, {{128, 128, 128}, "grey"},
    {{255, 0, 0}, "red"},       {{0, 255, 0}, "lime"},      {{255, 255, 0}, "yellow"},
    {{0, 0, 255}, "blue"},      {{255, 0, 255}, "fuchsia"}, {{0, 255, 255}, "cyan"},
    {{255, 255, 255}, "white"},
}};

constexpr Rgb RgbOf(DiagramColour c) { return kDiagramPalette[static_cast<std::size_t>(c)].rgb; }
constexpr std::string_view NameOf(DiagramColour c) {
  return kDiagramPalette[static_cast<std::size_t>(c)].name;
}

// The picture's ground: the window's colour, clSilver. The window around the picture and the
// gaps in it are one surface.
inline constexpr DiagramColour kDiagramGround = DiagramColour::kSilver;

// How an element puts its points on the picture.
enum class Ink : std::uint8_t {
  kFill,       // polygon area, no outline
  kSolid,      // polygon area with a half-pixel rim of the same colour: edge pixels included
  kLine,       // polyline of the given weight
  kDots,       // dotted polyline
  kArrowhead,  // filled triangle with a rim, tip on points[0], pointing away from points[1]
  kEllipse,    // centred on points[0], size in pixels, filled, outlined in black
};

struct DiagramElement {
  std::string_view what;  // for the reader, and a comment in the SVG; nothing else looks at it
  Ink ink;
  DiagramColour colour;
  double weight;  // line weight in pixels (kLine, kDots, kEllipse outline); unused otherwise
  std::vector<DiagramPoint> points;
  DiagramSize size = {};  // kEllipse only
};

// Line weights.
inline constexpr double kHeavy = 3;
inline constexpr double kMedium = 2;
inline constexpr double kFine = 1;

// The width of the rim of kSolid areas and arrowheads: half of it lies outside the outline.
inline constexpr double kRimWidth = kFine;

// Arrowheads: tip on the line they point at, about 7 long and 8 wide once outlined.
inline constexpr double kArrowLength = 6;
inline constexpr double kArrowHalfWidth = 3.5;

// Dots of a dotted line: kDotSize x kDotSize pixels, one every kDotPitch pixels along the line.
inline constexpr double kDotSize = 2;
inline constexpr double kDotPitch = 4;

// How a line of `weight` ends: a fine line covers both of its end pixels (square ends); heavier
// lines end round. Corners are always round, so that they cover the corner pixel itself.
constexpr bool RoundEnds(double weight) { return weight >= kMedium; }

// The drawing, back to front: areas first, then outlines, hidden and reference lines, the
// deflection angle, the flight direction, the linkage and the dimension lines. Built once.
const std::vector<DiagramElement>& DiagramElements();

// The three corners of a kArrowhead element: its tip, then the two corners of its base.
std::array<DiagramPoint, 3> ArrowheadCorners(const DiagramElement& arrowhead);

// The centres of the dots of a kDots element. The pitch runs on across the corners of its path.
std::vector<DiagramPoint> DotCentres(const DiagramElement& dots);

}  // namespace kelvamor
