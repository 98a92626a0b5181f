/*
 * Checks how the two format models hand out quantities, turn themselves into format objects and
 * load themselves back from such objects. ConsumeQuantity moves the remaining counts and leaves
 * the totals alone, and the flag of CreateFormat picks which of the two sets goes into the new
 * format. Input models stop at what is left, whereas output models may go below zero. Each test
 * builds its own models, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "document/FormatModel.h"

TEST(FormatModelTest, InputTakesOnlyWhatRemains) {
  InFormatModel input;
  input.TotalQuantity = input.RemainingQuantity = 3;
  EXPECT_EQ(input.ConsumeQuantity(5), 3);
  EXPECT_EQ(input.RemainingQuantity, 0);
  EXPECT_EQ(input.ConsumeQuantity(1), 0);
  // A negative amount gives sheets back: from 0 left, consuming -3 answers -3 and lifts the
  // remainder to 3.
  EXPECT_EQ(input.ConsumeQuantity(-3), -3);
  EXPECT_EQ(input.RemainingQuantity, 3);
  EXPECT_EQ(input.TotalQuantity, 3);

  // A negative quantity typed by the user gives nothing, and sheets given back come back whole.
  input.RemainingQuantity = -2;
  // The plain minimum of request and remainder would answer -2 here and move the remainder to 0;
  // the rule is to answer 0 and leave -2 standing.
  EXPECT_EQ(input.ConsumeQuantity(1), 0);
  EXPECT_EQ(input.ConsumeQuantity(0), 0);
  EXPECT_EQ(input.RemainingQuantity, -2);
  EXPECT_EQ(input.ConsumeQuantity(-1), -1);
  EXPECT_EQ(input.RemainingQuantity, -1);
}

TEST(FormatModelTest, OutputMayGoBelowZeroInAllThreeQuantities) {
  OutFormatModel output;
  output.TotalMinQuantity = output.RemainingMinQuantity = 1;
  output.TotalQuantity = output.RemainingQuantity = 3;
  output.TotalMaxQuantity = output.RemainingMaxQuantity = 6;
  // Nothing is capped for outputs: the full 5 comes off 1, 3 and 6, leaving -4, -2 and 1.
  EXPECT_EQ(output.ConsumeQuantity(5), 5);
  EXPECT_EQ(output.RemainingMinQuantity, -4);
  EXPECT_EQ(output.RemainingQuantity, -2);
  EXPECT_EQ(output.RemainingMaxQuantity, 1);
  EXPECT_EQ(output.ConsumeQuantity(-5), -5);
  EXPECT_EQ(output.RemainingMinQuantity, 1);
  EXPECT_EQ(output.RemainingQuantity, 3);
  EXPECT_EQ(output.RemainingMaxQuantity, 6);
}

TEST(FormatModelTest, CreateFormatWithTotalsOrRemaining) {
  OutFormatModel output;
  output.Rect = {300, 200};
  output.Selected = true;
  output.Rotatable = false;
  output.TotalMinQuantity = 2;
  output.TotalQuantity = 5;
  output.TotalMaxQuantity = 8;
  output.RemainingMinQuantity = output.RemainingQuantity = output.RemainingMaxQuantity = 2;
  // Brings the three remaining counts from 2 to 1, so they equal each other and differ from the
  // totals 2, 5 and 8.
  output.ConsumeQuantity(1);

  const auto totals = output.CreateFormat(true);
  const auto* full = dynamic_cast<const OutFormat*>(totals.get());
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->Rect, FormatRectangle(300, 200));
  EXPECT_EQ(full->Source, &output);
  EXPECT_TRUE(full->Selected);
  EXPECT_FALSE(full->Rotatable);
  EXPECT_EQ(full->QuantityText(), "2-5-8");

  const auto remaining = output.CreateFormat(false);
  // Equal minimum, normal and maximum quantities collapse into one number, so 1, 1 and 1 read "1"
  // and not "1-1-1".
  EXPECT_EQ(dynamic_cast<const OutFormat&>(*remaining).QuantityText(), "1");

  InFormatModel input;
  input.Rect = {2500, 1250};
  input.EdgeTrim = 10;
  input.TotalQuantity = 4;
  input.RemainingQuantity = 1;
  const auto sheet = input.CreateFormat(false);
  const auto* in = dynamic_cast<const InFormat*>(sheet.get());
  ASSERT_NE(in, nullptr);
  // The trim comes off each dimension once, not once per side: 2500 - 10 and 1250 - 10.
  EXPECT_EQ(in->UsableRect(), FormatRectangle(2490, 1240));
  EXPECT_EQ(in->Quantity, 1);
  EXPECT_EQ(in->Source, &input);
}

TEST(FormatModelTest, GoingAwayAnswersADefaultFormatWithoutSource) {
  OutFormatModel output;
  output.Rect = {300, 200};
  // From here on the 300 x 200 set above must not show through, and the format must not point back
  // at the model; its kind still matches.
  output.SetGoingAway();
  const auto format = output.CreateFormat(false);
  ASSERT_NE(dynamic_cast<const OutFormat*>(format.get()), nullptr);
  EXPECT_EQ(format->Source, nullptr);
  EXPECT_EQ(format->Rect, FormatRectangle());

  InFormatModel input;
  input.SetGoingAway();
  const auto sheet = input.CreateFormat(true);
  ASSERT_NE(dynamic_cast<const InFormat*>(sheet.get()), nullptr);
  EXPECT_EQ(sheet->Source, nullptr);
}

TEST(FormatModelTest, LoadFormatOnlyFromItsOwnKind) {
  const OutFormat piece(GeneralFormat({300, 200}, 5, true, nullptr), 2, 8, false);
  const InFormat sheet(GeneralFormat({2500, 1250}, 4, true, nullptr), 10);

  OutFormatModel output;
  output.LoadFormat(sheet);  // another kind: nothing is loaded
  EXPECT_EQ(output.Rect, FormatRectangle());
  // Shifts the remaining counts first, so the checks below show that LoadFormat overwrites them
  // with 5, 2 and 8 and does not add to them.
  output.ConsumeQuantity(3);
  output.LoadFormat(piece);
  EXPECT_EQ(output.Rect, FormatRectangle(300, 200));
  EXPECT_EQ(output.TotalQuantity, 5);
  EXPECT_EQ(output.RemainingQuantity, 5);
  EXPECT_EQ(output.TotalMinQuantity, 2);
  EXPECT_EQ(output.RemainingMinQuantity, 2);
  EXPECT_EQ(output.TotalMaxQuantity, 8);
  EXPECT_EQ(output.RemainingMaxQuantity, 8);
  EXPECT_FALSE(output.Rotatable);
  EXPECT_TRUE(output.Selected);

  InFormatModel input;
  input.LoadFormat(piece);
  EXPECT_EQ(input.Rect, FormatRectangle());
  input.LoadFormat(sheet);
  EXPECT_EQ(input.Rect, FormatRectangle(2500, 1250));
  EXPECT_EQ(input.EdgeTrim, 10);
  EXPECT_EQ(input.RemainingQuantity, 4);
}
