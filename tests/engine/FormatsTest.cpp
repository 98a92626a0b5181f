#include <gtest/gtest.h>

#include "engine/FormatVector.h"

TEST(FormatRectangleTest, TextAndSplit) {
  EXPECT_EQ(FormatRectangle(1200, 800).Text(), "1200 X 800");
  FormatRectangle right, bottom;
  EXPECT_TRUE(FormatRectangle(1000, 500).Split({300, 200}, right, bottom, true, 4));
  EXPECT_EQ(right, FormatRectangle(696, 500));
  EXPECT_EQ(bottom, FormatRectangle(300, 296));
}
