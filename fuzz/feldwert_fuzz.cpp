// SPDX-License-Identifier: GPL-3.0-or-later
// FeldWert on arbitrary bytes: the extended value equals the integer model's bit for bit
// (or both overflow), and so does the double it is stored as (or both overflow there).
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "calc/extended.h"
#include "calc/feldwert.h"
#include "fuzz/check.h"
#include "tests/softfloat/model/decimal_model.h"

namespace kelvamor::fuzz {
namespace {

// The text is appended outside the buffer, so its length cannot overflow buf and a NUL byte in it
// does not end the string. Only the first 120 bytes are quoted.
std::string Describe(std::string_view text, const char* calc, const char* model) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "%zu bytes; FeldWert %s, model %s; text starts '", text.size(),
                calc, model);
  return buf + std::string(text.substr(0, 120)) + "'";
}

// Sign and exponent come first as four digits, then the significand as sixteen: 1.0 gives
// 3FFF8000000000000000.
std::string Hex(const softfloat::X87Bits& bits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04X%016llX", bits.sign_exponent,
                static_cast<unsigned long long>(bits.significand));
  return buf;
}

void CheckText(std::string_view text) {
  const softfloat::FieldValue model = softfloat::ConvertFieldText(text);
  Extended value = 0;
  bool overflow = false;
  // Only EOverflow counts as a result here; another exception type would escape and end the run.
  try {
    value = FeldWert(text);
  } catch (const EOverflow&) {
    overflow = true;
  }
  FUZZ_CHECK(overflow == model.overflow,
             Describe(text, overflow ? "overflows" : "converts", model.overflow ? "overflows" : "converts"));
  // Both sides overflowed, so there is no value to compare or store.
  if (overflow) return;
  const softfloat::X87Bits expected = softfloat::Pack(model.value);
  // Comparing bits also tells -0 from +0, which == would not.
  FUZZ_CHECK(BitsOf(value) == expected,
             Describe(text, Hex(BitsOf(value)).c_str(), Hex(expected).c_str()));

  // The store is a second chance to overflow: 1e400 fits the extended range but not a double's.
  bool store_overflow = false;
  double stored = 0;
  try {
    stored = StoreDouble(value);
  } catch (const EOverflow&) {
    store_overflow = true;
  }
  bool model_store_overflow = false;
  std::uint64_t model_stored = 0;
  try {
    model_stored = softfloat::RoundToDoubleBits(model.value);
  } catch (const softfloat::OverflowFault&) {
    model_store_overflow = true;
  }
  FUZZ_CHECK(store_overflow == model_store_overflow, Describe(text, "store", "store"));
  FUZZ_CHECK(store_overflow || BitsOf(stored) == model_stored, Describe(text, "stored", "stored"));
}

}  // namespace
}  // namespace kelvamor::fuzz

// The whole input is one field text, so line feeds, TABs and NULs reach FeldWert too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelvamor::fuzz::CheckText({reinterpret_cast<const char*>(data), size});
  return 0;
}
