/*
 * Holds the best plans of a run in one list sorted best first: Offer finds the place of a new plan
 * with Precedes, and the readers return copies. Each call takes the same mutex for itself alone,
 * so two calls in a row may see different boards.
 */
#include "search/optimizer/ResultBoard.h"

#include <algorithm>

bool ResultBoard::Precedes(const Entry& a, const PlanScore& score, std::int32_t worker, std::int64_t iteration) {
  if (a.Score.BetterThan(score)) return true;
  if (score.BetterThan(a.Score)) return false;
  if (a.Worker != worker) return a.Worker < worker;
  return a.Iteration < iteration;
}

void ResultBoard::Offer(const CuttingPlan& plan, const PlanScore& score, std::int32_t worker,
                        std::int64_t iteration) {
  std::lock_guard lock(mutex_);
  // When the last entry of a full board ranks ahead, so do the others, a kept copy of this plan
  // included.
  if (entries_.size() == capacity_ && Precedes(entries_.back(), score, worker, iteration)) return;
  for (auto kept = entries_.begin(); kept != entries_.end(); ++kept) {
    if (kept->Score == score && kept->Plan == plan) {
      if (Precedes(*kept, score, worker, iteration)) return;
      // Erasing before the insert means the list outgrows capacity_ by one at most, so a single
      // pop_back is enough.
      entries_.erase(kept);
      break;
    }
  }
  const auto place = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& kept) {
    return !Precedes(kept, score, worker, iteration);
  });
  entries_.insert(place, Entry{plan, score, worker, iteration});
  if (entries_.size() > capacity_) entries_.pop_back();
  ++revision_;
}

std::uint64_t ResultBoard::Revision() const {
  std::lock_guard lock(mutex_);
  return revision_;
}

std::vector<ResultBoard::Entry> ResultBoard::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::size_t ResultBoard::Size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

PlanScore ResultBoard::Best() const {
  std::lock_guard lock(mutex_);
  return entries_.empty() ? PlanScore() : entries_.front().Score;
}

PlanScore ResultBoard::Worst() const {
  std::lock_guard lock(mutex_);
  return entries_.empty() ? PlanScore() : entries_.back().Score;
}
