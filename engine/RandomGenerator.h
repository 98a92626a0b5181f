// The random generator of the scheme engine. Every random decision of a search run is drawn from
// one generator that the run creates and passes down; the engine sees only RandomGenerator.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

class RandomGenerator {
 public:
  virtual ~RandomGenerator() = default;
  // Re-randomises the internal state from the outside random source.
  virtual void Randomize() = 0;
  // A whole number in 0 .. n - 1. REQUIRES: n >= 1.
  virtual std::int32_t Next(std::int32_t n) = 0;
};

// Tap positions; the first is the largest and fixes the register length (first + 1).
using ShiftedRegistersRandomSequenceType = std::vector<std::uint32_t>;

// A shift-register generator over a circular array of bits whose feedback taps are given at
// construction. The search uses the taps (349, 52).
class ShiftedRegistersRandom : public RandomGenerator {
 public:
  // Every cell starts at 1 and Position at 0: the generator is not random until Randomize runs.
  // The outside source is seeded from the time of day; SeedOutsideSource makes a run repeatable.
  explicit ShiftedRegistersRandom(ShiftedRegistersRandomSequenceType taps);

  void Randomize() override;
  // Draws k = ceil(log2 n) bits (at least one), highest first, and answers their value mod n.
  // Values below 2^k - n come twice as often when n is not a power of two; that bias is kept.
  std::int32_t Next(std::int32_t n) override;
  // One bit: the exclusive-or of the tapped cells is written to cell 0, the window moves on by
  // one, and the cell now at 0 (the one the next draw overwrites) is answered.
  std::int32_t NextBit();

  void SeedOutsideSource(std::uint32_t seed) { outside_source_.seed(seed); }

  std::int32_t Length() const { return length_; }
  std::int32_t Position() const { return position_; }
  // Register cell i as seen through the rotating window: Cells[(i + Position) mod Length].
  std::uint8_t Cell(std::int32_t i) const;

 private:
  std::int32_t length_;
  std::vector<std::uint8_t> cells_;
  ShiftedRegistersRandomSequenceType taps_;
  std::int32_t position_ = 0;
  std::mt19937 outside_source_;
};

// Bits that Next(n) draws: the smallest k not below log2 n (0 for n = 1, where Next still draws
// one bit). REQUIRES: n >= 1.
std::int32_t BitsToDraw(std::int32_t n);

// Number of steps of RandomReal: it answers one of RandomRealSteps + 1 evenly spaced values.
constexpr std::int32_t RandomRealSteps = 999999;

// a + generator.Next(b - a + 1): a whole number in a .. b. REQUIRES: b >= a.
std::int32_t RandomInt(RandomGenerator& generator, std::int32_t a, std::int32_t b);
// a + d * (b - a) / RandomRealSteps with d = generator.Next(RandomRealSteps + 1), in extended
// precision: both ends can be drawn exactly.
long double RandomReal(RandomGenerator& generator, long double a, long double b);
