#include <gtest/gtest.h>

#include <cstdint>

#include "engine/ValueRules.h"

// The boundaries of the rule every door asks. A stored size of 0 is a panel never filled in,
// which the program saves; typed or imported it is refused.
TEST(ValueRulesTest, Boundaries) {
  struct Case {
    ValueField field;
    ValueDoor door;
    std::int64_t refused;  // the largest refused value
  };
  const Case cases[] = {
      {ValueField::CutWidth, ValueDoor::Entered, -1},  {ValueField::CutWidth, ValueDoor::Stored, -1},
      {ValueField::Width, ValueDoor::Entered, 0},      {ValueField::Width, ValueDoor::Stored, -1},
      {ValueField::Height, ValueDoor::Entered, 0},     {ValueField::Height, ValueDoor::Stored, -1},
      {ValueField::EdgeTrim, ValueDoor::Entered, -1},  {ValueField::EdgeTrim, ValueDoor::Stored, -1},
      {ValueField::SheetCount, ValueDoor::Stored, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ValueFieldName(c.field)) +
                 (c.door == ValueDoor::Stored ? " stored" : " entered"));
    EXPECT_FALSE(IsAllowedValue(c.field, c.refused, c.door));
    EXPECT_TRUE(IsAllowedValue(c.field, c.refused + 1, c.door));
    EXPECT_TRUE(IsAllowedValue(c.field, INT32_MAX, c.door));
    // A 64-bit value from the command line is judged, not wrapped into range.
    EXPECT_FALSE(IsAllowedValue(c.field, std::int64_t{INT32_MAX} + 1, c.door));
    EXPECT_FALSE(IsAllowedValue(c.field, std::int64_t{INT32_MIN}, c.door));
    EXPECT_FALSE(IsAllowedValue(c.field, std::int64_t{1} << 32, c.door));
  }
}

TEST(ValueRulesTest, RefusalsNameFieldValueAndRequirement) {
  EXPECT_EQ(ValueRefusal(ValueField::CutWidth, -5), "width of cut -5, expected a whole number of at least 0");
  EXPECT_EQ(ValueRefusal(ValueField::Height, 0), "height 0, expected a whole number greater than 0");
  EXPECT_EQ(ValueRefusal(ValueField::Width, -1, ValueDoor::Stored),
            "width -1, expected a whole number of at least 0");
  EXPECT_EQ(ValueRefusal(ValueField::EdgeTrim, 3000000000),
            "edge trim 3000000000, expected a whole number of at least 0 and at most 2147483647");
}
