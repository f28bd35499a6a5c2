// SPDX-License-Identifier: GPL-3.0-or-later
// JsonValue::Number: a number read as strtod reads it in the "C" locale, bit for bit, beyond
// the double range too, and with its point in a German locale.
#include "frontend/json_reader.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace kelvamor {
namespace {

std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double NumberOf(const std::string& json) {
  JsonReader reader;
  const std::optional<JsonValue> value = reader.Read(json);
  EXPECT_TRUE(value && value->kind == JsonValue::Kind::kNumber) << json << ": " << reader.Error();
  return value ? value->Number() : 0.0;
}

// An object that names a key twice is refused where the second one starts, in a small
// object and in one far larger than the reader searches key by key; the same key in two
// objects, or as a value, is no repetition.
TEST(JsonReader, RefusesAKeyTwiceInOneObject) {
  std::string large = "{";
  for (int i = 0; i < 5000; ++i) large += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
  const std::size_t large_at = large.size();
  large += "\"k4321\": 0}";
  const struct {
    std::string json;
    std::size_t offset;  // of the second key; npos where the document is read
  } cases[] = {
      {R"({"a": 1, "a": 1})", 9},
      {R"({"a": {"b": 1}, "c": [{"b": 2}, {"b": 3}], "b": "a"})", std::string::npos},
      {R"({"a": {"b": 1, "c": 2, "b": 3}})", 23},
      {R"({"\u0061": 1, "a": 2})", 14},  // the same key however it is written
      {R"({"a": 1, "A": 2, "a ": 3})", std::string::npos},
      {large, large_at},
      {large.substr(0, large_at - 2) + "}", std::string::npos},
  };
  for (const auto& c : cases) {
    JsonReader reader;
    const std::optional<JsonValue> value = reader.Read(c.json);
    const std::string shown = c.json.substr(0, 60);
    if (c.offset == std::string::npos) {
      EXPECT_TRUE(value) << shown << ": " << reader.Error();
      EXPECT_EQ("", reader.DuplicateKey()) << shown;
    } else {
      EXPECT_FALSE(value) << shown;
      EXPECT_EQ(c.offset, reader.ErrorOffset()) << shown << ": " << reader.Error();
      EXPECT_FALSE(reader.DuplicateKey().empty()) << shown;
    }
  }
  // The key named is the one repeated; a later, good Read forgets it.
  JsonReader reader;
  EXPECT_FALSE(reader.Read(R"({"x": 0, "servo-arm": 1, "servo-arm": 2})"));
  EXPECT_EQ("servo-arm", reader.DuplicateKey());
  EXPECT_TRUE(reader.Read(R"({"x": 0})"));
  EXPECT_EQ("", reader.DuplicateKey());
}

TEST(JsonNumber, ReadAsStrtodReadsIt) {
  ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  std::vector<std::string> texts = {
      "0",        "-0",          "1.5",         "-7.25",       "1e400",       "-1e400",
      "12e399",   "1E+400",      "1e-400",      "-1e-400",     "0.01e-398",   "4.9e-324",
      "2e-324",   "1e-320",      "1.7976931348623157e308",     "1.7976931348623159e308",
      "1e99999999999999999999",  "1e-99999999999999999999",   "123456789012345678901234567890"};
  std::mt19937_64 random(5);
  for (int i = 0; i < 2000; ++i) {
    const std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    texts.emplace_back(text);
  }
  for (const std::string& text : texts) {
    EXPECT_EQ(Bits(NumberOf(text)), Bits(std::strtod(text.c_str(), nullptr))) << text;
  }
}

// A German LC_NUMERIC: glibc's name for it, or the Windows C runtime's (the Windows build's
// tests run under Wine); false where the system has neither.
bool SetGermanNumeric() {
  for (const char* name : {"de_DE.UTF-8", "German_Germany.1252"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) return true;
  }
  return false;
}

TEST(JsonNumber, AGermanLocaleKeepsThePoint) {
  if (!SetGermanNumeric()) {
    GTEST_SKIP() << "no German locale: de_DE.UTF-8 is not installed (scripts/install-deps "
                    "makes it)";
  }
  const double half = NumberOf("1.5");
  const double small = NumberOf("-2.5e-3");
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(half, 1.5);
  EXPECT_EQ(small, -0.0025);
}

}  // namespace
}  // namespace kelvamor
