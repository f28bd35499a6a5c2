// SPDX-License-Identifier: GPL-3.0-or-later
// JSON string literals for kelvamor-calc --json and model files: escaping, and the reading
// of 8-bit field texts as Windows-1252.
//
// It writes strings only; the shape of each document is its writer's job.
#pragma once

#include <string>
#include <string_view>

namespace kelvamor {

// Appends `utf8` as a quoted JSON string. '"' and '\' are escaped, and so are the C0 and
// C1 control characters and DEL, as \uXXXX (\n, \t and the like as \u000a, \u0009): the
// result is readable in a terminal and pure printable UTF-8. An invalid sequence (none
// comes from the program's own texts or a model file it read) is written as U+FFFD.
void AppendJsonString(std::string& out, std::string_view utf8);

// Appends the member "key":"text" of an object, both as AppendJsonString writes them; the
// comma between members is the writer's: AppendJsonMember(out, "ink", "line") adds
// "ink":"line".
void AppendJsonMember(std::string& out, std::string_view key, std::string_view text);

// Appends the 8-bit field text `bytes` as a quoted JSON string, each byte read as the
// window reads it: as a Windows-1252 character. Bytes 0x00-0x7F are ASCII, 0xA0-0xFF are
// U+00A0-U+00FF, and 0x80-0x9F the Windows-1252 letters (0x80 is U+20AC "€", 0x96 U+2013
// "–"); the five bytes Windows-1252 leaves free (0x81, 0x8D, 0x8F, 0x90, 0x9D) become
// the C1 controls of the same number, escaped as \u0081 and so on, as Windows converts
// them. Every byte string gives valid JSON, and the bytes can be recovered from it.
void AppendJsonStringCp1252(std::string& out, std::string_view bytes);

}  // namespace kelvamor
