// Rectangles, formats and the guillotine split.
#include <gtest/gtest.h>

#include <limits>

#include "engine/FormatVector.h"

TEST(FormatRectangleTest, Split) {
  // 1000 x 500 around a 300 x 200 piece, kerf 4:
  //  vertical first            horizontal first
  //  +---+-+-------+           +---+-+-------+
  //  |300| | 696   |           |300| |696x200|
  //  +---+ |  x    |           +---+-+-------+
  //  |300| | 500   |           |  1000 x 296 |
  //  |296| |       |           |             |
  //  +---+-+-------+           +-------------+
  struct Case {
    const char* name;
    FormatRectangle area, piece;
    bool vertical_first;
    bool fits;
    FormatRectangle right, bottom;
  };
  // A remainder is what is left after the piece and one kerf: 1000 - 300 - 4 = 696 wide, 500 - 200
  // - 4 = 296 high. The order of the cuts changes only the other side of each remainder: the first
  // cut runs through the whole area, the second only through the piece's strip. Nothing is clamped
  // at zero, so an exact fit gives -4, and a piece that does not fit still fills both results.
  const Case cases[] = {
      {"vertical first", {1000, 500}, {300, 200}, true, true, {696, 500}, {300, 296}},
      {"horizontal first", {1000, 500}, {300, 200}, false, true, {696, 200}, {1000, 296}},
      {"exact fit leaves negative remainders", {1000, 500}, {1000, 500}, true, true, {-4, 500}, {1000, -4}},
      {"too wide: remainders still computed", {100, 500}, {300, 200}, true, false, {-204, 500}, {100, 296}},
      {"too tall, horizontal first", {1000, 100}, {300, 200}, false, false, {696, 100}, {1000, -104}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormatRectangle right, bottom;
    EXPECT_EQ(c.area.Split(c.piece, right, bottom, c.vertical_first, 4), c.fits);
    EXPECT_EQ(right, c.right);
    EXPECT_EQ(bottom, c.bottom);
  }
}

TEST(FormatRectangleTest, Measures) {
  EXPECT_EQ(FormatRectangle(1200, 800).Text(), "1200 X 800");
  EXPECT_EQ(FormatRectangle(-4, 0).Text(), "-4 X 0");
  EXPECT_TRUE(FormatRectangle(0, 5).IsEmpty());
  EXPECT_TRUE(FormatRectangle(5, -1).IsEmpty());
  EXPECT_FALSE(FormatRectangle(1, 1).IsEmpty());
  // Equal sides fit, and FitsInto never turns the rectangle itself; a caller that allows turning
  // has to ask again with Rotated.
  EXPECT_TRUE(FormatRectangle(300, 200).FitsInto({300, 200}));
  EXPECT_FALSE(FormatRectangle(300, 200).FitsInto({200, 300}));
  EXPECT_TRUE(FormatRectangle(300, 200).Rotated().FitsInto({200, 300}));
  EXPECT_EQ(FormatRectangle(50000, 50000).Area(), 2500000000.0L);  // past 2^31, not wrapped
  FormatRectangle used(1000, 300);
  // Extend takes the larger value of each side separately, so the result can be bigger than both
  // rectangles.
  used.Extend({400, 700});
  EXPECT_EQ(used, FormatRectangle(1000, 700));
}

TEST(FormatsTest, UsableRectTakesTheTrimOffBothSides) {
  const InFormat sheet(GeneralFormat({2500, 1250}, 1, true, nullptr), 10);
  // The trim is subtracted once from each dimension, as the total for that direction: 2500 - 10
  // and 1250 - 10.
  EXPECT_EQ(sheet.UsableRect(), FormatRectangle(2490, 1240));
}

TEST(FormatsTest, ConsumeMovesAllQuantitiesOfAPiece) {
  OutFormat piece(GeneralFormat({10, 10}, 4, true, nullptr), 1, 6, true);
  GeneralFormat& as_general = piece;
  as_general.Consume(2);  // virtual: an output format lowers all three
  // The minimum goes 1 - 2 = -1 and is not stopped at zero. Stopping there would make the
  // give-back below end at 2 instead of 1.
  EXPECT_EQ(piece.MinQuantity, -1);
  EXPECT_EQ(piece.Quantity, 2);
  EXPECT_EQ(piece.MaxQuantity, 4);
  as_general.Consume(-2);
  EXPECT_EQ(piece.QuantityText(), "1-4-6");

  InFormat sheet(GeneralFormat({10, 10}, 4, true, nullptr), 0);
  sheet.Consume(5);
  EXPECT_EQ(sheet.Quantity, -1);
}

TEST(FormatsTest, QuantityText) {
  // Three equal quantities shorten to one number; otherwise the order is minimum, normal, maximum.
  EXPECT_EQ(OutFormat(GeneralFormat({1, 1}, 3, true, nullptr), 3, 3, true).QuantityText(), "3");
  EXPECT_EQ(OutFormat(GeneralFormat({1, 1}, 5, true, nullptr), 2, 8, true).QuantityText(), "2-5-8");
  EXPECT_EQ(OutFormat().QuantityText(), "0");
}

TEST(FormatsTest, Equality) {
  const GeneralFormat a({100, 50}, 1, true, nullptr);
  const GeneralFormat b({100, 50}, 7, false, nullptr);
  EXPECT_TRUE(a == b);  // quantities and flags are not compared
  EXPECT_FALSE(a == GeneralFormat({50, 100}, 1, true, nullptr));
  // Input formats compare their edge trim as well as their size.
  EXPECT_FALSE(InFormat(a, 0) == InFormat(a, 10));
  EXPECT_TRUE(InFormat(a, 10) == InFormat(b, 10));
}

// Values no real job has, but a damaged or hand-made file may hold: the arithmetic stays defined
// (checked by the undefined-behaviour sanitizer) and taking then giving back restores exactly.
TEST(FormatsTest, AbsurdValuesFromFilesStayDefined) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const InFormat sheet(GeneralFormat({1000, 2000}, 1, true, nullptr), kMin);
  // 1000 + 2^31 does not fit 32 bits, so each side stops at the largest value.
  EXPECT_EQ(sheet.UsableRect(), FormatRectangle(kMax, kMax));

  FormatRectangle right, bottom;
  // The exact remainder, kMin - kMax - kMax, lies far below the range and stops at kMin.
  FormatRectangle(kMin, kMin).Split({kMax, kMax}, right, bottom, true, kMax);
  EXPECT_EQ(right.Width, kMin);
  EXPECT_EQ(bottom.Height, kMin);

  OutFormat piece(GeneralFormat({1, 1}, kMin, true, nullptr), kMax, 0, true);
  // Quantities must not stop at the limit as sizes do: kMin - 5 held at kMin would come back as
  // kMin + 5. The step has to be reversible, even past the end of the range.
  piece.Consume(5);
  piece.Consume(-5);
  EXPECT_EQ(piece.Quantity, kMin);
  EXPECT_EQ(piece.MinQuantity, kMax);
}
