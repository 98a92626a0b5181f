#include "search/BestSoFar.h"

#include <utility>

void BestSoFar::Publish(std::vector<ShortSchemeDescription> schemes,
                        std::vector<ShortPaperDescription> sheets) {
  std::lock_guard lock(mutex_);
  results_.Schemes = std::move(schemes);
  results_.Sheets = std::move(sheets);
  ++results_.Revision;
  // Stored after the copy: whoever sees the new revision finds at least these results.
  revision_.store(results_.Revision, std::memory_order_release);
}

BestSoFar::Results BestSoFar::Read() const {
  std::lock_guard lock(mutex_);
  return results_;
}
