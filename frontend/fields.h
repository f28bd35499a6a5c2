// SPDX-License-Identifier: GPL-3.0-or-later
// The facts about each input field that the front-ends share, in one table keyed by Feld:
// the component's name, the name of its command-line option, its opening text, its unit
// and what it is called for a person. The window, the batch tool and the tests read the
// fields from here; the calculation itself knows only their order (Feld).
//
// A ninth field would be one more row here, one more value of Feld, and one more row of the
// window's geometry table.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "calc/momente.h"
#include "frontend/messages.h"

namespace kelvamor {

struct FieldFacts {
  Feld feld;
  std::string_view component;    // the edit field's name: "TVm"
  std::string_view option;       // on the command line, in sweeps and JSON: "speed"
  std::string_view openingText;  // what the field holds when the window opens: "30"
  std::string_view unit;         // "m/s", "mm", "°" (UTF-8), or empty for none
  std::string_view usage;        // English, for --help: "airspeed in m/s"
  Msg name;                      // for screen readers: "Fluggeschwindigkeit"
  Msg description;               // what the value is, ending in its unit
};

// In Feld order: kFieldFacts[static_cast<std::size_t>(feld)].feld == feld.
inline constexpr std::array<FieldFacts, kFeldCount> kFieldFacts = {{
    {Feld::TVm, "TVm", "speed", "30", "m/s", "airspeed in m/s", "Fluggeschwindigkeit",
     "Anströmgeschwindigkeit in m/s"},
    {Feld::TTF, "TTF", "chord", "170", "mm", "chord of the whole surface, mm", "Flächentiefe",
     "Tiefe der ganzen Fläche, Ruder eingeschlossen, in mm"},
    {Feld::TTK, "TTK", "flap-chord", "40", "mm", "chord of the flap, mm", "Rudertiefe",
     "Tiefe des Ruders von der Drehachse bis zur Endleiste in mm"},
    {Feld::TBK, "TBK", "flap-span", "450", "mm", "span of the flap, mm", "Ruderlänge",
     "Spannweite des Ruders entlang der Drehachse in mm"},
    {Feld::Teta, "Teta", "deflection", "9", "°", "flap deflection in degrees", "Ruderausschlag",
     "Ausschlag des Ruders, positiv mit der Hinterkante zur Seite, die Auftrieb gibt (bei "
     "Tragflächen nach unten), negativ zur anderen, in Grad"},
    {Feld::TCa, "TCa", "ca", "0.9", "", "lift coefficient of the surface", "Auftriebsbeiwert",
     "Auftriebsbeiwert Ca der ganzen Fläche im Flugzustand, für den gerechnet wird: etwa 0.2 "
     "bis 0.4 für Querruder im Schnellflug, bis 1.0 im Langsamflug und für gesetzte "
     "Wölbklappen, 0 bis 0.3 für Höhenruder, 0 für Seitenruder; ohne Einheit"},
    {Feld::TSH, "TSH", "servo-arm", "7.5", "mm", "servo arm, mm", "Servohebel",
     "Hebellänge am Servo bis zum Anlenkpunkt in mm"},
    {Feld::TRH, "TRH", "horn", "16", "mm", "control horn, mm", "Ruderhorn",
     "Hebellänge am Ruderhorn bis zur Drehachse in mm"},
}};

constexpr const FieldFacts& FactsOf(Feld feld) {
  return kFieldFacts[static_cast<std::size_t>(feld)];
}

// The field whose option is `option` ("speed"), or nothing.
constexpr std::optional<Feld> FeldOfOption(std::string_view option) {
  for (const FieldFacts& facts : kFieldFacts) {
    if (facts.option == option) return facts.feld;
  }
  return std::nullopt;
}

// The texts the fields hold when the window opens, in Feld order: "30", "170", "40", "450",
// "9", "0.9", "7.5", "16".
inline constexpr FieldTexts kDefaultFieldTexts = [] {
  FieldTexts texts;
  for (const FieldFacts& facts : kFieldFacts) texts[static_cast<std::size_t>(facts.feld)] = facts.openingText;
  return texts;
}();

namespace detail {
constexpr bool InFeldOrder() {
  for (std::size_t i = 0; i < kFieldFacts.size(); ++i) {
    if (static_cast<std::size_t>(kFieldFacts[i].feld) != i) return false;
  }
  return true;
}
}  // namespace detail
static_assert(detail::InFeldOrder(), "kFieldFacts must be in Feld order");

}  // namespace kelvamor
