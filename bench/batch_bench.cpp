// SPDX-License-Identifier: GPL-3.0-or-later
// The batch mode on 10^6 in-memory lines, against its parts measured on their own: the
// recalculations (MomenteRechnen in a loop over the already split lines) and the I/O
// (the same bytes read and written through the same stream types, nothing calculated).
// Then RunBatch on files, with and without the input stream tied to the output stream.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/batch_lines.h"
#include "calc/faults.h"
#include "calc/momente.h"
#include "cli/batch.h"
#include "cli/line_reader.h"

namespace kelvamor::bench {
namespace {

constexpr std::size_t kBatchLines = 1'000'000;

struct BatchData {
  std::string input;
  std::string output;                    // what RunBatch writes for `input`
  std::vector<std::uint32_t> line_ends;  // offset after each output line's "\n"
  std::vector<FieldTexts> fields;        // the lines with eight fields, split
  std::int64_t faults = 0;
};

const BatchData& Data() {
  static const BatchData data = [] {
    BatchData d;
    d.input = MakeBatchLines(kBatchLines);
    {
      std::istringstream in(d.input);
      std::ostringstream out;
      cli::RunBatch(in, out);
      d.output = std::move(out).str();
    }
    for (std::size_t pos = 0; pos < d.output.size();) {
      pos = d.output.find('\n', pos) + 1;
      d.line_ends.push_back(static_cast<std::uint32_t>(pos));
    }
    std::string_view rest = d.input;
    while (!rest.empty()) {
      std::string_view line = rest.substr(0, rest.find('\n'));
      rest.remove_prefix(line.size() + 1);
      if (line.ends_with('\r')) line.remove_suffix(1);
      FieldTexts fields;
      std::size_t count = 0;
      for (;;) {
        const std::size_t tab = line.find('\t');
        if (count < kFeldCount) fields[count] = line.substr(0, tab);
        ++count;
        if (tab == std::string_view::npos) break;
        line.remove_prefix(tab + 1);
      }
      if (count == kFeldCount) d.fields.push_back(fields);
    }
    for (std::size_t pos = 0; (pos = d.output.find("fault\t", pos)) != std::string::npos; ++pos) {
      ++d.faults;
    }
    return d;
  }();
  return data;
}

void SetCounters(benchmark::State& state, const BatchData& data) {
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kBatchLines));
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(data.input.size() + data.output.size()));
  state.counters["faults"] = static_cast<double>(data.faults);
}

void BM_Batch_RunBatch(benchmark::State& state) {
  const BatchData& data = Data();
  for (auto _ : state) {
    state.PauseTiming();
    auto in = std::make_unique<std::istringstream>(data.input);
    auto out = std::make_unique<std::ostringstream>();
    state.ResumeTiming();

    int status = cli::RunBatch(*in, *out);
    benchmark::DoNotOptimize(status);

    state.PauseTiming();
    if (out->view().size() != data.output.size()) state.SkipWithError("output differs");
    in.reset();
    out.reset();
    state.ResumeTiming();
  }
  SetCounters(state, data);
}
BENCHMARK(BM_Batch_RunBatch)->Unit(benchmark::kMillisecond);

// The recalculations alone, on one CalcState as in the batch mode; a fault is caught
// and its class looked at, as the batch mode does.
void BM_Batch_RecalcOnly(benchmark::State& state) {
  const BatchData& data = Data();
  for (auto _ : state) {
    CalcState calc;
    for (const FieldTexts& fields : data.fields) {
      try {
        MomentTexts result = MomenteRechnen(calc, fields);
        benchmark::DoNotOptimize(result);
      } catch (const Exception& fault) {
        const char* name = fault.ClassName();
        benchmark::DoNotOptimize(name);
      }
    }
  }
  SetCounters(state, data);
}
BENCHMARK(BM_Batch_RecalcOnly)->Unit(benchmark::kMillisecond);

// The I/O alone: every input line read as RunBatch reads it (cli::LineReader on the
// stream buffer), the batch mode's output line for it written into the output's stream
// buffer with one call, through the same stream types.
void BM_Batch_IoOnly(benchmark::State& state) {
  const BatchData& data = Data();
  for (auto _ : state) {
    state.PauseTiming();
    auto in = std::make_unique<std::istringstream>(data.input);
    auto out = std::make_unique<std::ostringstream>();
    state.ResumeTiming();

    std::string_view line;
    std::size_t next = 0;
    std::size_t start = 0;
    {
      cli::LineReader reader(*in->rdbuf());
      while (reader.Next(line, [&out] { out->flush(); })) {
        benchmark::DoNotOptimize(line);
        const std::size_t end = data.line_ends[next++];
        out->rdbuf()->sputn(data.output.data() + start, static_cast<std::streamsize>(end - start));
        start = end;
      }
    }
    out->flush();

    state.PauseTiming();
    if (out->view().size() != data.output.size()) state.SkipWithError("output differs");
    in.reset();
    out.reset();
    state.ResumeTiming();
  }
  SetCounters(state, data);
}
BENCHMARK(BM_Batch_IoOnly)->Unit(benchmark::kMillisecond);

// RunBatch on files, as kelvamor-calc runs it: the input from a file, the output to
// /dev/null. With tied = 1 the input stream is tied to the output stream, as std::cin is
// to std::cout; RunBatch reads the stream buffer itself, past the tie, so both cost the
// same (a getline on the tied stream would flush the output first: one write(2) per line).
void BM_Batch_RunBatch_File(benchmark::State& state) {
  const BatchData& data = Data();
  const bool tied = state.range(0) != 0;
  char path[] = "/tmp/kelvamor_bench_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    state.SkipWithError("no temporary file");
    return;
  }
  close(fd);
  std::ofstream(path, std::ios::binary)
      .write(data.input.data(), static_cast<std::streamsize>(data.input.size()));
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::ofstream out("/dev/null", std::ios::binary);
    if (tied) in.tie(&out);
    int status = cli::RunBatch(in, out);
    benchmark::DoNotOptimize(status);
  }
  std::remove(path);
  SetCounters(state, data);
  state.SetLabel(tied ? "input tied to output" : "untied");
}
BENCHMARK(BM_Batch_RunBatch_File)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvamor::bench
