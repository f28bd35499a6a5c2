// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch.h"

#include <string>

#include "calc/faults.h"
#include "calc/momente.h"

namespace kelvamor::cli {
namespace {

// Splits `line` at TABs into `fields`; returns the count of fields found, which is
// more than kFeldCount when the line has too many (the surplus is not stored).
std::size_t SplitFields(std::string_view line, FieldTexts& fields) {
  std::size_t count = 0;
  for (;;) {
    const std::size_t tab = line.find('\t');
    if (count < kFeldCount) fields[count] = line.substr(0, tab);
    ++count;
    if (tab == std::string_view::npos) return count;
    line.remove_prefix(tab + 1);
  }
}

}  // namespace

int RunBatch(std::istream& in, std::ostream& out) {
  CalcState state;
  int status = 0;
  std::string line;
  std::string output;
  FieldTexts fields;

  // Untied, the input no longer flushes the output before every line; the output is
  // flushed only when the next read may have to wait, so a script that writes one line
  // and waits for its answer still gets it at once.
  std::ostream* const tied = in.tie(nullptr);
  for (;;) {
    if (in.rdbuf()->in_avail() <= 0) out.flush();
    if (!std::getline(in, line)) break;
    std::string_view text = line;
    if (text.ends_with('\r')) text.remove_suffix(1);

    output.clear();
    const std::size_t count = SplitFields(text, fields);
    if (count != kFeldCount) {
      output.append("error\texpected 8 TAB-separated field texts, found ");
      output.append(std::to_string(count));
      status = 2;
    } else {
      try {
        const MomentTexts texts = MomenteRechnen(state, fields);
        output.append("ok\t");
        output.append(texts.hinge.view());
        output.push_back('\t');
        output.append(texts.servo.view());
      } catch (const Exception& fault) {
        output.append("fault\t");
        output.append(fault.ClassName());
        output.push_back('\t');
        output.append(FaultBoxText(fault.Message()));
      }
    }
    output.push_back('\n');
    out.write(output.data(), static_cast<std::streamsize>(output.size()));
  }
  out.flush();
  in.tie(tied);
  return status;
}

}  // namespace kelvamor::cli
