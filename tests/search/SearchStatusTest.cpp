// The optimizer's progress texts: the time taken of the time allowed, the best plan's off-cuts
// with the mark of uncut pieces, and the sheets it cuts; nothing before a plan is found.
#include "search/SearchStatus.h"

#include <gtest/gtest.h>

#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"

namespace {

TEST(SearchStatusTest, OptimizerProgressTexts) {
  struct Case {
    std::int32_t found;
    long double best;
    std::int32_t shortfall_mark;
    std::int64_t sheets;
    std::string offcuts;
    std::string sheet_text;
  };
  const std::string percent = OffcutsPercentText(0.75L);
  const Case cases[] = {
      {0, 0, 0, 0, "", ""},
      {2, 0.75L, 0, 12, "Off-cuts: " + percent + "%", "Sheets used: 12"},
      // Only the best plan's own shortfall is marked; a worse kept plan's is not its concern.
      {2, 0.75L, 1, 3, "Off-cuts: " + percent + "%", "Sheets used: 3"},
      {1, 0.75L, 2, 3, "Off-cuts: *" + percent + "%", "Sheets used: 3"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.found * 10 + test.shortfall_mark);
    EXPECT_EQ(BestOffcutsText(test.found, test.best, test.shortfall_mark), test.offcuts);
    EXPECT_EQ(SheetCountText(test.found, test.sheets), test.sheet_text);
  }
  EXPECT_EQ(ElapsedText(3, 10), "Time: 3 / 10 s");
}

class SearchStatusLanguageTest : public ::testing::Test {
 protected:
  ~SearchStatusLanguageTest() override { Languages().SetLanguage(saved_); }
  std::string saved_ = Languages().CurrentLanguage();
};

TEST_F(SearchStatusLanguageTest, OptimizerProgressTextsAreTranslated) {
  Languages().SetLanguage("Russian");
  EXPECT_EQ(ElapsedText(0, 600), "Время: 0 / 600 с");
  EXPECT_EQ(SheetCountText(1, 4), "Использовано листов: 4");
}

}  // namespace
