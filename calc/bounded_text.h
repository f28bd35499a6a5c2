// SPDX-License-Identifier: GPL-3.0-or-later
// BoundedText: a text of at most Capacity 8-bit characters, held inline.
//
// The result texts are short and made on every keystroke (and a million times a run in
// the batch tool), so they live in fixed buffers rather than on the heap.
#pragma once

#include <array>
#include <cstddef>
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

  friend constexpr bool operator==(const BoundedText& a, const BoundedText& b) {
    return a.view() == b.view();
  }

 private:
  std::array<char, Capacity> chars_{};
  std::size_t size_ = 0;
};

}  // namespace kelvamor
