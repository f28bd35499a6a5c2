// SPDX-License-Identifier: GPL-3.0-or-later
// What the calculation reads from a field of the window: its text as Windows-1252 bytes, one
// per character, "?" for one the code page cannot hold, as every front-end reads it.
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "tests/ui/window_fixture.h"

namespace kelvamor {
namespace {

struct Case {
  const char* name;
  const char16_t* text;
  std::string bytes;
};

TEST(FieldText, IsReadAsWindows1252Bytes) {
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
  CalcState state;
  TKelvamor window(state, testing::FailOnFault);
  testing::RecalculationRecorder recorder;
  recorder.Watch(window);
  for (const Case& c : cases) {
    window.TCa->setText(QStringLiteral("x"));  // so that the next text is a change
    window.TCa->setText(QString::fromUtf16(c.text));
    ASSERT_FALSE(recorder.calls.empty()) << c.name;
    EXPECT_EQ(recorder.calls.back()[static_cast<std::size_t>(Feld::TCa)], c.bytes) << c.name;
  }
}

}  // namespace
}  // namespace kelvamor
