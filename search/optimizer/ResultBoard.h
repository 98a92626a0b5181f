// ResultBoard: the best distinct plans that the workers of one optimizer run have found, shared by
// all of them. Plans are ranked by their score, and among equal scores by (worker, iteration), so
// that the board ends with the same plans whatever order the workers report in: a run with the same
// seed, thread count and iteration limit keeps the same results.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "search/optimizer/CutPlan.h"

class ResultBoard {
 public:
  struct Entry {
    CuttingPlan Plan;
    PlanScore Score;
    std::int32_t Worker = 0;
    std::int64_t Iteration = 0;
  };

  // REQUIRES: capacity >= 1.
  explicit ResultBoard(std::size_t capacity) : capacity_(capacity) {}

  // Keeps a copy of plan when it ranks among the best capacity distinct plans. A plan equal to a
  // kept one keeps only the better ranked of the two. Safe from any thread.
  void Offer(const CuttingPlan& plan, const PlanScore& score, std::int32_t worker, std::int64_t iteration);
  // The kept plans, best first. Safe from any thread.
  std::vector<Entry> Entries() const;
  // How many plans are kept, and the scores of the best and the worst of them (default scores when
  // none is kept). Safe from any thread.
  std::size_t Size() const;
  PlanScore Best() const;
  PlanScore Worst() const;
  // Grows by one whenever an Offer changes the kept plans; 0 before the first. Safe from any
  // thread.
  std::uint64_t Revision() const;

 private:
  static bool Precedes(const Entry& a, const PlanScore& score, std::int32_t worker, std::int64_t iteration);

  std::size_t capacity_;
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  std::uint64_t revision_ = 0;
};
