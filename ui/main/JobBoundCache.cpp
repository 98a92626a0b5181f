/*
 * Works out the lower bound of one job at a time on a separate thread and brings it back to the
 * user-interface thread. Current either answers the kept bound or parks the job and restarts the
 * pause timer; the timeout launches the thread, whose queued call to Finished joins it and stores
 * the bound. Three keys tell which job the known, pending and running states belong to.
 */
#include "ui/main/JobBoundCache.h"

#include <utility>

// A cut width of 3 and one selected, rotatable 100 by 50 piece with demand 2 and maximum 5 give
// "3,100,50,1,1,2,5;". The semicolon keeps piece numbers from being read as stock numbers.
std::string JobBoundCache::KeyOf(const PackingInstance& job) {
  std::string key = std::to_string(job.CutWidth());
  for (const PieceType& piece : job.Pieces()) {
    for (const std::int64_t value : {std::int64_t{piece.Width}, std::int64_t{piece.Height},
                                     std::int64_t{piece.Rotatable}, std::int64_t{piece.Selected},
                                     std::int64_t{piece.Demand}, std::int64_t{piece.Maximum}})
      key += ',' + std::to_string(value);
  }
  key += ';';
  for (const StockType& stock : job.Stocks()) {
    for (const std::int64_t value : {std::int64_t{stock.UsableWidth}, std::int64_t{stock.UsableHeight},
                                     stock.SheetArea, std::int64_t{stock.Available},
                                     std::int64_t{stock.Selected}, std::int64_t{stock.Remnant}})
      key += ',' + std::to_string(value);
  }
  return key;
}

JobBoundCache::JobBoundCache(QObject* parent) : QObject(parent) {
  pause_.setSingleShot(true);
  pause_.setInterval(kPause);
  connect(&pause_, &QTimer::timeout, this, &JobBoundCache::StartPending);
}

JobBoundCache::~JobBoundCache() {
  if (cancel_) cancel_->store(true);
  if (running_.joinable()) running_.join();
}

std::optional<LowerBound> JobBoundCache::Current(const PackingInstance& job) {
  std::string key = KeyOf(job);
  if (known_ && key == known_key_) return known_;
  if (key != pending_key_ || !pending_) {
    pending_key_ = std::move(key);
    pending_ = job;
    // A computation of an older job would only be thrown away.
    if (cancel_ && running_key_ != pending_key_) cancel_->store(true);
  }
  pause_.start();
  return std::nullopt;
}

void JobBoundCache::StartPending() {
  // The thread stays joinable until Finished joins it, so no second one starts between its end and
  // its delivery.
  if (!pending_ || running_.joinable()) return;
  running_key_ = pending_key_;
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  running_ = std::thread([this, job = std::move(*pending_), key = running_key_, cancel = cancel_] {
    const LowerBound bound = LowerBoundOf(job, kTimeCap, cancel.get());
    // The window's thread takes it; the object waits for this thread before it goes.
    QMetaObject::invokeMethod(
        this, [this, key, bound, cancelled = cancel->load()] { Finished(key, bound, cancelled); },
        Qt::QueuedConnection);
  });
  pending_.reset();
}

void JobBoundCache::Finished(const std::string& key, const LowerBound& bound, bool cancelled) {
  running_.join();
  cancel_.reset();
  running_key_.clear();
  // A bound cut short by a newer job is dropped; one cut short by its time cap is kept.
  if (!cancelled) {
    known_key_ = key;
    known_ = bound;
    // The same job may have been asked for again while it ran; its bound is now known.
    if (pending_ && pending_key_ == key) pending_.reset();
  }
  if (pending_) {
    pause_.start();
  } else if (!cancelled) {
    emit Ready();
  }
}
