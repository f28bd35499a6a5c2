// SPDX-License-Identifier: GPL-3.0-or-later
// User text inside kelvamor-calc's messages: a bounded excerpt, quoted and escaped, so that
// a long or binary argument neither floods standard error nor drives the terminal.
//
// It only formats; which messages quote what is the job of their writers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvamor::cli {

// At most this many bytes of a text are shown.
inline constexpr std::size_t kExcerptBytes = 40;

// `text` in single quotes. Printable ASCII stays as it is, except that \ and ' are
// written \\ and \'; every other byte (control bytes, DEL, the bytes of non-ASCII
// characters) is written \xNN. A text longer than kExcerptBytes is cut there, and
// "..." and its length follow the closing quote:
//   abc                   'abc'
//   ESC [2J               '\x1B[2J'
//   it's                  'it\'s'
//   0.9° (UTF-8)          '0.9\xC2\xB0'
//   100000 times "a"      'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa'... (100000 bytes)
std::string QuotedExcerpt(std::string_view text);

}  // namespace kelvamor::cli
