#include <gtest/gtest.h>

#include <cmath>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/RandomGenerator.h"

namespace {

// The taps every search run uses.
ShiftedRegistersRandom SearchRegister() { return ShiftedRegistersRandom({349, 52}); }

// Answers a scripted list of values and records each n it was asked for.
class ScriptedGenerator : public RandomGenerator {
 public:
  explicit ScriptedGenerator(std::vector<std::int32_t> answers) : answers_(std::move(answers)) {}
  void Randomize() override {}
  std::int32_t Next(std::int32_t n) override {
    asked.push_back(n);
    return answers_.at(next_++);
  }
  std::vector<std::int32_t> asked;

 private:
  std::vector<std::int32_t> answers_;
  std::size_t next_ = 0;
};

TEST(ShiftedRegistersRandomTest, NewRegisterDrawsItsOnesThenTheFirstFeedback) {
  ShiftedRegistersRandom generator = SearchRegister();
  ASSERT_EQ(generator.Length(), 350);
  EXPECT_EQ(generator.Position(), 0);
  for (std::int32_t i = 0; i < 350; ++i) EXPECT_EQ(generator.Cell(i), 1) << i;

  // Each draw answers the cell ahead of the window, which keeps its initial 1 until the window has
  // gone round once; the 350th answers what the first draw wrote: 1 xor 1.
  for (std::int32_t i = 1; i <= 349; ++i) ASSERT_EQ(generator.NextBit(), 1) << "draw " << i;
  EXPECT_EQ(generator.NextBit(), 0);
  EXPECT_EQ(generator.Position(), 0);
}

TEST(ShiftedRegistersRandomTest, FirstDrawWritesBehindTheWindow) {
  ShiftedRegistersRandom generator = SearchRegister();
  generator.NextBit();
  EXPECT_EQ(generator.Position(), 1);
  // The written cell is now the last one of the register as seen through the window.
  EXPECT_EQ(generator.Cell(349), 0);
  EXPECT_EQ(generator.Cell(0), 1);
}

TEST(ShiftedRegistersRandomTest, NextDrawsCeilLog2Bits) {
  struct Case {
    std::int32_t n;
    std::int32_t bits;
  };
  const Case cases[] = {
      {1, 1},  // k is 0, yet one bit is drawn
      {2, 1},
      {3, 2},
      {4, 2},  // a power of two needs no extra bit
      {5, 3},
      {100, 7},
      {128, 7},
      {129, 8},
      {1000000, 20},
      {1 << 30, 30},
      {(1 << 30) + 1, 31},
      {std::numeric_limits<std::int32_t>::max(), 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("n = " + std::to_string(c.n));
    ShiftedRegistersRandom generator = SearchRegister();
    const std::int32_t value = generator.Next(c.n);
    EXPECT_EQ(generator.Position(), c.bits);
    EXPECT_GE(value, 0);
    EXPECT_LT(value, c.n);
  }
}

// The bit count is taken without a logarithm; it must be the k of ceil(ln n / ln 2) in extended
// precision for every n, which can only differ near powers of two.
TEST(ShiftedRegistersRandomTest, BitsToDrawIsTheCeilingOfTheBinaryLogarithm) {
  const long double ln2 = std::log(2.0L);
  const auto by_logarithm = [ln2](std::int64_t n) {
    return static_cast<std::int32_t>(std::ceil(std::log(static_cast<long double>(n)) / ln2));
  };
  for (std::int32_t n = 1; n <= (1 << 16); ++n) ASSERT_EQ(BitsToDraw(n), by_logarithm(n)) << n;
  for (int power = 0; power <= 31; ++power) {
    for (std::int64_t n = (std::int64_t{1} << power) - 2; n <= (std::int64_t{1} << power) + 2; ++n) {
      if (n < 1 || n > INT32_MAX) continue;
      EXPECT_EQ(BitsToDraw(static_cast<std::int32_t>(n)), by_logarithm(n)) << n;
    }
  }
}

TEST(ShiftedRegistersRandomTest, NextReducesTheDrawnBitsModuloN) {
  // A new register draws ones: 7 ones are 127, and 127 mod 100 is 27 (no rejection step).
  ShiftedRegistersRandom generator = SearchRegister();
  EXPECT_EQ(generator.Next(100), 27);
  EXPECT_EQ(generator.Next(1), 0);
  EXPECT_EQ(generator.Position(), 8);

  // Bits 346 to 350 of a new register are 1 1 1 1 0; the first drawn is the highest: 11110.
  ShiftedRegistersRandom ordered = SearchRegister();
  for (int i = 0; i < 345; ++i) ordered.Next(2);
  EXPECT_EQ(ordered.Next(32), 30);
}

TEST(ShiftedRegistersRandomTest, RandomizeNeverLeavesTheRegisterAllZero) {
  // A one-cell register comes out all zero for about half the seeds, so the repair is exercised.
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    SCOPED_TRACE(seed);
    ShiftedRegistersRandom single({0});
    single.SeedOutsideSource(seed);
    single.Randomize();
    EXPECT_EQ(single.Cell(0), 1);
  }
  ShiftedRegistersRandom generator = SearchRegister();
  for (int i = 0; i < 17; ++i) generator.NextBit();
  generator.SeedOutsideSource(7);
  generator.Randomize();
  EXPECT_EQ(generator.Position(), 17);  // the window is not moved
  std::int32_t ones = 0;
  for (std::int32_t i = 0; i < generator.Length(); ++i) {
    ASSERT_LE(generator.Cell(i), 1);
    ones += generator.Cell(i);
  }
  // Random cells, neither the initial all-ones nor empty.
  EXPECT_GT(ones, 0);
  EXPECT_LT(ones, generator.Length());
}

TEST(ShiftedRegistersRandomTest, SameSeedSameSequence) {
  auto draws = [](std::uint32_t seed) {
    ShiftedRegistersRandom generator = SearchRegister();
    generator.SeedOutsideSource(seed);
    generator.Randomize();
    std::vector<std::int32_t> values;
    for (int i = 0; i < 200; ++i) values.push_back(generator.Next(1000));
    return values;
  };
  EXPECT_EQ(draws(12345), draws(12345));
  EXPECT_NE(draws(12345), draws(54321));
  for (std::int32_t value : draws(99)) {
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 1000);
  }
}

TEST(RandomHelpersTest, RandomRealReachesBothEndsExactly) {
  ScriptedGenerator generator({0, RandomRealSteps, 500000});
  EXPECT_EQ(RandomReal(generator, 0.95L, 1.05L), 0.95L);
  EXPECT_EQ(RandomReal(generator, 0.95L, 1.05L), 1.05L);
  EXPECT_NEAR(static_cast<double>(RandomReal(generator, 0.95L, 1.05L)), 1.0000000500, 1e-9);
  EXPECT_EQ(generator.asked, (std::vector<std::int32_t>{1000000, 1000000, 1000000}));
}

TEST(RandomHelpersTest, RandomIntCoversTheClosedRange) {
  ScriptedGenerator generator({0, 0, 4});
  EXPECT_EQ(RandomInt(generator, 1, 1), 1);
  EXPECT_EQ(RandomInt(generator, -2, 2), -2);
  EXPECT_EQ(RandomInt(generator, -2, 2), 2);
  EXPECT_EQ(generator.asked, (std::vector<std::int32_t>{1, 5, 5}));
}

}  // namespace
