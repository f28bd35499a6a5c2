// SPDX-License-Identifier: GPL-3.0-or-later
// A whole model: its named control surfaces, each with the eight field texts and its servo
// settings, and the JSON file that holds it. The web edition exports and imports this file
// (and packs it into its share links); kelvamor-calc --model reads it.
//
//   {
//     "kelvamor": "model",
//     "version": 1,
//     "name": "Segler 3 m",
//     "surfaces": [
//       {
//         "name": "Querruder links",
//         "fields": {"speed": "30", "chord": "170", "flap-chord": "40", "flap-span": "450",
//                    "deflection": "9", "ca": "0.9", "servo-arm": "7.5", "horn": "16"},
//         "servo": {"torque": "3", "unit": "kgcm", "factor": "1.5", "travel": "45"}
//       }
//     ]
//   }
//
// Version 2 adds load cases: other operating points of a surface with the same servo, each
// changing the surface's speed, deflection, Ca or counter-throw, e.g. a flaperon that is an
// aileron at 35 m/s and a crow brake at 40° and 15 m/s:
//         "cases": [{"name": "Butterfly", "speed": "15", "deflection": "-40", "ca": "1.2"}]
// The servo is checked for the worst of the surface's own fields and its cases. A model
// without cases is written as version 1, so that a Kelvamor that reads only version 1 still
// opens it; one with cases is version 2, which such a Kelvamor refuses as a whole ("Modell
// der Version 2; gelesen wird Version 1") rather than reading the surfaces without them.
//
// The field texts are what would be typed into the window, as UTF-8; a field left out holds
// its opening text, and a servo setting left out its default. Numbers may stand for texts
// ("speed": 30 is "30", as written). Keys this version does not know are ignored, so a later
// version may add some, but never silently: the reader notes each of them (ModelNotes).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/momente.h"
#include "frontend/servo_inputs.h"

namespace kelvamor {

// The newest version read and written; version 1 is read as ever.
inline constexpr int kModelFileVersion = 2;
// Bounds on what a file may hold, so that no file can make a front-end hang or run out of
// memory: a model has a handful of servos, a field a few characters.
inline constexpr std::size_t kModelFileByteLimit = 1 << 20;
inline constexpr std::size_t kModelSurfaceLimit = 200;

// The texts a load case changes, by key: "speed", "deflection" and "ca" of the fields, and
// the servo's "counter-throw".
inline constexpr std::array<std::string_view, 4> kLoadCaseKeys = {"speed", "deflection", "ca",
                                                                 "counter-throw"};
inline constexpr std::size_t kLoadCaseLimit = 8;  // a surface's cases

struct LoadCase {
  std::string name;  // UTF-8: "Butterfly"; may be empty
  // In kLoadCaseKeys order; none: the surface's own.
  std::array<std::optional<std::string>, kLoadCaseKeys.size()> texts;
  bool operator==(const LoadCase&) const = default;
};

struct Surface {
  std::string name;                              // UTF-8: "Querruder links"
  std::array<std::string, kFeldCount> fields;    // UTF-8, in Feld order
  ServoSettings servo;
  std::vector<LoadCase> cases;  // besides the surface's own fields, at most kLoadCaseLimit

  Surface();  // the window's opening texts, default servo settings
  bool operator==(const Surface&) const = default;
};

struct Model {
  std::string name;
  std::vector<Surface> surfaces;
  bool operator==(const Model&) const = default;
};

// What a file holds that the model does not: the keys this version does not know, each named
// in a German sentence with where it stands and the known key it most likely meant
// (frontend/nearest_key.h), else the keys its object knows:
//   "\"colour\" ist unbekannt und wird ignoriert (bekannt sind \"kelvamor\", \"version\", ...)"
//   "Fläche 1, \"fields\": \"flap_chord\" ist unbekannt und wird ignoriert – meinten Sie
//    \"flap-chord\"?"
//   "Fläche 2: \"speed\" ist unbekannt und wird ignoriert – meinten Sie
//    \"fields\": {\"speed\": …}?"
// The key is shown as TerminalText shows it, at most 40 columns, so a note is safe on a
// terminal and (as a JSON string, as text) on a page. An object's first five unknown keys
// are named; the rest are counted in one more note.
struct ModelNotes {
  std::vector<std::string> model;                  // those of the top level
  std::vector<std::vector<std::string>> surfaces;  // those of each surface, in the model's order

  // The notes of surface `index` (from 0): none for a surface without any.
  std::span<const std::string> surface(std::size_t index) const {
    if (index >= surfaces.size()) return {};
    return surfaces[index];
  }
  bool operator==(const ModelNotes&) const = default;
};

// The model in `json`, or nothing with `error` saying in German what is wrong and where:
// "Zeile 4, Spalte 12: kein gültiges JSON (',' or '}' expected)",
// "Fläche 2, \"fields\": \"speed\" muss ein Text sein",
// "Modell der Version 3; gelesen werden die Versionen 1 bis 2" (the file's version as
// TerminalText shows it, at most 40 columns: the message stays one short line whatever the
// file holds).
// With `notes`, a model read comes with what the file holds beyond it (above); a file that
// is refused leaves them empty.
std::optional<Model> ReadModel(std::string_view json, std::string& error,
                               ModelNotes* notes = nullptr);

// The model as a file, in the form above, two-space indented, ending in a newline. Reading
// it gives the same model back.
std::string WriteModel(const Model& model);

// A surface's field texts as the calculation takes them: Windows-1252 bytes, "?" for a
// character the code page does not have (as the window's fields hold them).
std::array<std::string, kFeldCount> FieldBytes(const Surface& surface);

// The surface as its load case makes it: the case's texts in place of its own, no cases.
Surface WithCase(const Surface& surface, const LoadCase& loadCase);

}  // namespace kelvamor
