// SPDX-License-Identifier: GPL-3.0-or-later
// Finding one byte value in text eight bytes at a time, for the batch mode's short lines.
//
// Under Node, memchr is a call into a loop of 32-bit words (wasm32's size_t) with its own
// preamble for alignment, several times the cost of the few bytes of a field; this loads
// 64 bits at a time with no alignment needed (memcpy into a word) and marks the matching
// bytes without a carry from one byte into the next, so each mark is exact.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kelvamor::cli::byte_scan {

static_assert(std::endian::native == std::endian::little,
              "the marks are counted from the low byte: the first byte in memory");

inline constexpr std::uint64_t kLowSeven = 0x7F7F7F7F7F7F7F7FULL;

// `byte` in every byte of a word.
constexpr std::uint64_t Broadcast(unsigned char byte) { return 0x0101010101010101ULL * byte; }

inline std::uint64_t LoadWord(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The high bit of every byte of `word` that equals the byte of `pattern` (Broadcast),
// and no other bit.
constexpr std::uint64_t MatchingBytes(std::uint64_t word, std::uint64_t pattern) {
  const std::uint64_t zero_where_equal = word ^ pattern;
  return ~(((zero_where_equal & kLowSeven) + kLowSeven) | zero_where_equal | kLowSeven);
}

// The offset of the byte that the lowest mark of MatchingBytes stands for.
constexpr std::size_t FirstMarked(std::uint64_t marks) {
  return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

// The first `byte` in [begin, end), or end.
inline const char* Find(const char* begin, const char* end, char byte) {
  const std::uint64_t pattern = Broadcast(static_cast<unsigned char>(byte));
  const char* at = begin;
  for (; end - at >= 8; at += 8) {
    if (const std::uint64_t marks = MatchingBytes(LoadWord(at), pattern)) return at + FirstMarked(marks);
  }
  for (; at < end; ++at) {
    if (*at == byte) return at;
  }
  return end;
}

// Calls `found(offset)` for every `byte` in [text, text + size), first to last.
template <class Found>
void ForEach(const char* text, std::size_t size, char byte, Found&& found) {
  const std::uint64_t pattern = Broadcast(static_cast<unsigned char>(byte));
  std::size_t at = 0;
  for (; size - at >= 8; at += 8) {
    for (std::uint64_t marks = MatchingBytes(LoadWord(text + at), pattern); marks != 0;
         marks &= marks - 1) {
      found(at + FirstMarked(marks));
    }
  }
  for (; at < size; ++at) {
    if (text[at] == byte) found(at);
  }
}

}  // namespace kelvamor::cli::byte_scan
