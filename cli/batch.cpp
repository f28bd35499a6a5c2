// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch.h"

#include <string>
#include <system_error>

#include "calc/momente.h"
#include "calc/recalculation.h"
#include "cli/number_text.h"
#include "cli/stream_failure.h"

namespace kelvamor::cli {
namespace {

// The UTF-8 byte order mark that Windows editors write at the start of a file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

// The batch mode unties the input from the output and lets the input throw on badbit;
// this puts both back when the run ends, however it ends.
class StreamSettings {
 public:
  explicit StreamSettings(std::istream& in) : in_(in), tied_(in.tie()), mask_(in.exceptions()) {}
  ~StreamSettings() {
    in_.tie(tied_);
    try {
      in_.exceptions(mask_);
    } catch (const std::ios_base::failure&) {
      // The caller's mask throws on the state the run ended in; the run has already
      // thrown or returned what it found.
    }
  }
  StreamSettings(const StreamSettings&) = delete;
  StreamSettings& operator=(const StreamSettings&) = delete;

 private:
  std::istream& in_;
  std::ostream* tied_;
  std::ios::iostate mask_;
};

// errno of the failed read(2) when the stream buffer passed it on, else 0.
int ErrorNumberOf(const std::ios_base::failure& failure) {
  const std::error_category& category = failure.code().category();
  if (category == std::generic_category() || category == std::system_category())
    return failure.code().value();
  return 0;
}

// std::getline that tells a read error from the end of the input. On its own getline ends
// both the same way (libstdc++'s file buffer throws on a failed read, getline catches
// that and sets badbit, as it does with std::bad_alloc for a line too long for memory).
// With badbit among the stream's exceptions it throws again what it caught: a read error
// becomes a StreamFailure here, std::bad_alloc goes on to main as it is.
bool ReadLine(std::istream& in, std::ostream& out, std::string& line) {
  try {
    return static_cast<bool>(std::getline(in, line));
  } catch (const std::ios_base::failure& failure) {
    out.flush();  // the lines answered so far are good; they go out before the error
    throw StreamFailure(StreamFailure::Direction::kRead, ErrorNumberOf(failure));
  }
}

// The two number columns of an ok line with --unit: "<TAB>4.235534741256159<TAB>1.98...",
// or "<TAB><TAB>" with Eingabefehler.
void AppendNumberColumns(std::string& answer, const Outcome& outcome, MomentUnit unit) {
  answer.push_back('\t');
  if (!outcome.inputError) AppendMomentNumber(answer, ConvertMoment(outcome.MR, unit));
  answer.push_back('\t');
  if (!outcome.inputError) AppendMomentNumber(answer, ConvertMoment(outcome.SR, unit));
}

// Appends the answer to one line of eight fields, without its newline:
//   ok<TAB>  4.2 Ncm<TAB>  2.0 Ncm                      the two label texts as they are
//   fault<TAB>EZeroDivide<TAB>Gleitkommadivision durch Null.
// and with `unit` the number columns after an ok line's texts.
void AppendAnswer(std::string& answer, const Outcome& outcome,
                  const std::optional<MomentUnit>& unit) {
  if (outcome.fault) {
    answer.append("fault\t");
    answer.append(outcome.fault->className);
    answer.push_back('\t');
    answer.append(outcome.fault->boxText);
  } else {
    answer.append("ok\t");
    answer.append(outcome.hinge.view());
    answer.push_back('\t');
    answer.append(outcome.servo.view());
    if (unit) [[unlikely]]  // asked for; the contract's lines stay as they are without
      AppendNumberColumns(answer, outcome, *unit);
  }
}

}  // namespace

int RunBatch(std::istream& in, std::ostream& out, std::optional<MomentUnit> unit) {
  // All lines are successive edits of one window: one CalcState for the run, so the hinge
  // angle carries over from line to line as it does in the window.
  CalcState state;
  int status = 0;
  std::string line;    // the line as read, without its newline
  std::string answer;  // its output line, written with one call
  FieldTexts fields;   // views into `line`

  // Untied, the input no longer flushes the output before every line; the output is
  // flushed only when the next read may have to wait, so a script that writes one line
  // and waits for its answer still gets it at once.
  const StreamSettings settings(in);
  in.tie(nullptr);
  in.exceptions(std::ios::badbit);
  bool first_line = true;
  for (;;) {
    if (in.rdbuf()->in_avail() <= 0) FlushChecked(out);
    if (!ReadLine(in, out, line)) break;  // the end of the input
    std::string_view text = line;
    if (first_line) [[unlikely]] {
      // A byte order mark is no part of the first speed; anywhere else it is field text.
      first_line = false;
      if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
        if (text.empty() && in.eof()) break;  // a file of nothing but the mark is empty
      }
    }
    if (text.ends_with('\r')) text.remove_suffix(1);  // a Windows line end

    answer.clear();
    const std::size_t count = SplitFields(text, fields);
    if (count == kFeldCount) {
      AppendAnswer(answer, Recalculate(state, fields), unit);
    } else {
      // Reported in its place in the output; the run goes on and ends with status 2.
      answer.append("error\texpected 8 TAB-separated field texts, found ");
      answer.append(std::to_string(count));
      status = 2;
    }
    answer.push_back('\n');
    out.write(answer.data(), static_cast<std::streamsize>(answer.size()));
    // Stop at the first line that cannot be written: with SIGPIPE ignored, a reader that
    // has gone would otherwise leave the run computing to the end of an endless input.
    CheckWritten(out);
  }
  FlushChecked(out);
  return status;
}

}  // namespace kelvamor::cli
