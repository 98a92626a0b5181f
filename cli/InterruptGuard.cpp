/*
 * The SIGINT handler only sets a flag for the running command to poll.
 */
#include "cli/InterruptGuard.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) {
  interrupted = 1;
  std::signal(SIGINT, SIG_DFL);
}

}  // namespace

InterruptGuard::InterruptGuard() {
  // Cleared before the handler is installed, so a Ctrl+C arriving right afterwards is not lost.
  interrupted = 0;
  previous_ = std::signal(SIGINT, OnInterrupt);
}

InterruptGuard::~InterruptGuard() { std::signal(SIGINT, previous_); }

bool InterruptRequested() { return interrupted != 0; }
