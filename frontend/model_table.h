// SPDX-License-Identifier: GPL-3.0-or-later
// The whole model as one table: for every surface its moments, the servo check and the
// linkage travel. The web edition shows these rows, kelvamor-calc --model prints them; both
// take the cells from here, so they show the same texts.
//
// Every surface is recalculated on a CalcState of its own, as a window freshly opened with
// its texts typed in: the surfaces do not influence each other.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/recalculation.h"
#include "frontend/messages.h"
#include "frontend/model_file.h"
#include "frontend/presenter.h"
#include "frontend/servo_check.h"
#include "frontend/servo_texts.h"

namespace kelvamor {

// One surface recalculated and checked: the one shape every output of a model reads. The
// panel is what a window's servo panel would show for the surface: its verdict and travel
// cells and their tones are the panel's, so a model's table says what the panel says.
// `notes` are what the file and the field texts say of the surface before any check: the
// reader's notes (ModelNotes), then one for each field whose text is not a number as a
// whole, as the window's field says it (PresentField) after the field's name:
// "Auftriebsbeiwert: Keine vollständige Zahl, gelesen als 9". An emptied field is 0 and
// gets none.
//
// A surface with load cases is checked for each: its own fields first, then each case. The
// result's figures are those of the governing case, the one that asks most of the servo: a
// failing verdict before a sufficient one ("nicht erreichbar" before "über dem Servoweg"
// before "zu schwach"), then the larger load. A case that faults governs only when all do;
// its row in `cases` shows the fault's text.
struct CaseResult {
  std::string name;  // "Grundfall" for the surface's own fields, "Fall 2" for one unnamed
  Outcome outcome;
  ServoReport report;
  ServoTexts texts;
  ServoPanelView panel;
};

struct SurfaceResult {
  Outcome outcome;
  ServoReport report;
  ServoTexts texts;
  ServoPanelView panel;
  std::vector<std::string> notes;
  std::vector<CaseResult> cases;  // empty without load cases
  std::size_t governing = 0;      // the index in `cases` of the case shown
};

SurfaceResult EvaluateSurface(const Surface& surface, std::span<const std::string> fileNotes = {});

enum class ModelColumn {
  kSurface,      // "Querruder links", or "Fläche 2" for a surface without a name
  kHinge,        // "4.2 Ncm", "Eingabefehler", "—" after a fault
  kServo,        // "2.0 Ncm"
  kRequired,     // "0.290 kg·cm"
  kRated,        // "3 kg·cm"
  kMargin,       // "15.5"
  kVerdict,      // "reicht", "nicht erreichbar", "über dem Servoweg", "zu schwach"
  kTravel,       // "19.5°", "52.4° über dem Servoweg", "nicht erreichbar"
  kCases,        // each load case's need and verdict, the governing one marked, "; " apart
  kNotes,        // the surface's notes, the fault's message, the servo inputs' problems,
                 // separated by "; "
};
inline constexpr std::size_t kModelColumnCount = 10;

// The column headings, in ModelColumn order.
inline constexpr std::array<Msg, kModelColumnCount> kModelColumnTitles = {
    "Fläche", "Rudermoment", "Servomoment", "Bedarf", "Servo",
    "Reserve", "Prüfung", "Servoweg", "Lastfälle", "Hinweise"};

// The columns' keys, in ModelColumn order, for a front-end that styles or reads them by name.
inline constexpr std::array<std::string_view, kModelColumnCount> kModelColumnKeys = {
    "surface", "hinge", "servo", "required", "rated", "margin", "verdict", "travel", "cases",
    "notes"};

using ModelRow = std::array<std::string, kModelColumnCount>;

// The row of surface number `number` (from 1), from its result. The name is the file's
// text as it is; making it safe to show is the business of the one who shows it.
ModelRow RowOf(const Surface& surface, std::size_t number, const SurfaceResult& result);

// Every surface's row, in the model's order, with the reader's notes of each surface.
std::vector<ModelRow> ModelTable(const Model& model, const ModelNotes& notes = {});

// The table for a terminal: the headings and the rows in columns two blanks apart, columns
// that are empty in every row left out, one line per row. Ends in a newline. The cells are
// the rows' as TerminalText shows them (frontend/terminal_text.h), so no name drives the
// terminal or breaks its row: controls, newlines and tabs as escapes, a name cut to 40
// columns, the notes to 4000, any other cell to 400. Padded by display width, so that wide
// characters (CJK, emoji, 2 columns) and combining marks (0) keep the columns in line. The
// notes of the top level are not part of it: the caller says them where they belong.
std::string ModelTableText(const Model& model, const ModelNotes& notes = {});

}  // namespace kelvamor
