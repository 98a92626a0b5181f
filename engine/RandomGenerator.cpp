#include "engine/RandomGenerator.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <chrono>
#include <cmath>
#include <utility>

namespace {

// The outside source's seed from the time of day, folded to the 32 bits mt19937 takes.
std::uint32_t TimeOfDaySeed() {
  const auto ticks = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

}  // namespace

ShiftedRegistersRandom::ShiftedRegistersRandom(ShiftedRegistersRandomSequenceType taps)
    : taps_(std::move(taps)), outside_source_(TimeOfDaySeed()) {
  assert(!taps_.empty());
  length_ = static_cast<std::int32_t>(taps_.front()) + 1;
  cells_.assign(static_cast<std::size_t>(length_), 1);
}

std::uint8_t ShiftedRegistersRandom::Cell(std::int32_t i) const {
  return cells_[static_cast<std::size_t>((i + position_) % length_)];
}

void ShiftedRegistersRandom::Randomize() {
  // By array index, not through the window: Position keeps its value.
  for (std::uint8_t& cell : cells_) cell = static_cast<std::uint8_t>(outside_source_() % 2);
  // An all-zero register would only ever draw zeros.
  if (std::all_of(cells_.begin(), cells_.end(), [](std::uint8_t cell) { return cell == 0; })) {
    cells_[outside_source_() % static_cast<std::uint32_t>(length_)] = 1;
  }
}

std::int32_t ShiftedRegistersRandom::NextBit() {
  std::uint8_t feedback = 0;
  // A tap beyond the register (against the precondition) wraps instead of reading past the end.
  for (std::uint32_t tap : taps_)
    feedback ^= Cell(static_cast<std::int32_t>(tap % static_cast<std::uint32_t>(length_)));
  cells_[static_cast<std::size_t>(position_)] = feedback;
  position_ = (position_ + 1) % length_;
  return Cell(0);
}

std::int32_t BitsToDraw(std::int32_t n) {
  // The smallest k with 2^k >= n. Counting bits gives the same k as ceil(ln n / ln 2) taken in
  // extended precision (the tests compare the two), without a logarithm on every draw.
  return n <= 1 ? 0 : std::bit_width(static_cast<std::uint32_t>(n - 1));
}

std::int32_t ShiftedRegistersRandom::Next(std::int32_t n) {
  assert(n >= 1);
  const std::int32_t bits = BitsToDraw(n);
  // 64 bits: for n above 2^30 the 31 drawn bits can reach 2^31 - 1 before the reduction.
  std::uint64_t x = static_cast<std::uint64_t>(NextBit());
  for (std::int32_t i = 1; i < bits; ++i) x = 2 * x + static_cast<std::uint64_t>(NextBit());
  return static_cast<std::int32_t>(x % static_cast<std::uint64_t>(n));
}

std::int32_t RandomInt(RandomGenerator& generator, std::int32_t a, std::int32_t b) {
  assert(b >= a);
  return a + generator.Next(b - a + 1);
}

long double RandomReal(RandomGenerator& generator, long double a, long double b) {
  const long double d = generator.Next(RandomRealSteps + 1);
  return a + d * (b - a) / RandomRealSteps;
}
