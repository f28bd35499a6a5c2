// SPDX-License-Identifier: GPL-3.0-or-later
// Model files and the servo check's inputs, as they arrive from files and share links. For
// any bytes:
//   - ReadModel either refuses with a message or gives a model that writes and reads back
//     as the same model;
//   - the model's table has a row per surface, every cell valid UTF-8, whatever the field
//     texts do to the recalculation (faults become cells, never escape);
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
#include "fuzz/check.h"

namespace kelvamor::fuzz {
namespace {

bool ValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<std::uint8_t>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

void CheckModel(std::string_view bytes) {
  std::string error;
  const std::optional<Model> model = ReadModel(bytes, error);
  if (!model) {
    FUZZ_CHECK(!error.empty(), bytes);
    return;
  }
  const std::string written = WriteModel(*model);
  std::string again_error;
  const std::optional<Model> again = ReadModel(written, again_error);
  FUZZ_CHECK(again.has_value(), again_error);
  FUZZ_CHECK(*again == *model, written);

  const std::vector<ModelRow> rows = ModelTable(*model);
  FUZZ_CHECK(rows.size() == model->surfaces.size(), written);
  for (const ModelRow& row : rows) {
    for (const std::string& cell : row) FUZZ_CHECK(ValidUtf8(cell), cell);
  }
  FUZZ_CHECK(ValidUtf8(ModelTableText(*model)), written);
}

void CheckInput(std::string_view text) {
  const ReadValue read = ReadDecimal(text);
  if (read.ok()) FUZZ_CHECK(std::isfinite(read.value), text);
  FUZZ_CHECK(ValidUtf8(ProblemText("Nennmoment", text, read.problem)), text);
  const TorqueWithUnit torque = ReadTorqueWithUnit(text);
  if (torque.problem == InputProblem::kNone) FUZZ_CHECK(ReadDecimal(torque.number).ok(), text);
  FUZZ_CHECK(ValidUtf8(ProblemText("Nennmoment", text, torque.problem)), text);
}

}  // namespace
}  // namespace kelvamor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  kelvamor::fuzz::CheckModel(bytes);
  kelvamor::fuzz::CheckInput(bytes.substr(0, 256));
  return 0;
}
