#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/NumberTexts.h"
#include "engine/WholeNumberCases.h"

namespace {

// Expected texts are written with ','; each check runs with both separators and must differ only
// in that character.
std::string WithSeparator(std::string text, char separator) {
  std::replace(text.begin(), text.end(), ',', separator);
  return text;
}

constexpr char kSeparators[] = {',', '.'};

// The rule of every door; the doors' tests run the same table through the command line, CSV
// import and the windows' boxes.
TEST(NumberTextsTest, WholeNumbersTakeOneSignOfEitherKind) {
  for (const WholeNumberCase& test : kWholeNumberCases) {
    SCOPED_TRACE(test.text);
    const std::optional<std::int64_t> value = WholeNumberFromText(test.text);
    const bool in_32_bits = value && *value >= INT32_MIN && *value <= INT32_MAX;
    EXPECT_EQ(in_32_bits ? std::optional<std::int32_t>(static_cast<std::int32_t>(*value)) : std::nullopt,
              test.value);
  }
  // The rule itself takes 64 bits and no blanks (a door that trims layout does so before).
  EXPECT_EQ(WholeNumberFromText("2147483648"), 2147483648LL);
  EXPECT_EQ(WholeNumberFromText("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(WholeNumberFromText("9223372036854775808"), std::nullopt);
  EXPECT_EQ(WholeNumberFromText(""), std::nullopt);
  EXPECT_EQ(WholeNumberFromText(" 4"), std::nullopt);
  EXPECT_EQ(WholeNumberFromText("4 "), std::nullopt);
  EXPECT_EQ(WholeNumberFromText("+ 4"), std::nullopt);
}

TEST(NumberTextsTest, RoundDecimalsRoundsHalfUp) {
  struct Case {
    long double x;
    int n;
    long double expected;
  };
  const Case cases[] = {
      {2.5L, 0, 3.0L},
      {-2.5L, 0, -2.0L},  // half up means towards plus infinity, not away from zero
      {7.25L, 1, 7.3L},
      {-7.25L, 1, -7.2L},
      {0.125L, 2, 0.13L},
      {0.87654L, 4, 0.8765L},
      {0.96504L, 4, 0.965L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<double>(c.x)) + " to " + std::to_string(c.n));
    EXPECT_EQ(RoundDecimals(c.x, c.n), c.expected);
  }
}

TEST(NumberTextsTest, RealTextIsPlainDecimal) {
  struct Case {
    long double x;
    const char* expected;
  };
  const Case cases[] = {
      {0.0L, "0"},
      {-0.0L, "0"},  // a negative zero must not show its sign
      {100.0L, "100"},
      {12.35L, "12,35"},
      {-2.5L, "-2,5"},
      {0.0001L, "0,0001"},
      {1e-7L, "0,0000001"},  // no exponent even where the C library would write one
      {1.0L / 3.0L, "0,333333333333333"},
      {2.0L / 3.0L, "0,666666666666667"},  // the 15th digit is rounded
      {999999.9999999999L, "1000000"},      // rounding carries into a new digit
      {123456789012345678.0L, "123456789012346000"},
      {1e20L, "100000000000000000000"},
  };
  for (char separator : kSeparators) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.expected) + " with '" + separator + "'");
      EXPECT_EQ(RealText(c.x, separator), WithSeparator(c.expected, separator));
    }
  }
}

TEST(NumberTextsTest, OffcutsPercentText) {
  struct Case {
    long double fill_ratio;
    const char* expected;
  };
  const Case cases[] = {
      {0.96504L, "3,5"},
      {1.0L, "0"},  // no separator when nothing follows
      {0.0L, "100"},
      {0.87654L, "12,35"},
      {0.99995L, "0"},  // rounded up to a full sheet before subtracting
      {0.33333L, "66,67"},
      {0.5L, "50"},
  };
  for (char separator : kSeparators) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.expected) + " with '" + separator + "'");
      EXPECT_EQ(OffcutsPercentText(c.fill_ratio, separator), WithSeparator(c.expected, separator));
    }
  }
}

TEST(NumberTextsTest, AreaText) {
  struct Case {
    long double area;
    const char* expected;
  };
  const Case cases[] = {
      {2500000.0L, "2,5e+6"},
      {1000000.0L, "1000000"},  // exactly a million is not scaled
      {1000001.0L, "1e+6"},
      {999999.999L, "1000000"},  // the million test comes before rounding
      {1234567.891L, "1,23e+6"},
      {12.5L, "12,5"},
      {0.004L, "0"},
      {0.0L, "0"},
      {840000.0L, "840000"},
  };
  for (char separator : kSeparators) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.expected) + " with '" + separator + "'");
      EXPECT_EQ(AreaText(c.area, separator), WithSeparator(c.expected, separator));
    }
  }
}

TEST(NumberTextsTest, DefaultSeparatorIsTheProgramWideOne) {
  const char saved = DecimalSeparator();
  SetDecimalSeparator(',');
  EXPECT_EQ(OffcutsPercentText(0.96504L), "3,5");
  EXPECT_EQ(AreaText(2500000.0L), "2,5e+6");
  SetDecimalSeparator('.');
  EXPECT_EQ(OffcutsPercentText(0.96504L), "3.5");
  EXPECT_EQ(AreaText(2500000.0L), "2.5e+6");
  SetDecimalSeparator(saved);
}

}  // namespace
