// FormatContainer: collecting and picking candidates, the area total, the shortest side.
#include <gtest/gtest.h>

#include <limits>

#include "engine/FormatContainer.h"
#include "EngineTestSupport.h"

namespace {

// Accepts formats with quantity above a bound and counts its visits.
class QuantityAbove : public FormatContainer::ClassFunction {
 public:
  explicit QuantityAbove(std::int32_t bound) : bound_(bound) {}
  bool Accepts(const GeneralFormat& format) override {
    // Counted before the comparison, so refused formats count as visits too; the AnyOf checks
    // below rely on that.
    ++visits;
    return format.Quantity > bound_;
  }
  std::int32_t visits = 0;

 private:
  std::int32_t bound_;
};

TEST(FormatContainerTest, PicksAmongTheAcceptedFormatsInVectorOrder) {
  FormatSet set;
  set.AddOut(MakeOut(30, 40, 1));
  OutFormat* second = set.AddOut(MakeOut(50, 20, 5));
  set.AddOut(MakeOut(60, 70, 0));
  OutFormat* fourth = set.AddOut(MakeOut(25, 90, 9));
  FormatContainer container(set.outputs);

  QuantityAbove some(1);
  // Quantities 5 and 9 pass the bound of 1, so both draws are Next(2): the 1 picks the later
  // candidate, the 0 the earlier. PickCollected takes no predicate and reuses what RandomPick
  // collected, so it must come second.
  ScriptedRandom random({1, 0});
  EXPECT_EQ(container.RandomPick(random, some), fourth);
  EXPECT_EQ(container.CandidateCount(), 2);
  EXPECT_EQ(container.PickCollected(random), second);
  EXPECT_EQ(random.requests, (std::vector<std::int32_t>{2, 2}));

  QuantityAbove first_hit(0);
  EXPECT_TRUE(container.AnyOf(first_hit));
  EXPECT_EQ(first_hit.visits, 1);  // stops at the first accepted format
  QuantityAbove none(100);
  EXPECT_FALSE(container.AnyOf(none));
  EXPECT_EQ(none.visits, 4);

  // Each area is weighted by its quantity, so 60 x 70 with quantity 0 adds nothing; the sum is
  // 26450.
  EXPECT_EQ(container.TotalArea(), 1200.0L + 5000 + 0 + 9 * 2250);
  EXPECT_EQ(container.SmallestSide(), 20);
  // With no formats the minimum keeps its largest possible start value.
  EXPECT_EQ(FormatContainer(FormatVector()).SmallestSide(), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
