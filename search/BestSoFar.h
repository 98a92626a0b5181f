// BestSoFar: the results a run has kept so far, as its thread last published them, so that the
// generator window can show them while the run goes on. The run thread publishes a copy of its
// list whenever it has changed (the optimizer at most every kLivePublishInterval); the window polls
// Revision and reads a copy only when it has grown. Copies go both ways, under one mutex, so the
// run's own list is never touched from outside.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/ShortPaperDescription.h"
#include "engine/ShortSchemeDescription.h"

class BestSoFar {
 public:
  // What was published last, best first. Scheme runs fill Schemes, sheet runs Sheets.
  struct Results {
    // How many times results were published; 0 before the first time.
    std::uint64_t Revision = 0;
    std::vector<ShortSchemeDescription> Schemes;
    std::vector<ShortPaperDescription> Sheets;
  };

  // Replaces the published results and raises the revision by one. Safe from any thread.
  void Publish(std::vector<ShortSchemeDescription> schemes, std::vector<ShortPaperDescription> sheets);
  // The revision of the results published last; cheap, safe from any thread.
  std::uint64_t Revision() const { return revision_.load(std::memory_order_acquire); }
  // A copy of the results published last. Safe from any thread.
  Results Read() const;

 private:
  mutable std::mutex mutex_;
  Results results_;
  std::atomic<std::uint64_t> revision_{0};
};
