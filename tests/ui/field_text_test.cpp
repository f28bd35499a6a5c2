// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/field_text.h"

#include <gtest/gtest.h>

namespace kelvamor {
namespace {

struct Case {
  const char* name;
  const char16_t* text;
  std::string bytes;
};

TEST(ToFieldText, GivesWindows1252Bytes) {
  const Case cases[] = {
      {"ascii number", u"0.9", "0.9"},
      {"empty", u"", ""},
      {"degree sign", u"9\u00B0", "9\xB0"},
      {"sharp s", u"Ma\u00DF", "Ma\xDF"},
      {"euro from the 80 block", u"\u20AC5", "\x80" "5"},
      {"en dash from the 90 block", u"\u20133", "\x96" "3"},
      {"undefined 81 kept", u"\u0081", "\x81"},
      {"C1 control outside the code page", u"\u0080", "?"},
      {"arabic-indic three", u"3\u0663", "3?"},
      {"greek letter", u"1\u03B1", "1?"},
      {"surrogate pair is one character", u"7\U0001F600" "5", "7?5"},
      {"lone surrogate", u"\xD800" "1", "?1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToFieldText(QString::fromUtf16(c.text)), c.bytes) << c.name;
  }
}

}  // namespace
}  // namespace kelvamor
