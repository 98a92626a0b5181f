/*
 * Checks the arithmetic behind typing quantities for stock sheets and pieces. The models hold
 * total and remaining figures, and the difference between the two is the share the main scheme
 * uses. An entry sets the remaining figure and moves the total by the same step, so this share is
 * kept. A separate rule puts a piece's minimum, quantity and maximum in order.
 */
#include <gtest/gtest.h>

#include "document/FormatEntry.h"

TEST(FormatEntryTest, TypedQuantityMovesTheTotalBySameStep) {
  InFormatModel model;
  model.TotalQuantity = 10;
  model.RemainingQuantity = 6;  // the main scheme uses 4
  // Remaining goes from 6 to 8, a step of 2, so the total goes from 10 to 12. The later entry of
  // -3 is a step of -11 and gives 12 - 11 = 1.
  EnterQuantity(model, 8);
  EXPECT_EQ(model.TotalQuantity, 12);
  EXPECT_EQ(model.RemainingQuantity, 8);
  EnterQuantity(model, -3);  // a negative figure is a legal entry
  EXPECT_EQ(model.TotalQuantity, 1);
  EXPECT_EQ(model.RemainingQuantity, -3);
}

TEST(FormatEntryTest, OrderingRule) {
  using F = OutFormatField;
  struct Case {
    const char* name;
    OutFormatFigures shown;  // after the user typed into field
    F field;
    bool expanded;
    OutFormatFigures expected;
  };
  // Figures stand as minimum, quantity, maximum. The typed one stays and the others move only as
  // far as needed: with 6 typed as minimum in {6, 5, 8}, the quantity rises to 6 and the maximum
  // stays 8. A collapsed panel gives all three the quantity.
  const Case cases[] = {
      {"minimum above both pulls quantity and maximum up", {10, 5, 8}, F::Minimum, true, {10, 10, 10}},
      {"minimum between keeps the others", {3, 5, 8}, F::Minimum, true, {3, 5, 8}},
      {"minimum above quantity only", {6, 5, 8}, F::Minimum, true, {6, 6, 8}},
      {"maximum below both pulls quantity and minimum down", {2, 5, 1}, F::Maximum, true, {1, 1, 1}},
      {"maximum below quantity only", {2, 5, 4}, F::Maximum, true, {2, 4, 4}},
      {"quantity below minimum lowers the minimum", {2, 1, 8}, F::Quantity, true, {1, 1, 8}},
      {"quantity above maximum raises the maximum", {2, 9, 8}, F::Quantity, true, {2, 9, 9}},
      {"width edit of an expanded panel changes nothing", {2, 5, 8}, F::Other, true, {2, 5, 8}},
      {"collapsed panel fixes the quantity", {2, 5, 8}, F::Quantity, false, {5, 5, 5}},
      {"collapsed panel, width committed", {1, 7, 1}, F::Other, false, {7, 7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OrderOutFormatFigures(c.shown, c.field, c.expanded), c.expected);
  }
}

TEST(FormatEntryTest, EnteredFiguresKeepTheMainSchemeShareInEveryTotal) {
  OutFormatModel model;
  model.TotalMinQuantity = 4;
  model.RemainingMinQuantity = 2;
  model.TotalQuantity = 7;
  model.RemainingQuantity = 5;
  model.TotalMaxQuantity = 10;
  model.RemainingMaxQuantity = 8;  // two pieces are placed
  // Each total is 2 above its remaining figure, so an entry of 10 gives totals of 12.
  EnterOutFormatFigures(model, {10, 10, 10});
  EXPECT_EQ(model.TotalMinQuantity, 12);
  EXPECT_EQ(model.TotalQuantity, 12);
  EXPECT_EQ(model.TotalMaxQuantity, 12);
  EXPECT_EQ(model.RemainingMinQuantity, 10);
  EXPECT_EQ(model.RemainingMaxQuantity, 10);
}

TEST(FormatEntryTest, FixingTheQuantityOnlyWhenTotalsDiffer) {
  OutFormatModel model;
  model.TotalMinQuantity = 2;
  model.TotalQuantity = 5;
  model.TotalMaxQuantity = 8;
  model.RemainingMinQuantity = 1;
  model.RemainingQuantity = 4;
  model.RemainingMaxQuantity = 7;
  // Minimum and maximum take the quantity's figures, total 5 and remaining 4, which keeps the
  // share of 1. The second call finds equal totals and returns false.
  EXPECT_TRUE(FixOutFormatQuantity(model));
  EXPECT_EQ(model.TotalMinQuantity, 5);
  EXPECT_EQ(model.TotalMaxQuantity, 5);
  EXPECT_EQ(model.RemainingMinQuantity, 4);
  EXPECT_EQ(model.RemainingMaxQuantity, 4);
  EXPECT_FALSE(FixOutFormatQuantity(model));
}
