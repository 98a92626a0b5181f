#include "search/TimeLimit.h"

#include <algorithm>
#include <cassert>
#include <cmath>

std::optional<TimeLimit> TimeLimitOfSeconds(long double seconds) {
  // Also refuses nan, which fails every comparison.
  if (!(seconds > 0 && seconds <= kMaxTimeLimitSeconds)) return std::nullopt;
  using Period = TimeLimit::period;
  const long double ticks = std::round(seconds * Period::den / Period::num);
  return TimeLimit(std::max<TimeLimit::rep>(1, static_cast<TimeLimit::rep>(ticks)));
}

Deadline::Deadline(std::optional<TimeLimit> limit) : start_(std::chrono::steady_clock::now()), limit_(limit) {
  assert(!limit || limit->count() > 0);
}

bool Deadline::Passed() const {
  // The time gone is compared, never start + limit, which could pass the clock's end.
  return limit_ && std::chrono::steady_clock::now() - start_ >= *limit_;
}

TimeLimit Deadline::LeftAtMost(TimeLimit at_most) const {
  if (!limit_) return at_most;
  const TimeLimit gone = std::chrono::steady_clock::now() - start_;
  if (gone >= *limit_) return TimeLimit::zero();
  return std::min(at_most, *limit_ - gone);
}
