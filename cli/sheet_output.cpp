// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sheet_output.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "cli/command_line.h"
#include "cli/excerpt.h"
#include "frontend/sheet_svg.h"

namespace kelvamor::cli {
namespace {

// Writes a model's setup sheet to disk as HTML and works out the date stamped on it. WriteSheet
// opens the target before laying anything out, so an unwritable path fails before that work; both
// its failure exits return the 2 that CannotWrite supplies. The stamp reaches WriteSheet inside
// the request.
int CannotWrite(std::string_view path, int error_number, std::ostream& err) {
  err << "kelvamor-calc: --sheet " << QuotedExcerpt(path) << " cannot be written";
  if (error_number != 0) err << ": " << std::strerror(error_number);
  err << '\n' << UsageText(false);
  return 2;
}

// SOURCE_DATE_EPOCH as seconds, when it holds digits and nothing else.
bool ReproducibleTime(std::time_t& seconds) {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  // Fifteen digits keep the value below 10^15, far inside long long, so the loop needs no overflow
  // check.
  if (text == nullptr || *text == '\0' || std::strlen(text) > 15) return false;
  long long value = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
    value = value * 10 + (*c - '0');
  }
  seconds = static_cast<std::time_t>(value);
  return true;
}

}  // namespace

SheetStamp TodaysStamp(std::string_view version) {
  std::time_t now = std::time(nullptr);
  // ReproducibleTime changes now only when it returns true; otherwise the current time stays.
  const bool fixed = ReproducibleTime(now);
  std::tm parts{};
#ifdef _WIN32
  if (fixed) {
    gmtime_s(&parts, &now);
  } else {
    localtime_s(&parts, &now);
  }
#else
  if (fixed) {
    gmtime_r(&now, &parts);
  } else {
    localtime_r(&now, &parts);
  }
#endif
  SheetStamp stamp;
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 mean March 2024.
  stamp.year = parts.tm_year + 1900;
  stamp.month = parts.tm_mon + 1;
  stamp.day = parts.tm_mday;
  stamp.version = version;
  return stamp;
}

int WriteSheet(const Model& model, const ModelNotes& notes, const SheetRequest& request,
               std::ostream& err) {
  // Cleared so that an older error is not reported as the reason.
  errno = 0;
  std::ofstream file(std::string(request.path), std::ios::binary | std::ios::trunc);
  if (!file.is_open()) return CannotWrite(request.path, errno, err);
  const std::string html =
      SetupSheetHtml(LayOutSetupSheet(model, notes, request.paper, request.stamp));
  errno = 0;
  file.write(html.data(), static_cast<std::streamsize>(html.size()));
  // Closing writes out what is still buffered, so the check must come after it.
  file.close();
  if (file.fail()) return CannotWrite(request.path, errno, err);
  return 0;
}

}  // namespace kelvamor::cli
