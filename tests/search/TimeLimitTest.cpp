// The time limit of a run: which numbers of seconds make a limit, and that every limit, however
// short, is one tick at least, while an unbounded deadline never passes.
#include "search/TimeLimit.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <thread>

TEST(TimeLimitTest, SecondsBecomeALimitOrAreRefused) {
  using std::chrono::nanoseconds;
  struct Case {
    const char* name;
    long double seconds;
    std::optional<nanoseconds> limit;  // none: refused
  };
  const Case cases[] = {
      {"one second", 1.0L, nanoseconds(1'000'000'000)},
      {"a tenth of a millisecond", 0.0004L, nanoseconds(400'000)},
      {"a millisecond", 0.001L, nanoseconds(1'000'000)},
      // Below one tick: used to read as no limit at all, and the run went on until killed.
      {"far below a tick", 1e-300L, nanoseconds(1)},
      {"the smallest positive number", std::numeric_limits<long double>::denorm_min(), nanoseconds(1)},
      {"to the nearest tick", 2.6e-9L, nanoseconds(3)},
      {"part of a tick is a tick", 0.4e-9L, nanoseconds(1)},
      {"the longest limit", 1e9L, nanoseconds(1'000'000'000'000'000'000)},
      {"beyond the longest limit", 1.000001e9L, std::nullopt},
      // Finite as a long double, but no clock holds it: used to run without a limit.
      {"1e4000", 1e4000L, std::nullopt},
      {"the largest number", std::numeric_limits<long double>::max(), std::nullopt},
      {"inf", std::numeric_limits<long double>::infinity(), std::nullopt},
      {"nan", std::numeric_limits<long double>::quiet_NaN(), std::nullopt},
      {"0", 0.0L, std::nullopt},
      {"-0", -0.0L, std::nullopt},
      {"-1", -1.0L, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<TimeLimit> limit = TimeLimitOfSeconds(c.seconds);
    ASSERT_EQ(limit.has_value(), c.limit.has_value());
    if (limit) {
      EXPECT_EQ(std::chrono::duration_cast<nanoseconds>(*limit), *c.limit);
    }
  }
}

TEST(TimeLimitTest, ADeadlinePassesOnlyWithALimit) {
  const Deadline never;
  const Deadline unlimited(std::nullopt);
  const Deadline tick(TimeLimit(1));
  const Deadline ages(std::chrono::hours(24 * 365));
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_FALSE(never.Passed());
  EXPECT_FALSE(unlimited.Passed());
  EXPECT_TRUE(tick.Passed());
  EXPECT_FALSE(ages.Passed());

  const TimeLimit nap = std::chrono::milliseconds(10);
  EXPECT_EQ(never.LeftAtMost(nap), nap);
  EXPECT_EQ(tick.LeftAtMost(nap), TimeLimit::zero());
  EXPECT_EQ(ages.LeftAtMost(nap), nap);
  // The longest limit measured from now neither overflows nor passes.
  const Deadline longest(*TimeLimitOfSeconds(kMaxTimeLimitSeconds));
  EXPECT_FALSE(longest.Passed());
  EXPECT_EQ(longest.LeftAtMost(nap), nap);
}
