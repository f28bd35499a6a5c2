// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's layout without any toolkit: its size and colours, where the eight edit
// fields sit on the drawing (keyed by Feld), and the labels with their places, captions,
// fonts and colours. The desktop window (ui/main_window.cpp) builds its controls from these
// tables, and kelvamor_web_assets writes them out as JSON for the page.
//
// Places are client pixels at 96 dpi, left and top from the client area's top-left corner,
// which is also the drawing's (frontend/diagram_shapes.h); a label takes the size of its
// caption in the window font, so it has a place but no size.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "calc/momente.h"
#include "frontend/diagram_shapes.h"
#include "frontend/messages.h"

namespace kelvamor {

inline constexpr std::string_view kWindowTitle = "Kelvamor V1.2";
inline constexpr std::string_view kWindowDescription =  // UTF-8
    "Ruder- und Servomoment einer Ruderklappe am Modellflugzeug";

// The client area of the stored 411 x 274 outer size, and the stored screen position of the
// window (the window manager may place it elsewhere).
inline constexpr int kClientWidth = 403;
inline constexpr int kClientHeight = 247;
inline constexpr int kWindowLeft = 81;
inline constexpr int kWindowTop = 95;
// The controls' extent: as wide as the drawing, down to the bottom of the lower result row.
inline constexpr int kLayoutWidth = kDiagramWidth;
inline constexpr int kLayoutHeight = 245;

// The window's colour, clSilver: the drawing's ground is the same, so the window around the
// picture and the gaps in it are one surface.
inline constexpr DiagramColour kWindowColour = kDiagramGround;

// The window font: "MS Sans Serif" 8 pt, 11 pixels high; fields and the result rows in bold.
inline constexpr std::string_view kWindowFontFamily = "MS Sans Serif";
inline constexpr int kWindowFontPixels = 11;

// The drawing as a control: Image1 at the client area's top-left corner, the drawing's size.
inline constexpr std::string_view kPictureName = "Image1";
inline constexpr std::string_view kPictureAccessibleName = "Zeichnung";
inline constexpr std::string_view kPictureAccessibleDescription =  // UTF-8
    "Fläche mit ausgeschlagenem Ruder, Anströmung und Anlenkung; die Felder stehen an den "
    "Maßen, für die sie gelten";

// Every edit field is this high: text height 13 and 8 border pixels. Its text is bold black
// on white.
inline constexpr int kEditHeight = 21;

struct FieldPlace {
  Feld feld;
  int left, top, width;
};

// The fields' places on the drawing, keyed by Feld, in creation order (the tab order is Feld
// order, TVm first). Name, opening text, accessible name and description come from the
// fields' facts (frontend/fields.h).
inline constexpr std::array<FieldPlace, kFeldCount> kFieldPlaces = {{
    {Feld::TTF, 224, 24, 41},   // on the surface chord line, left of its middle
    {Feld::TTK, 264, 96, 33},   // on the flap chord line, on the flap
    {Feld::TBK, 328, 120, 41},  // on the flap span line
    {Feld::Teta, 320, 160, 33}, // at the end of the deflection leader
    {Feld::TVm, 24, 64, 33},    // on the flight-direction shaft
    {Feld::TCa, 96, 168, 33},   // in the background below the root section
    {Feld::TSH, 72, 96, 33},    // on the surface, left of the servo arm
    {Feld::TRH, 200, 96, 33},   // over the bar of the control horn
}};

constexpr const FieldPlace& PlaceOf(Feld feld) {
  for (const FieldPlace& place : kFieldPlaces) {
    if (place.feld == feld) return place;
  }
  return kFieldPlaces[0];  // not reached: every Feld has a place (checked below)
}

// What a label paints behind its caption. kWindow shows the window's silver; kButtonFace and
// kLight3D are the system colours clBtnFace and cl3DLight, which follow the desktop's colour
// scheme (the desktop window takes them from its palette).
enum class LabelBackground : std::uint8_t { kWindow, kButtonFace, kLight3D };

// The system colours in the classic Windows scheme, for a front-end that has no desktop
// scheme to ask (the page).
inline constexpr Rgb kClassicButtonFace = {192, 192, 192};
inline constexpr Rgb kClassicLight3D = {223, 223, 223};
// The window's text colour (clWindowText) in that scheme; the fields show bold text in it
// on clWindow, white.
inline constexpr Rgb kClassicWindowText = {0, 0, 0};
inline constexpr Rgb kClassicFieldBackground = {255, 255, 255};

struct LabelLayout {
  std::string_view name;  // the component's name: "Lab_MR"
  int left, top;
  std::string_view caption;  // UTF-8
  bool bold;
  std::optional<DiagramColour> text;  // none: the window's text colour
  LabelBackground background;
  // The result labels have an accessible name and description; the static labels are read
  // out by their captions and have neither.
  Msg accessibleName = {};
  Msg accessibleDescription = {};
};

// The result rows: the moments' captions and values in clBlue.
inline constexpr DiagramColour kResultColour = DiagramColour::kBlue;

// The labels, in creation order after the picture (paint order: picture, labels, fields).
// Lab_MR and Lab_SR open with the stored captions of the opening texts' results.
inline constexpr std::array<LabelLayout, 9> kLabels = {{
    {"Lab_MR", 232, 216, "4.2 Ncm", true, kResultColour, LabelBackground::kButtonFace,
     "Rudermoment", "Moment der Luftkraft um die Drehachse des Ruders in Ncm"},
    {"Label1", 136, 216, "Rudermoment =", true, kResultColour, LabelBackground::kWindow},
    {"Label3", 72, 176, "Ca :", false, std::nullopt, LabelBackground::kWindow},
    {"Label4", 8, 48, "Speed [m/s] :", false, std::nullopt, LabelBackground::kWindow},
    {"Label5", 184, 0, "Achtung: alle Maßangaben in mm eingeben!", false, std::nullopt,
     LabelBackground::kLight3D},
    {"Label6", 24, 216, "Ergebnisse:", true, std::nullopt, LabelBackground::kWindow},
    {"Label7", 360, 160, "°", true, std::nullopt, LabelBackground::kWindow},
    {"Label2", 136, 232, "Servomoment =", true, kResultColour, LabelBackground::kWindow},
    {"Lab_SR", 232, 232, "2.0 Ncm", true, kResultColour, LabelBackground::kButtonFace,
     "Servomoment", "Moment, das das Servo über die Anlenkung aufbringen muss, in Ncm"},
}};

// The label named `name`; nullptr if there is none.
constexpr const LabelLayout* FindLabel(std::string_view name) {
  for (const LabelLayout& label : kLabels) {
    if (label.name == name) return &label;
  }
  return nullptr;
}

namespace detail {
constexpr bool EveryFeldPlacedOnce() {
  for (std::size_t f = 0; f < kFeldCount; ++f) {
    int seen = 0;
    for (const FieldPlace& place : kFieldPlaces) seen += static_cast<std::size_t>(place.feld) == f;
    if (seen != 1) return false;
  }
  return true;
}
}  // namespace detail
static_assert(detail::EveryFeldPlacedOnce(), "kFieldPlaces must place every field once");

}  // namespace kelvamor
