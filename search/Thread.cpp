// Thread: starting, stopping and joining the wrapped std::thread.
#include "search/Thread.h"

#include <cerrno>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

Thread::~Thread() { TerminateAndWait(); }

void Thread::Resume() {
  if (started_) return;
  started_ = true;
  thread_ = std::thread(&Thread::Run, this);
}

void Thread::Terminate() { terminate_requested_.store(true, std::memory_order_release); }

void Thread::WaitFor() {
  std::lock_guard<std::mutex> lock(join_mutex_);
  if (!thread_.joinable() || thread_.get_id() == std::this_thread::get_id()) return;
  thread_.join();
}

void Thread::TerminateAndWait() {
  Terminate();
  WaitFor();
}

void Thread::Run() {
  try {
    Execute();
  } catch (...) {
    // An exception leaving a std::thread would end the program; keep it for the owner instead.
    failure_ = std::current_exception();
  }
}

bool Thread::LowerPriorityOneStep() {
#if defined(__linux__)
  // On Linux the nice value belongs to the thread (its kernel task), so the process's other
  // threads, the user interface among them, keep theirs. getpriority may answer -1 as a value,
  // so errno tells a failure apart.
  const id_t self = static_cast<id_t>(gettid());
  errno = 0;
  const int current = getpriority(PRIO_PROCESS, self);
  if (current == -1 && errno != 0) return false;
  return setpriority(PRIO_PROCESS, self, current + 1) == 0;
#else
  return false;
#endif
}
