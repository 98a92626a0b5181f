// Tests of the ranking of found results: order, ties, duplicates, the full list, the bounds and
// marks shown in the status bar, and the read-out after a run. The items are made by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SearchTestSupport.h"

namespace {

PlainSource input_sheet;
PlainSource piece_a;
PlainSource piece_b;

// A sheet of `count` stock sheets with one piece of `piece` (the cut records of a one-rest tree).
ShortPaperDescription Sheet(std::int32_t count, const PlainSource& piece = piece_a) {
  ShortPaperDescription sheet;
  sheet.Format = ReferenceTo(&input_sheet);
  sheet.Count = count;
  sheet.Cuts() = {OneCutDescription(ReferenceTo(&piece), false, true), OneCutDescription(), OneCutDescription()};
  return sheet;
}

// Distinct items are told apart by their sheet count; the value is the fill ratio.
SchemeSearch::FoundedItem SheetItem(std::int32_t count, long double value) {
  SchemeSearch::FoundedItem item;
  item.SheetDescription = Sheet(count);
  item.Value = value;
  return item;
}

SchemeSearch::FoundedItem SchemeItem(std::int32_t count, long double value, long double norm_shortfall = 0) {
  SchemeSearch::FoundedItem item;
  item.SchemeDescription.push_back(Sheet(count));
  item.Value = value;
  item.Result.NormShortfall = norm_shortfall;
  return item;
}

class FoundedItemsTest : public ::testing::Test {
 protected:
  void SetUpRanking(std::int32_t result_quantity, bool scheme_mode) {
    ranking.Setup({}, nullptr, nullptr, SchemeGenerationParams(), result_quantity, false, scheme_mode, InFormat());
  }
  void Offer(SchemeSearch::FoundedItem item) {
    ranking.AddFounded(std::move(item));
    ranking.UpdateBounds();
  }
  // The sheet counts of the kept items, best first.
  std::vector<std::int32_t> KeptCounts() const {
    std::vector<std::int32_t> counts;
    for (const auto& item : ranking.Items()) {
      counts.push_back(item.SchemeDescription.empty() ? item.SheetDescription.Count
                                                       : item.SchemeDescription.front().Count);
    }
    return counts;
  }

  RankingThread ranking;
};

TEST_F(FoundedItemsTest, EmptyListShowsWorstOneBestZeroAndNoMark) {
  for (bool scheme_mode : {true, false}) {
    SCOPED_TRACE(scheme_mode ? "scheme mode" : "sheet mode");
    RankingThread fresh;
    fresh.Setup({}, nullptr, nullptr, SchemeGenerationParams(), 3, false, scheme_mode, InFormat());
    EXPECT_EQ(fresh.WorstValue(), 1.0L);  // before any update too: the status bar may poll early
    EXPECT_EQ(fresh.BestValue(), 0.0L);
    fresh.UpdateBounds();
    EXPECT_EQ(fresh.WorstValue(), 1.0L);
    EXPECT_EQ(fresh.BestValue(), 0.0L);
    EXPECT_EQ(fresh.ShortfallMark(), 0);
    EXPECT_EQ(fresh.FoundCount(), 0);
  }
}

TEST_F(FoundedItemsTest, KeepsBestFirstAndTracksTheBounds) {
  SetUpRanking(4, false);
  Offer(SheetItem(1, 0.5L));
  Offer(SheetItem(2, 0.8L));
  Offer(SheetItem(3, 0.6L));
  EXPECT_EQ(KeptCounts(), (std::vector<std::int32_t>{2, 3, 1}));
  EXPECT_EQ(ranking.FoundCount(), 3);
  EXPECT_EQ(ranking.BestValue(), 0.8L);
  EXPECT_EQ(ranking.WorstValue(), 0.5L);
}

TEST_F(FoundedItemsTest, TiesPutTheNewerFirstAndAFullListDropsTheOlderWorst) {
  SetUpRanking(2, false);
  Offer(SheetItem(1, 0.5L));
  Offer(SheetItem(2, 0.7L));
  Offer(SheetItem(3, 0.5L));  // as good as the worst kept one: enters before it, the older one goes
  EXPECT_EQ(KeptCounts(), (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(ranking.FoundCount(), 2);

  Offer(SheetItem(4, 0.7L));  // ties with the best: the newer leads, the worst goes
  EXPECT_EQ(KeptCounts(), (std::vector<std::int32_t>{4, 2}));
  EXPECT_EQ(ranking.WorstValue(), 0.7L);

  Offer(SheetItem(5, 0.6L));  // worse than every kept item of a full list: it drops itself
  EXPECT_EQ(KeptCounts(), (std::vector<std::int32_t>{4, 2}));
  EXPECT_EQ(ranking.FoundCount(), 2);
}

// The window shows the published copy while the run goes on: it must follow every change of the
// list, in its order, and only a change.
TEST_F(FoundedItemsTest, LiveResultsFollowEveryChangeOfTheList) {
  for (bool scheme_mode : {true, false}) {
    SCOPED_TRACE(scheme_mode ? "scheme mode" : "sheet mode");
    RankingThread fresh;
    fresh.Setup({}, nullptr, nullptr, SchemeGenerationParams(), 2, false, scheme_mode, InFormat());
    const auto offer = [&](std::int32_t count, long double value) {
      fresh.AddFounded(scheme_mode ? SchemeItem(count, value) : SheetItem(count, value));
    };
    const auto published_counts = [&] {
      std::vector<std::int32_t> counts;
      const BestSoFar::Results results = fresh.LiveResults().Read();
      EXPECT_EQ(results.Revision, fresh.LiveResults().Revision());
      EXPECT_TRUE(scheme_mode ? results.Sheets.empty() : results.Schemes.empty());
      if (scheme_mode) {
        for (const ShortSchemeDescription& scheme : results.Schemes) counts.push_back(scheme.front().Count);
      } else {
        for (const ShortPaperDescription& sheet : results.Sheets) counts.push_back(sheet.Count);
      }
      return counts;
    };
    EXPECT_EQ(fresh.LiveResults().Revision(), 0u);
    offer(1, 0.5L);
    offer(2, 0.7L);
    EXPECT_EQ(published_counts(), (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(fresh.LiveResults().Revision(), 2u);
    offer(3, 0.4L);  // worse than a full list: nothing changes, nothing is published
    offer(2, 0.9L);  // a repeat
    EXPECT_EQ(fresh.LiveResults().Revision(), 2u);
    offer(4, 0.6L);  // pushes the worst out
    EXPECT_EQ(published_counts(), (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(fresh.LiveResults().Revision(), 3u);
  }
}

TEST_F(FoundedItemsTest, DuplicatesAreNeitherKeptNorCounted) {
  struct Case {
    const char* name;
    std::int32_t result_quantity;
    SchemeSearch::FoundedItem duplicate;
  };
  ShortPaperDescription rearranged = Sheet(1);  // same pieces, count and sheet; other cut orders
  rearranged.Cuts()[0].VerticalFirst = false;
  rearranged.Cuts()[0].Rotated = true;
  SchemeSearch::FoundedItem rearranged_item;
  rearranged_item.SheetDescription = rearranged;
  rearranged_item.Value = 0.95L;

  const Case cases[] = {
      // A better value does not make a repeat a new result.
      {"same sheet, better value", 3, SheetItem(1, 0.9L)},
      // Descriptions compare by content, not by the shape of the tree.
      {"same pieces rearranged", 3, rearranged_item},
      // In a full list a repeat must not push the worst item out.
      {"full list", 2, SheetItem(1, 0.9L)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RankingThread fresh;
    fresh.Setup({}, nullptr, nullptr, SchemeGenerationParams(), c.result_quantity, false, false, InFormat());
    fresh.AddFounded(SheetItem(1, 0.5L));
    fresh.AddFounded(SheetItem(2, 0.4L));
    fresh.AddFounded(c.duplicate);
    ASSERT_EQ(fresh.Items().size(), 2u);
    EXPECT_EQ(fresh.FoundCount(), 2);
    EXPECT_EQ(fresh.Items()[0].Value, 0.5L);
    EXPECT_EQ(fresh.Items()[1].SheetDescription.Count, 2);
  }
}

TEST_F(FoundedItemsTest, SchemesDifferingOnlyInSheetOrderAreDuplicates) {
  SetUpRanking(3, true);
  SchemeSearch::FoundedItem first;
  first.SchemeDescription.push_back(Sheet(1, piece_a));
  first.SchemeDescription.push_back(Sheet(2, piece_b));
  first.Value = 0.5L;
  SchemeSearch::FoundedItem reordered = first;
  std::swap(reordered.SchemeDescription[0], reordered.SchemeDescription[1]);
  reordered.Value = 0.6L;
  Offer(first);
  Offer(reordered);
  EXPECT_EQ(ranking.FoundCount(), 1);
  EXPECT_EQ(ranking.BestValue(), 0.5L);
}

TEST_F(FoundedItemsTest, SchemesWithTotalsPastThirtyTwoBitsAreToldApartExactly) {
  // A sheet of 751 records (375 pieces, 376 empty places) cut 6 353 501 times: its totals pass the
  // 32-bit range. A scheme with one sheet less is a new result, not a duplicate.
  SetUpRanking(3, true);
  auto large = [](std::int32_t count) {
    ShortPaperDescription sheet = Sheet(count);
    sheet.Cuts().assign(751, OneCutDescription());
    for (std::size_t i = 0; i < 375; ++i) sheet.Cuts()[2 * i] = OneCutDescription(ReferenceTo(&piece_a), false, true);
    SchemeSearch::FoundedItem item;
    item.SchemeDescription.push_back(sheet);
    item.Value = 0.5L;
    return item;
  };
  Offer(large(6353501));
  Offer(large(6353501));
  EXPECT_EQ(ranking.FoundCount(), 1);
  Offer(large(6353500));
  EXPECT_EQ(ranking.FoundCount(), 2);
}

TEST_F(FoundedItemsTest, ShortfallMarkLooksAtTheBestThenTheWorstItem) {
  struct Case {
    const char* name;
    bool scheme_mode;
    long double best_shortfall;
    long double worst_shortfall;
    std::int32_t mark;
  };
  const Case cases[] = {
      {"best leaves a shortfall", true, 100, 0, 2},
      {"only the worst leaves one", true, 0, 100, 1},
      {"neither leaves one", true, 0, 0, 0},
      // Sheet mode never marks, whatever the items carry.
      {"sheet mode", false, 100, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RankingThread fresh;
    fresh.Setup({}, nullptr, nullptr, SchemeGenerationParams(), 3, false, c.scheme_mode, InFormat());
    fresh.AddFounded(SchemeItem(1, 0.9L, c.best_shortfall));
    fresh.AddFounded(SchemeItem(2, 0.5L, 0));
    fresh.AddFounded(SchemeItem(3, 0.3L, c.worst_shortfall));
    fresh.UpdateBounds();
    EXPECT_EQ(fresh.ShortfallMark(), c.mark);
  }
}

TEST_F(FoundedItemsTest, ReadOutGivesTheItemsBestFirstThenEmptyDescriptions) {
  SetUpRanking(3, true);
  Offer(SchemeItem(1, 0.4L));
  Offer(SchemeItem(2, 0.9L));
  ranking.NextScheme();  // a read before ResetReading must not shift the read-out
  ranking.ResetReading();
  EXPECT_EQ(ranking.NextScheme().front().Count, 2);
  EXPECT_EQ(ranking.NextScheme().front().Count, 1);
  EXPECT_TRUE(ranking.NextScheme().empty());
  ranking.ResetReading();
  EXPECT_TRUE(ranking.NextSheet().Cuts().empty());  // scheme mode keeps no sheets
}

}  // namespace
