// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch.h"

#include <cstring>
#include <string>
#include <system_error>

#include "calc/momente.h"
#include "calc/recalculation.h"
#include "cli/byte_scan.h"
#include "cli/line_reader.h"
#include "cli/number_text.h"
#include "cli/stream_failure.h"

namespace kelvamor::cli {
namespace {

// The UTF-8 byte order mark that Windows editors write at the start of a file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Splits `line` at TABs into `fields`; returns the count of fields found, which is
// more than kFeldCount when the line has too many (the surplus is not stored).
std::size_t SplitFields(std::string_view line, FieldTexts& fields) {
  const char* const text = line.data();
  std::size_t count = 0;
  std::size_t start = 0;
  byte_scan::ForEach(text, line.size(), '\t', [&](std::size_t tab) {
    if (count < kFeldCount) fields[count] = std::string_view(text + start, tab - start);
    ++count;
    start = tab + 1;
  });
  if (count < kFeldCount) fields[count] = std::string_view(text + start, line.size() - start);
  return count + 1;
}

// errno of the failed read(2) when the stream buffer passed it on, else 0.
int ErrorNumberOf(const std::ios_base::failure& failure) {
  const std::error_category& category = failure.code().category();
  if (category == std::generic_category() || category == std::system_category())
    return failure.code().value();
  return 0;
}

// Writes `bytes` straight into the stream's buffer, and throws when they do not all go
// (a full disk, a reader that has gone): the run stops at the first line it cannot write.
void WriteLine(std::ostream& out, std::string_view bytes) {
  const auto size = static_cast<std::streamsize>(bytes.size());
  if (out.good() && out.rdbuf()->sputn(bytes.data(), size) == size) [[likely]]
    return;
  out.setstate(std::ios::badbit);
  ThrowWriteFailure();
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

// One batch run: its CalcState, its output and what it has found so far.
class Run {
 public:
  Run(std::ostream& out, std::optional<MomentUnit> unit) : out_(out), unit_(unit) {}

  // Answers one line, without its LF (and without the first line's byte order mark).
  // Out of line and called from two places, the first line's and the rest's: under Node a
  // function runs in the baseline compiler's code until it is called anew, so the work of
  // a line has to be a call of its own to reach the optimized code after the first lines.
  [[gnu::noinline]] void Answer(std::string_view text);

  int status() const { return status_; }

 private:
  std::ostream& out_;
  std::optional<MomentUnit> unit_;
  // All lines are successive edits of one window: one CalcState for the run, so the hinge
  // angle carries over from line to line as it does in the window.
  CalcState state_;
  int status_ = 0;
  FieldTexts fields_;    // views into the line
  std::string answer_;   // an output line other than a plain ok line, written with one call
};

void Run::Answer(std::string_view text) {
  if (text.ends_with('\r')) text.remove_suffix(1);  // a Windows line end

  const std::size_t count = SplitFields(text, fields_);
  if (count == kFeldCount) {
    const Outcome outcome = Recalculate(state_, fields_);
    if (!outcome.fault && !unit_) [[likely]] {
      // "ok<TAB>hinge<TAB>servo<LF>", put together in place: the most of a run's lines.
      // Each text is copied with its whole buffer, a copy of fixed size, and the line goes
      // on after its own characters.
      constexpr std::size_t kText = ResultTextBuffer::kCapacity;
      char line[3 + kText + 1 + kText + 1];
      std::memcpy(line, "ok\t", 3);
      std::size_t size = 3;
      std::memcpy(line + size, outcome.hinge.view().data(), kText);
      size += outcome.hinge.size();
      line[size++] = '\t';
      std::memcpy(line + size, outcome.servo.view().data(), kText);
      size += outcome.servo.size();
      line[size++] = '\n';
      WriteLine(out_, std::string_view(line, size));
      return;
    }
    answer_.clear();
    AppendAnswer(answer_, outcome, unit_);
  } else {
    // Reported in its place in the output; the run goes on and ends with status 2.
    answer_.assign("error\texpected 8 TAB-separated field texts, found ");
    answer_.append(std::to_string(count));
    status_ = 2;
  }
  answer_.push_back('\n');
  WriteLine(out_, answer_);
}

}  // namespace

int RunBatch(std::istream& in, std::ostream& out, std::optional<MomentUnit> unit) {
  Run run(out, unit);
  // The reader works on the stream buffer itself: no sentry, no tie, no exception mask of
  // the stream's. The output is flushed only when the next read may have to wait, so a
  // script that writes one line and waits for its answer still gets it at once.
  LineReader reader(*in.rdbuf());
  const auto flush = [&out] { FlushChecked(out); };
  std::string_view text;
  const auto next_line = [&] {
    try {
      return reader.Next(text, flush);  // false at the end of the input
    } catch (const std::ios_base::failure& failure) {
      out.flush();  // the lines answered so far are good; they go out before the error
      throw StreamFailure(StreamFailure::Direction::kRead, ErrorNumberOf(failure));
    }
  };

  if (next_line()) {
    // A byte order mark is no part of the first speed; anywhere else it is field text.
    bool empty = false;
    if (text.starts_with(kByteOrderMark)) {
      text.remove_prefix(kByteOrderMark.size());
      empty = text.empty() && !reader.ended_by_newline();  // a file of nothing but the mark
    }
    if (!empty) {
      run.Answer(text);
      while (next_line()) run.Answer(text);
    }
  }
  FlushChecked(out);
  return run.status();
}

}  // namespace kelvamor::cli
