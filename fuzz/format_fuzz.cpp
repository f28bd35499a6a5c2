// SPDX-License-Identifier: GPL-3.0-or-later
// FormatMoment and MakeResultText on arbitrary double bit patterns, 8 bytes each: the texts
// equal the integer model's byte for byte; a number text has 5 to 40 characters and a label
// text 1 to 15, of their alphabets only. NaNs are skipped: none reaches the formatting.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "calc/result_text.h"
#include "fuzz/check.h"
#include "tests/softfloat/model/decimal_model.h"

namespace kelvamor::fuzz {
namespace {

constexpr std::string_view kNumberAlphabet = " -+0123456789.EInf";
constexpr std::string_view kLabelAlphabet = " -+0123456789.EInfNcm";

// An empty text passes, so the callers check the length separately.
bool OnlyOf(std::string_view text, std::string_view alphabet) {
  return text.find_first_not_of(alphabet) == std::string_view::npos;
}

// %a shows the exact value and %.17g enough digits to read the same double back. Both fit in buf
// at their longest; the two texts are appended outside it.
std::string Describe(double moment, std::string_view calc, std::string_view model) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "moment %a (%.17g): calc '", moment, moment);
  return buf + std::string(calc) + "', model '" + std::string(model) + "'";
}

void CheckMoment(double moment) {
  // The model works from the bit pattern, so -0, subnormals and infinities reach it unchanged.
  const std::uint64_t bits = BitsOf(moment);
  const NumberText number = FormatMoment(moment);
  const std::string model_number = softfloat::FormatMomentText(bits);
  FUZZ_CHECK(number.view() == model_number, Describe(moment, number.view(), model_number));
  FUZZ_CHECK(number.size() >= 5 && number.size() <= 40, Describe(moment, number.view(), "5 to 40"));
  FUZZ_CHECK(OnlyOf(number.view(), kNumberAlphabet), Describe(moment, number.view(), "alphabet"));

  // Each pass starts from a fresh state, so the second label cannot depend on the first. The label
  // is a view into that state and is valid only within the pass.
  for (bool input_error : {false, true}) {
    CalcState state;
    state.InputError = input_error;
    MakeResultText(state, moment);
    const std::string_view label = state.ResultText.view();
    const std::string model_label = softfloat::ResultLabelText(bits, input_error);
    FUZZ_CHECK(label == model_label, Describe(moment, label, model_label));
    FUZZ_CHECK(!label.empty() && label.size() <= 15, Describe(moment, label, "1 to 15"));
    if (input_error) {
      FUZZ_CHECK(label == "Eingabefehler", Describe(moment, label, "Eingabefehler"));
    } else {
      // Checked only without an input error, since "Eingabefehler" uses letters outside this
      // alphabet.
      FUZZ_CHECK(OnlyOf(label, kLabelAlphabet), Describe(moment, label, "alphabet"));
      // The label begins with the number's first five characters: "  4.2 Ncm" with "  4.2". The
      // length check above ensures that the number has that many.
      FUZZ_CHECK(label.substr(0, 5) == number.view().substr(0, 5), Describe(moment, label, "prefix"));
    }
  }
}

}  // namespace
}  // namespace kelvamor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Trailing bytes that do not fill a double are ignored: 20 bytes give two moments.
  for (std::size_t at = 0; at + 8 <= size; at += 8) {
    double moment;
    // Copied because data + at need not be aligned for a double.
    std::memcpy(&moment, data + at, 8);
    if (std::isnan(moment)) continue;
    kelvamor::fuzz::CheckMoment(moment);
  }
  return 0;
}
