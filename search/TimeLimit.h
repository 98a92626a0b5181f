// TimeLimit: how long a search run may go on, and the deadline a run keeps to. The command-line
// tool turns the seconds a user typed into a limit with TimeLimitOfSeconds; the random search and
// the optimizer measure their limit from the moment their run starts, on the steady clock.
#pragma once

#include <chrono>
#include <optional>

// A run's time limit in the steady clock's ticks.
using TimeLimit = std::chrono::steady_clock::duration;

// The longest time limit a run takes, in seconds (about 31 years): far beyond any run, and well
// inside what the clock's ticks hold.
inline constexpr long double kMaxTimeLimitSeconds = 1e9L;

// The limit of a run that may go on for seconds; none when seconds is not above 0, is not finite or
// is above kMaxTimeLimitSeconds. Rounded to the nearest tick, but never below one tick, so that
// every positive limit bounds its run.
std::optional<TimeLimit> TimeLimitOfSeconds(long double seconds);

// The end of a run's time, measured from its construction; with no limit it never passes. Safe to
// read from any thread.
class Deadline {
 public:
  // Never passes.
  Deadline() = default;
  // Passes limit after now; none never passes. REQUIRES: limit above 0.
  explicit Deadline(std::optional<TimeLimit> limit);

  bool Passed() const;
  // The time until the deadline, at most at_most (at_most when there is no limit), 0 once passed.
  TimeLimit LeftAtMost(TimeLimit at_most) const;

 private:
  std::chrono::steady_clock::time_point start_{};
  std::optional<TimeLimit> limit_;
};
