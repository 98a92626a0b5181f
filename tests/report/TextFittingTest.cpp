// Shortening texts to their room by whole words: what a piece of a drawing shows when it is too
// small for its size and label, measured here in characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/TextFitting.h"

namespace {

// Characters, not bytes: "…" counts as one.
std::int32_t Characters(const std::string& text) {
  std::int32_t count = 0;
  for (const char byte : text) {
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
  }
  return count;
}

TEST(TextFittingTest, WordsGoFromTheEndAndEachShortFormSaysSo) {
  EXPECT_EQ(ShortenedByWords("Left side panel"), (std::vector<std::string>{"Left side…", "Left…"}));
  // One word has no shorter form; a leading blank leaves nothing before it.
  EXPECT_TRUE(ShortenedByWords("Door").empty());
  EXPECT_TRUE(ShortenedByWords("").empty());
  EXPECT_TRUE(ShortenedByWords(" Door").empty());
  // Runs of blanks give each form once and belong to no word.
  EXPECT_EQ(ShortenedByWords("Top  shelf left"), (std::vector<std::string>{"Top  shelf…", "Top…"}));
}

TEST(TextFittingTest, APieceOnOneLineLosesLabelWordsThenTheLabelNeverPartOfTheSize) {
  struct Case {
    const char* name;
    const char* label;
    std::int32_t width;    // characters
    const char* expected;  // the line written; null when the text is left out
  };
  const Case cases[] = {
      {"room to spare", "Left side panel", 40, "320 X 564 Left side panel"},
      {"exactly the whole text", "Left side panel", 25, "320 X 564 Left side panel"},
      {"one word too many", "Left side panel", 24, "320 X 564 Left side…"},
      {"only the first word", "Left side panel", 19, "320 X 564 Left…"},
      // The fault this pins: "320 X 56" once stood on a piece of 320 X 564.
      {"not even one word", "Left side panel", 14, "320 X 564"},
      {"exactly the size", "Left side panel", 9, "320 X 564"},
      {"narrower than the size", "Left side panel", 8, nullptr},
      {"a one-word label does not fit", "Door", 13, "320 X 564"},
      {"no label", "", 9, "320 X 564"},
      {"no label, no room", "", 8, nullptr},
      {"no room at all", "Door", 0, nullptr},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const std::optional<PieceTextForm> form =
        FitPieceText("320 X 564", row.label,
                     [&row](const PieceTextForm& tried) { return Characters(tried.OneLine()) <= row.width; });
    if (row.expected == nullptr) {
      EXPECT_FALSE(form.has_value()) << form->OneLine();
    } else {
      ASSERT_TRUE(form.has_value());
      EXPECT_EQ(form->OneLine(), row.expected);
      EXPECT_EQ(form->Size, "320 X 564");
    }
  }
}

TEST(TextFittingTest, FormsRunFromTheWholeTextToTheSizeAlone) {
  EXPECT_EQ(
      PieceTextForms("600 X 400", "Wall door"),
      (std::vector<PieceTextForm>{{"600 X 400", "Wall door"}, {"600 X 400", "Wall…"}, {"600 X 400", ""}}));
  EXPECT_EQ(PieceTextForms("600 X 400", ""), (std::vector<PieceTextForm>{{"600 X 400", ""}}));
}

}  // namespace
