// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/batch_lines.h"

#include <cstdint>
#include <string>

namespace kelvamor::bench {
namespace {

// xorshift64*: the same sequence on every platform and standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  // A whole number in [low, high].
  int Between(int low, int high) {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t r = state_ * 0x2545F4914F6CDD1DULL;
    return low + static_cast<int>((r >> 33) % static_cast<std::uint64_t>(high - low + 1));
  }

 private:
  std::uint64_t state_;
};

void AppendInt(std::string& line, int value) { line += std::to_string(value); }

// Now and then with a half: "7" or "7.5".
void AppendMaybeHalf(std::string& line, Random& random, int value) {
  AppendInt(line, value);
  if (random.Between(0, 3) == 0) line += ".5";
}

}  // namespace

std::string MakeBatchLines(std::size_t count) {
  Random random(0x4B656C76616D6F72ULL);
  std::string lines;
  lines.reserve(count * 40);
  std::string line;
  for (std::size_t i = 1; i <= count; ++i) {
    line.clear();
    const int chord = random.Between(60, 300);
    int flap = random.Between(chord / 8, chord * 45 / 100);
    if (i % 250 == 0) flap = chord + random.Between(1, 40);

    // Airspeed, m/s.
    if (random.Between(0, 19) == 0) {
      line += "1.";
      AppendInt(line, random.Between(0, 9));
      line += "e1";
    } else {
      AppendMaybeHalf(line, random, random.Between(8, 60));
    }
    line += '\t';
    AppendInt(line, chord);
    line += '\t';
    if (i % 1000 == 0 && i % 3000 == 0) {
      AppendInt(line, chord);  // flap chord equal to the surface chord
    } else {
      AppendMaybeHalf(line, random, flap);
    }
    line += '\t';
    AppendInt(line, random.Between(150, 1500));  // flap span, mm
    line += '\t';
    if (random.Between(0, 9) == 0) line += '-';  // deflection, degrees
    AppendInt(line, random.Between(3, 40));
    line += '\t';
    line += random.Between(0, 4) == 0 ? "1." : "0.";  // lift coefficient
    AppendInt(line, random.Between(0, 9));
    if (random.Between(0, 2) == 0) AppendInt(line, random.Between(0, 9));
    line += '\t';
    AppendMaybeHalf(line, random, random.Between(5, 20));  // servo arm, mm
    if (i % 20000 != 0) {
      line += '\t';
      if (i % 1000 == 0 && i % 3000 == 1000) {
        // control horn left empty
      } else if (i % 1000 == 0 && i % 3000 == 2000) {
        line += "1e5000";
      } else {
        AppendInt(line, random.Between(10, 30));  // control horn, mm
      }
    }
    if (i % 40 == 0) line += '\r';
    line += '\n';
    lines += line;
  }
  return lines;
}

}  // namespace kelvamor::bench
