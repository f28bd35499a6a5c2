// SPDX-License-Identifier: GPL-3.0-or-later
// The full 128-bit product of two 64-bit integers, the step that SoftExtended's operations
// and the shortest decimal of a double are made of.
//
// x86-64 and ARM64 have it as one instruction (MUL, MUL + UMULH), and `unsigned __int128`
// reaches it. WebAssembly multiplies 64-bit integers but has no wider product: clang offers
// `unsigned __int128` there all the same, through a library call that multiplies 128 by 128
// bits (__multi3). Four 32-bit products inline do the same work in a fraction of the time,
// so the web edition takes those; the bits are the same either way.
//
//   MultiplyWide(2^63, 6) == 3 * 2^64                  (high 3, low 0)
//   MultiplyWideSigned(-1, 2^62) == -2^62              (high 0xFFFF...FF, low 0xC000...00)
#pragma once

#include <cstdint>

namespace kelvamor {

__extension__ typedef unsigned __int128 WideUnsigned;
__extension__ typedef __int128 WideSigned;

// a * b from 32-bit halves: the high half from four products, each carry taken into the next
// partial sum at once (a1 * b0 + the high half of a0 * b0 stays below 2^64, and so does
// a0 * b1 + the low half of that), the low half as one 64-bit product, which is a * b
// mod 2^64. Five multiplications and eight other operations where adding up the columns
// took fourteen.
[[gnu::always_inline]] constexpr WideUnsigned MultiplyWidePortable(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32;
  const std::uint64_t b0 = b & 0xFFFFFFFF, b1 = b >> 32;
  const std::uint64_t t = a1 * b0 + (a0 * b0 >> 32);
  const std::uint64_t u = a0 * b1 + (t & 0xFFFFFFFF);
  const std::uint64_t high = a1 * b1 + (t >> 32) + (u >> 32);
  return WideUnsigned{high} << 64 | a * b;
}

// The signed product from the unsigned one: reading a negative operand as unsigned adds
// 2^64 to it, which adds the other operand times 2^64 to the product; the high half takes
// that back (mod 2^64).
[[gnu::always_inline]] constexpr WideSigned MultiplyWideSignedPortable(std::int64_t a, std::int64_t b) {
  const auto ua = static_cast<std::uint64_t>(a), ub = static_cast<std::uint64_t>(b);
  const WideUnsigned p = MultiplyWidePortable(ua, ub);
  const std::uint64_t high = static_cast<std::uint64_t>(p >> 64) - (a < 0 ? ub : 0) - (b < 0 ? ua : 0);
  return static_cast<WideSigned>(WideUnsigned{high} << 64 | static_cast<std::uint64_t>(p));
}

// v * k mod 2^128 for k below 2^32, the high half times k and the low half's product split
// at 32 bits, whose two partial products and the carry between them stay below 2^64.
[[gnu::always_inline]] constexpr WideUnsigned MultiplyBy32Portable(WideUnsigned v, std::uint32_t k) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  const auto low = static_cast<std::uint64_t>(v);
  const std::uint64_t carry = ((low >> 32) * k + ((low & 0xFFFFFFFF) * k >> 32)) >> 32;
  return WideUnsigned{high * k + carry} << 64 | low * k;
}

[[gnu::always_inline]] constexpr WideUnsigned MultiplyWide(std::uint64_t a, std::uint64_t b) {
#if defined(__wasm__)
  return MultiplyWidePortable(a, b);
#else
  return WideUnsigned{a} * b;
#endif
}

[[gnu::always_inline]] constexpr WideSigned MultiplyWideSigned(std::int64_t a, std::int64_t b) {
#if defined(__wasm__)
  return MultiplyWideSignedPortable(a, b);
#else
  return WideSigned{a} * b;
#endif
}

// v * k mod 2^128; on WebAssembly a 128 x 128-bit library call otherwise (__multi3).
[[gnu::always_inline]] constexpr WideUnsigned MultiplyBy32(WideUnsigned v, std::uint32_t k) {
#if defined(__wasm__)
  return MultiplyBy32Portable(v, k);
#else
  return v * k;
#endif
}

}  // namespace kelvamor
