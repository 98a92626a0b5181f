// Thread: our small wrapper around std::thread for work that runs beside the user interface.
//
// A Thread is created suspended; Resume starts Execute on a new thread. Stopping is cooperative:
// Terminate only raises a flag that Execute polls through Terminated. The scheme search
// (SchemeSearch) derives from it; the window that owns the search resumes, stops and destroys
// it on the user-interface thread.
#pragma once

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

class Thread {
 public:
  // Created suspended: nothing runs until Resume.
  Thread() = default;
  // Requests a stop and waits for the thread. A derived class whose Execute uses its own members
  // must do the same in its own destructor (TerminateAndWait), because those members are gone by
  // the time this destructor runs. Never destroy a Thread from its own thread.
  virtual ~Thread();

  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Starts Execute on a new thread. Only the first call starts it; later calls do nothing.
  // Call it from the thread that owns this object.
  void Resume();
  // Raises the terminate request, which Execute tests when it can. Safe from any thread; it does
  // not wait.
  void Terminate();
  // Whether Terminate has been called. Safe from any thread.
  bool Terminated() const { return terminate_requested_.load(std::memory_order_acquire); }
  // Waits until Execute has returned. Returns at once when the thread was never resumed, and when
  // called from the thread itself (which cannot wait for itself).
  void WaitFor();
  // Terminate, then WaitFor.
  void TerminateAndWait();

  // The exception that ended the work, null when none did: one that escaped Execute, or one that
  // Execute caught and kept with KeepFailure. Read it after WaitFor, or after whatever signal
  // Execute gives once it has kept the failure.
  std::exception_ptr Failure() const { return failure_; }

 protected:
  // The work of the thread. It should test Terminated often enough to stop soon after a request.
  virtual void Execute() = 0;

  // Lowers the calling thread's priority one step below normal: on Linux its nice value goes up
  // by one (a thread has its own nice value there). Call it from inside Execute. Answers false
  // when the system refused; the work then simply runs at the priority it has.
  static bool LowerPriorityOneStep();

  // Keeps an exception that Execute handled itself, for Failure. Call it only from Execute.
  void KeepFailure(std::exception_ptr failure) { failure_ = std::move(failure); }

 private:
  void Run();

  std::thread thread_;
  bool started_ = false;  // touched only by the owner's thread
  std::mutex join_mutex_;  // WaitFor may be called from the owner and from the destructor
  std::atomic<bool> terminate_requested_{false};
  std::exception_ptr failure_;  // written only by the thread
};
