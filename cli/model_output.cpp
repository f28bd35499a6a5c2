// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/model_output.h"

#include <fcntl.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "cli/excerpt.h"
#include "cli/servo_output.h"
#include "cli/single_use.h"
#include "cli/stream_failure.h"
#include "frontend/fields.h"
#include "frontend/json_text.h"
#include "frontend/model_table.h"
#include "frontend/terminal_text.h"
#include "frontend/text_encoding.h"

namespace kelvamor::cli {
namespace {

#ifdef _WIN32
// The path is UTF-8 (main takes the arguments so); the file is read as bytes, not in the C
// runtime's text mode.
int OpenForReading(const std::string& path) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));  // UTF-16 units on Windows
  const std::u16string wide = Utf16FromUtf8(path);
  return _wopen(reinterpret_cast<const wchar_t*>(wide.c_str()), _O_RDONLY | _O_BINARY);
}
#else
int OpenForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY); }
#endif

// How messages name the file: as given, unless it holds what a terminal would act on (see
// frontend/terminal_text.h) or is longer than a message should quote, then as a quoted
// excerpt; standard input by that name.
std::string FileName(std::string_view path) {
  constexpr std::size_t kPlainCharacters = 200;
  if (path == "-") return "standard input";
  const bool plain = !NeedsEscapes(path) && CharacterCount(path) <= kPlainCharacters;
  return plain ? std::string(path) : QuotedExcerpt(path);
}

// Reads descriptor `fd` to its end, but no more than `limit` bytes. The errno of a failed
// read, else 0.
int ReadUpTo(int fd, std::size_t limit, std::string& text) {
  char buffer[65536];
  while (text.size() < limit) {
    // At most 64 KiB: as much as MinGW's read (whose count is an unsigned int) takes.
    const auto want = static_cast<unsigned>(std::min(sizeof buffer, limit - text.size()));
    const auto got = ::read(fd, buffer, want);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return 0;
}

// The bytes of the file, at most one beyond the largest model, so that ReadModel can say
// "too large" of a larger file or an endless stream; the reason when it cannot be read.
std::optional<std::string> ReadFileBounded(std::string_view path, std::string& reason) {
  int fd = 0;
  if (path != "-") {
    do {
      fd = OpenForReading(std::string(path));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      reason = std::strerror(errno);
      return std::nullopt;
    }
  }
  std::string text;
  const int error = ReadUpTo(fd, kModelFileByteLimit + 1, text);
  if (fd != 0) ::close(fd);
  if (error != 0) {
    reason = std::strerror(error);
    return std::nullopt;
  }
  return text;
}

// {"speed":"30",...}: the texts as the file holds them, UTF-8.
void AppendJsonFieldTexts(std::string& out, const Surface& surface) {
  out.push_back('{');
  for (std::size_t i = 0; i < kFeldCount; ++i) {
    if (i > 0) out.push_back(',');
    AppendJsonString(out, kFieldFacts[i].option);
    out.push_back(':');
    AppendJsonString(out, surface.fields[i]);
  }
  out.push_back('}');
}

// ["…",...]: notes, each already safe to show (a user's text in them is escaped and cut).
void AppendJsonStrings(std::string& out, std::span<const std::string> texts) {
  out.push_back('[');
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out.push_back(',');
    AppendJsonString(out, texts[i]);
  }
  out.push_back(']');
}

}  // namespace

std::string ModelJson(const Model& model, const ModelNotes& notes) {
  std::string json = "{\"name\":";
  AppendJsonString(json, model.name);
  json.append(",\"notes\":");
  AppendJsonStrings(json, notes.model);
  json.append(",\"surfaces\":[");
  for (std::size_t i = 0; i < model.surfaces.size(); ++i) {
    const Surface& surface = model.surfaces[i];
    const SurfaceResult result = EvaluateSurface(surface, notes.surface(i));
    if (i > 0) json.push_back(',');
    json.append("{\"name\":");
    AppendJsonString(json, surface.name);
    json.append(",\"fields\":");
    AppendJsonFieldTexts(json, surface);
    json.append(",\"notes\":");
    AppendJsonStrings(json, result.notes);
    json.push_back(',');
    AppendJsonOutcome(json, result.outcome, MomentUnit::kNcm);
    json.append(",\"servo\":");
    AppendJsonServo(json, result.outcome, result.report, result.texts);
    if (!result.cases.empty()) {
      // Each load case, the surface's own fields first; the figures above are the
      // governing case's.
      json.append(",\"cases\":[");
      for (std::size_t c = 0; c < result.cases.size(); ++c) {
        const CaseResult& one = result.cases[c];
        if (c > 0) json.push_back(',');
        json.append("{\"name\":");
        AppendJsonString(json, one.name);
        json.append(",\"governing\":").append(c == result.governing ? "true" : "false");
        json.append(",\"fault\":");
        if (one.outcome.fault) {
          AppendJsonString(json, one.outcome.fault->boxText);
        } else {
          json.append("null");
        }
        json.append(",\"servo\":");
        AppendJsonServo(json, one.outcome, one.report, one.texts);
        json.push_back('}');
      }
      json.push_back(']');
    }
    json.push_back('}');
  }
  json.append("]}\n");
  return json;
}

int RunModel(std::string_view path, bool json, std::ostream& out, std::ostream& err,
             const std::optional<SheetRequest>& sheet) {
  std::string reason;
  const std::optional<std::string> text = ReadFileBounded(path, reason);
  std::optional<Model> model;
  ModelNotes notes;
  if (text) model = ReadModel(*text, reason, &notes);
  if (!model) {
    err << "kelvamor-calc: " << FileName(path) << ": " << reason << '\n';
    return 1;
  }
  for (const std::string& note : notes.model) {
    err << "kelvamor-calc: note: " << FileName(path) << ": " << note << '\n';
  }
  if (sheet) {
    if (const int status = WriteSheet(*model, notes, *sheet, err); status != 0) return status;
  }
  const std::string output = json ? ModelJson(*model, notes) : ModelTableText(*model, notes);
  out.write(output.data(), static_cast<std::streamsize>(output.size()));
  FlushChecked(out);
  return 0;
}

}  // namespace kelvamor::cli
