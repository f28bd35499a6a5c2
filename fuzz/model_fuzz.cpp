// SPDX-License-Identifier: GPL-3.0-or-later
// Model files and the servo check's inputs, as they arrive from files and share links. For
// any bytes:
//   - ReadModel either refuses with a message or gives a model that writes and reads back
//     as the same model, and notes that are short lines a terminal shows as they are;
//   - the model's table has a row per surface, every cell valid UTF-8, whatever the field
//     texts do to the recalculation (faults become cells, never escape);
//   - its setup sheet, on either paper, keeps every shape on the paper, takes no more pages
//     than rows, and shows every text as valid UTF-8 that a terminal would show as it is
//     (a name's controls escaped);
//   - the strict number reading gives a finite value or a problem, and the problem's words
//     are valid UTF-8 whatever was typed.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/model_file.h"
#include "frontend/model_table.h"
#include "frontend/servo_inputs.h"
#include "frontend/setup_sheet.h"
#include "frontend/sheet_svg.h"
#include "frontend/terminal_text.h"
#include "frontend/text_encoding.h"
#include "fuzz/check.h"

namespace kelvamor::fuzz {
namespace {

void CheckModel(std::string_view bytes) {
  std::string error;
  ModelNotes notes;
  const std::optional<Model> model = ReadModel(bytes, error, &notes);
  if (!model) {
    FUZZ_CHECK(!error.empty(), bytes);
    FUZZ_CHECK(notes == ModelNotes{}, bytes);
    return;
  }
  // The notes: one list per surface, each note one short line that a terminal shows as it
  // is (the keys in them escaped and cut), at most six an object: the surface, its fields,
  // its servo and each of its load cases.
  FUZZ_CHECK(notes.surfaces.size() == model->surfaces.size(), bytes);
  FUZZ_CHECK(notes.model.size() <= 6, bytes);
  const auto check_notes = [&](const std::vector<std::string>& list) {
    for (const std::string& note : list) {
      FUZZ_CHECK(IsValidUtf8(note), note);
      FUZZ_CHECK(!NeedsEscapes(note), note);
      FUZZ_CHECK(note.size() < 1000, note);
    }
  };
  check_notes(notes.model);
  for (const std::vector<std::string>& list : notes.surfaces) {
    FUZZ_CHECK(list.size() <= 6 * (3 + kLoadCaseLimit), bytes);
    check_notes(list);
  }
  const std::string written = WriteModel(*model);
  std::string again_error;
  const std::optional<Model> again = ReadModel(written, again_error);
  FUZZ_CHECK(again.has_value(), again_error);
  FUZZ_CHECK(*again == *model, written);

  const std::vector<ModelRow> rows = ModelTable(*model);
  FUZZ_CHECK(rows.size() == model->surfaces.size(), written);
  for (const ModelRow& row : rows) {
    for (const std::string& cell : row) FUZZ_CHECK(IsValidUtf8(cell), cell);
  }
  FUZZ_CHECK(IsValidUtf8(ModelTableText(*model)), written);

  for (const PaperFacts& paper : kPaperFacts) {
    const SetupSheet sheet = LayOutSetupSheet(*model, notes, paper.paper, {2027, 1, 1, "1.2.0"});
    FUZZ_CHECK(!sheet.pages.empty(), written);
    FUZZ_CHECK(sheet.pages.size() <= ArrangeSurfaces(*model).size() + 1, written);
    for (const SheetPage& page : sheet.pages) {
      for (const SheetShape& shape : page.shapes) {
        for (const SheetPoint& p : shape.points) {
          FUZZ_CHECK(p.x >= 0 && p.x <= sheet.width && p.y >= 0 && p.y <= sheet.height,
                     shape.text.empty() ? written : shape.text);
        }
        FUZZ_CHECK(IsValidUtf8(shape.text), shape.text);
        FUZZ_CHECK(!NeedsEscapes(shape.text), shape.text);
      }
    }
    FUZZ_CHECK(IsValidUtf8(SetupSheetHtml(sheet)), written);
  }
}

void CheckInput(std::string_view text) {
  const ReadValue read = ReadDecimal(text);
  if (read.ok()) FUZZ_CHECK(std::isfinite(read.value), text);
  FUZZ_CHECK(IsValidUtf8(ProblemText("Nennmoment", text, read.problem)), text);
  const TorqueWithUnit torque = ReadTorqueWithUnit(text);
  if (torque.problem == InputProblem::kNone) FUZZ_CHECK(ReadDecimal(torque.number).ok(), text);
  FUZZ_CHECK(IsValidUtf8(ProblemText("Nennmoment", text, torque.problem)), text);
}

}  // namespace
}  // namespace kelvamor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  kelvamor::fuzz::CheckModel(bytes);
  kelvamor::fuzz::CheckInput(bytes.substr(0, 256));
  return 0;
}
