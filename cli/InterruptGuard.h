// InterruptGuard: Ctrl+C during a long command (generate, optimize) asks the run to stop instead of
// ending the process, so that what was found is still reported and written. A second Ctrl+C ends
// the process the usual way. One guard at a time; the commands poll InterruptRequested.
#pragma once

class InterruptGuard {
 public:
  // Clears an earlier request and takes over SIGINT.
  InterruptGuard();
  // Gives SIGINT back to the handler it had before.
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

 private:
  void (*previous_)(int);
};

// Whether Ctrl+C was pressed since the guard was made.
bool InterruptRequested();
