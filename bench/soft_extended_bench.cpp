// SPDX-License-Identifier: GPL-3.0-or-later
// Each extended operation in software (SoftExtended) and on the x87 unit (the checked
// operations of calc/extended.h), side by side on the same operands: 1024 values of the
// sizes the calculation meets (between 2^-20 and 2^20, either sign for the arithmetic,
// positive for the root and the integer rounding). Compare BM_Soft_* with BM_X87_* of the
// same run.
//
// The plain benchmarks give the throughput of independent operations. The calculation is
// mostly chains, each step waiting for the one before, so BM_*_Chain_* measure latency:
// a value passes through a pair of operations that bring it back to its size
// (x / b * b, x + b - b, sqrt(x * x)), 1024 pairs per iteration.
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
// x = g(f(x, b), b) over the 1024 operands b, the result of each step the next step's x.
template <typename T, typename F, typename G>
void Chain(benchmark::State& state, const std::vector<T>& b, T start, F f, G g) {
  T x = start;
  for (auto _ : state) {
    for (std::size_t i = 0; i < kCount; ++i) x = g(f(x, b[i]), b[i]);
    benchmark::DoNotOptimize(x);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

void BM_X87_Chain_DivMul(benchmark::State& s) {
  Chain(s, Others().hard, Signed().hard[0], [](H x, H b) { return x87::Div(x, b); },
        [](H x, H b) { return x87::Mul(x, b); });
}
void BM_Soft_Chain_DivMul(benchmark::State& s) {
  Chain(s, Others().soft, Signed().soft[0], [](S x, S b) { return Div(x, b); }, [](S x, S b) { return Mul(x, b); });
}
void BM_X87_Chain_AddSub(benchmark::State& s) {
  Chain(s, Others().hard, Signed().hard[0], [](H x, H b) { return x87::Add(x, b); },
        [](H x, H b) { return x87::Sub(x, b); });
}
void BM_Soft_Chain_AddSub(benchmark::State& s) {
  Chain(s, Others().soft, Signed().soft[0], [](S x, S b) { return Add(x, b); }, [](S x, S b) { return Sub(x, b); });
}
void BM_X87_Chain_MulSqrt(benchmark::State& s) {
  Chain(s, Others().hard, Positive().hard[0], [](H x, H) { return x87::Mul(x, x); },
        [](H x, H) { return x87::Sqrt(x); });
}
void BM_Soft_Chain_MulSqrt(benchmark::State& s) {
  Chain(s, Others().soft, Positive().soft[0], [](S x, S) { return Mul(x, x); }, [](S x, S) { return Sqrt(x); });
}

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
BENCHMARK(BM_X87_Chain_DivMul);
BENCHMARK(BM_Soft_Chain_DivMul);
BENCHMARK(BM_X87_Chain_AddSub);
BENCHMARK(BM_Soft_Chain_AddSub);
BENCHMARK(BM_X87_Chain_MulSqrt);
BENCHMARK(BM_Soft_Chain_MulSqrt);
BENCHMARK(BM_X87_Less);
BENCHMARK(BM_Soft_Less);

}  // namespace
}  // namespace kelvamor
