// JobBoundCache: the proven lower bound of the main window's job (report/LowerBoundText.h,
// WholeJobOf), worked out on a thread of its own so that the user-interface thread never waits for
// it. Current answers the bound only while the job is the one it was worked out for; for any other
// job it answers none and works that job's bound out, after a short pause (a burst of edits starts
// one computation). One computation runs at a time: a newer job stops the running one, which then
// gives way. Ready is emitted on the user-interface thread when a bound comes in.
#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "search/optimizer/LowerBound.h"
#include "search/optimizer/PackingInstance.h"

class JobBoundCache : public QObject {
  Q_OBJECT

 public:
  // How long the relaxation of one job may run.
  static constexpr std::chrono::milliseconds kTimeCap{2000};
  // The quiet time after the last new job before its computation starts.
  static constexpr std::chrono::milliseconds kPause{300};

  explicit JobBoundCache(QObject* parent = nullptr);
  // Stops a running computation and waits for it.
  ~JobBoundCache() override;

  // Everything of job its bound depends on, as text: two jobs with the same key have one bound.
  static std::string KeyOf(const PackingInstance& job);

  // The bound of job when it is known; otherwise none, and job's bound is worked out.
  std::optional<LowerBound> Current(const PackingInstance& job);

 signals:
  void Ready();

 private:
  // Starts the pending job unless a computation runs (it starts when that one ends).
  void StartPending();
  // On this thread: a computation of key has ended with bound (cut short when cancelled).
  void Finished(const std::string& key, const LowerBound& bound, bool cancelled);

  QTimer pause_;
  std::string known_key_;
  std::optional<LowerBound> known_;
  std::string pending_key_;
  std::optional<PackingInstance> pending_;
  std::string running_key_;
  std::shared_ptr<std::atomic<bool>> cancel_;
  std::thread running_;
};
