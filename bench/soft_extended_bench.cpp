// SPDX-License-Identifier: GPL-3.0-or-later
// Each extended operation in software (SoftExtended) and on the x87 unit (the checked
// operations of calc/extended.h), side by side on the same operands: 1024 values of the
// sizes the calculation meets (between 2^-20 and 2^20, either sign for the arithmetic,
// positive for the root and the integer rounding). Compare BM_Soft_* with BM_X87_* of the
// same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "calc/extended.h"
#include "calc/soft_extended.h"

namespace kelvamor {
namespace {

constexpr std::size_t kCount = 1024;

struct Operands {
  std::vector<long double> hard;
  std::vector<SoftExtended> soft;
};

Operands MakeOperands(bool positive, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  Operands o;
  for (std::size_t i = 0; i < kCount; ++i) {
    const std::uint64_t significand = rng() | std::uint64_t{1} << 63;
    const auto biased = static_cast<std::uint16_t>(16383 - 20 + static_cast<int>(rng() % 41));
    const bool negative = !positive && (rng() & 1) != 0;
    const SoftExtended s = SoftExtended::FromBits(significand, biased, negative);
    long double h = 0;
    const std::uint16_t sign_exponent = s.SignExponent();
    std::memcpy(&h, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&h) + 8, &sign_exponent, 2);
    o.hard.push_back(h);
    o.soft.push_back(s);
  }
  return o;
}

const Operands& Signed() {
  static const Operands o = MakeOperands(false, 1);
  return o;
}
const Operands& Others() {
  static const Operands o = MakeOperands(false, 2);
  return o;
}
const Operands& Positive() {
  static const Operands o = MakeOperands(true, 3);
  return o;
}

template <typename T, typename F>
void Binary(benchmark::State& state, const std::vector<T>& a, const std::vector<T>& b, F f) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f(a[i], b[i]));
    i = (i + 1) % kCount;
  }
}

template <typename T, typename F>
void Unary(benchmark::State& state, const std::vector<T>& a, F f) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f(a[i]));
    i = (i + 1) % kCount;
  }
}

using H = long double;
using S = SoftExtended;

void BM_X87_Mul(benchmark::State& s) { Binary(s, Signed().hard, Others().hard, [](H a, H b) { return x87::Mul(a, b); }); }
void BM_Soft_Mul(benchmark::State& s) { Binary(s, Signed().soft, Others().soft, [](S a, S b) { return Mul(a, b); }); }
void BM_X87_Div(benchmark::State& s) { Binary(s, Signed().hard, Others().hard, [](H a, H b) { return x87::Div(a, b); }); }
void BM_Soft_Div(benchmark::State& s) { Binary(s, Signed().soft, Others().soft, [](S a, S b) { return Div(a, b); }); }
void BM_X87_Add(benchmark::State& s) { Binary(s, Signed().hard, Others().hard, [](H a, H b) { return x87::Add(a, b); }); }
void BM_Soft_Add(benchmark::State& s) { Binary(s, Signed().soft, Others().soft, [](S a, S b) { return Add(a, b); }); }
void BM_X87_Sub(benchmark::State& s) { Binary(s, Signed().hard, Others().hard, [](H a, H b) { return x87::Sub(a, b); }); }
void BM_Soft_Sub(benchmark::State& s) { Binary(s, Signed().soft, Others().soft, [](S a, S b) { return Sub(a, b); }); }
void BM_X87_Sqrt(benchmark::State& s) { Unary(s, Positive().hard, [](H a) { return x87::Sqrt(a); }); }
void BM_Soft_Sqrt(benchmark::State& s) { Unary(s, Positive().soft, [](S a) { return Sqrt(a); }); }
void BM_X87_StoreDouble(benchmark::State& s) { Unary(s, Signed().hard, [](H a) { return x87::StoreDouble(a); }); }
void BM_Soft_StoreDouble(benchmark::State& s) { Unary(s, Signed().soft, [](S a) { return StoreDouble(a); }); }
void BM_X87_RoundToInteger(benchmark::State& s) {
  Unary(s, Positive().hard, [](H a) { return __builtin_llrintl(a); });
}
void BM_Soft_RoundToInteger(benchmark::State& s) {
  Unary(s, Positive().soft, [](S a) { return RoundToUint64(a); });
}
void BM_X87_Arctan(benchmark::State& s) { Unary(s, Positive().hard, [](H a) { return x87::PartialArctan(a); }); }
void BM_Soft_Arctan(benchmark::State& s) { Unary(s, Positive().soft, [](S a) { return Arctan(a); }); }
void BM_X87_Less(benchmark::State& s) { Binary(s, Signed().hard, Others().hard, [](H a, H b) { return a < b; }); }
void BM_Soft_Less(benchmark::State& s) { Binary(s, Signed().soft, Others().soft, [](S a, S b) { return a < b; }); }

BENCHMARK(BM_X87_Mul);
BENCHMARK(BM_Soft_Mul);
BENCHMARK(BM_X87_Div);
BENCHMARK(BM_Soft_Div);
BENCHMARK(BM_X87_Add);
BENCHMARK(BM_Soft_Add);
BENCHMARK(BM_X87_Sub);
BENCHMARK(BM_Soft_Sub);
BENCHMARK(BM_X87_Sqrt);
BENCHMARK(BM_Soft_Sqrt);
BENCHMARK(BM_X87_StoreDouble);
BENCHMARK(BM_Soft_StoreDouble);
BENCHMARK(BM_X87_RoundToInteger);
BENCHMARK(BM_Soft_RoundToInteger);
BENCHMARK(BM_X87_Arctan);
BENCHMARK(BM_Soft_Arctan);
BENCHMARK(BM_X87_Less);
BENCHMARK(BM_Soft_Less);

}  // namespace
}  // namespace kelvamor
