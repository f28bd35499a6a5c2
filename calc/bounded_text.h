// SPDX-License-Identifier: GPL-3.0-or-later
// BoundedText: a text of at most Capacity 8-bit characters, held inline.
//
// The result texts are short and made on every keystroke (and a million times a run in
// the batch tool), so they live in fixed buffers rather than on the heap.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kelvamor {

template <std::size_t Capacity>
class BoundedText {
 public:
  static constexpr std::size_t kCapacity = Capacity;

  constexpr BoundedText() = default;

  // Keeps the first Capacity characters of `text`.
  static constexpr BoundedText Prefix(std::string_view text) {
    BoundedText result;
    result.size_ = text.size() < Capacity ? text.size() : Capacity;
    for (std::size_t i = 0; i < result.size_; ++i) result.chars_[i] = text[i];
    return result;
  }

  constexpr std::size_t size() const { return size_; }
  constexpr bool full() const { return size_ == Capacity; }
  constexpr std::string_view view() const { return {chars_.data(), size_}; }
  std::string str() const { return std::string(view()); }

  // Appends `c` if there is room; returns whether it did.
  constexpr bool push_back(char c) {
    if (full()) return false;
    chars_[size_++] = c;
    return true;
  }

  // Replaces the text by the first `size` characters of `packed`, whose byte i (counted
  // from the lowest) is character i; for Capacity <= 16. The characters go in with one
  // 16-byte store: a copy of the text right after it (the recalculation copies its result
  // texts at once) reads them as one 16-byte load, which the processor can forward only
  // from a single store, not from the byte stores a character at a time would leave (on
  // Zen 3 such a load waits until those stores have left for the cache).
  void AssignPacked(std::uint64_t low, std::uint64_t high, std::size_t size)
    requires(Capacity <= 16)
  {
    static_assert(std::endian::native == std::endian::little, "characters packed from the lowest byte");
    typedef std::uint64_t Words __attribute__((vector_size(16)));
    const Words words = {low, high};
    std::memcpy(chars_.data(), &words, sizeof words);
    size_ = size;
  }

  friend constexpr bool operator==(const BoundedText& a, const BoundedText& b) {
    return a.view() == b.view();
  }

 private:
  // At least 16 characters of room, so that AssignPacked's store stays inside.
  std::array<char, (Capacity < 16 ? 16 : Capacity)> chars_{};
  std::size_t size_ = 0;
};

}  // namespace kelvamor
