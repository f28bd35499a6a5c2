// SPDX-License-Identifier: GPL-3.0-or-later
// kelvamor-calc --model FILE --sheet OUT [--paper a4|letter]: the model's setup sheet
// (frontend/setup_sheet.h) written as one HTML file of SVG pages (frontend/sheet_svg.h),
// which a browser prints as laid out, or saves as PDF.
#pragma once

#include <ostream>
#include <string_view>

#include "frontend/model_file.h"
#include "frontend/setup_sheet.h"

namespace kelvamor::cli {

struct SheetRequest {
  std::string_view path;
  Paper paper = Paper::kA4;
  SheetStamp stamp;
};

// The header's stamp for today with `version`: the local date, or the UTC date of
// SOURCE_DATE_EPOCH (seconds since 1970) when that is set to digits, so that a build or a
// test that sets it makes the same sheet every day.
SheetStamp TodaysStamp(std::string_view version);

// Writes the sheet of `model` to `request.path`. Returns 0, or 2 after one line on `err`
// naming the file that cannot be written and the short usage, as --plot does:
// "kelvamor-calc: --sheet 'no/such/dir.html' cannot be written: No such file or directory".
int WriteSheet(const Model& model, const ModelNotes& notes, const SheetRequest& request,
               std::ostream& err);

}  // namespace kelvamor::cli
