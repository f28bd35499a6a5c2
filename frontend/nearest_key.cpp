// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/nearest_key.h"

#include <algorithm>
#include <vector>

namespace kelvamor {
namespace {

// A key's character as the comparison sees it: ASCII letters in lower case, '_' and ' ' as
// '-'. Other bytes, those of UTF-8 sequences included, stay as they are.
char Folded(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  if (c == '_' || c == ' ') return '-';
  return c;
}

}  // namespace

std::optional<std::size_t> KeyDistance(std::string_view a, std::string_view b, std::size_t bound) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  if ((n > m ? n - m : m - n) > bound) return std::nullopt;
  // Rows of the distance table, d[i][j] between a's first i and b's first j characters;
  // only the band |i - j| <= bound can hold a distance within the bound, so each row
  // computes that band alone, 2 * bound + 1 steps, and counts what lies outside as above it.
  const std::size_t above = bound + 1;
  std::vector<std::size_t> before(m + 1, above), previous(m + 1, above), current(m + 1, above);
  for (std::size_t j = 0; j <= std::min(m, bound); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    const std::size_t first = i > bound ? i - bound : 0;
    const std::size_t last = std::min(m, i + bound);
    // The cells just outside the band are read by this row and the next: above the bound.
    if (first > 0) current[first - 1] = above;
    if (last < m) current[last + 1] = above;
    if (first == 0) current[0] = i;
    bool within = current[0] <= bound;
    for (std::size_t j = std::max<std::size_t>(first, 1); j <= last; ++j) {
      const bool same = Folded(a[i - 1]) == Folded(b[j - 1]);
      std::size_t d =
          std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
      // Two neighbours swapped: "defelction" and "deflection".
      if (i > 1 && j > 1 && Folded(a[i - 1]) == Folded(b[j - 2]) &&
          Folded(a[i - 2]) == Folded(b[j - 1])) {
        d = std::min(d, before[j - 2] + 1);
      }
      current[j] = std::min(d, above);
      within = within || current[j] <= bound;
    }
    if (!within) return std::nullopt;  // every path through this row is beyond the bound
    std::swap(before, previous);
    std::swap(previous, current);
  }
  if (previous[m] > bound) return std::nullopt;
  return previous[m];
}

std::optional<std::size_t> NearestKey(std::string_view key,
                                      std::span<const std::string_view> known) {
  if (key.size() > kKeyCompareLimit) return std::nullopt;
  constexpr std::size_t kMostEdits = 2;
  std::optional<std::size_t> nearest;
  std::size_t nearestDistance = kMostEdits + 1;
  for (std::size_t k = 0; k < known.size(); ++k) {
    const std::size_t bound = std::min(kMostEdits, known[k].size() / 3);
    const std::optional<std::size_t> distance = KeyDistance(key, known[k], bound);
    if (distance && *distance < nearestDistance) {
      nearest = k;
      nearestDistance = *distance;
    }
  }
  return nearest;
}

}  // namespace kelvamor
