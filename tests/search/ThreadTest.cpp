// Tests of the thread wrapper: suspended start, cooperative stop, the lowered priority and
// exceptions that escape the work.
#include "search/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// Counts how often Execute ran; optionally loops until a stop is requested.
class CountingThread : public Thread {
 public:
  explicit CountingThread(bool loop_until_terminated = false) : loop_(loop_until_terminated) {}
  ~CountingThread() override { TerminateAndWait(); }

  std::atomic<int> runs{0};
  std::atomic<bool> saw_terminate{false};

 protected:
  void Execute() override {
    runs.fetch_add(1);
    while (loop_ && !Terminated()) std::this_thread::yield();
    saw_terminate = Terminated();
  }

 private:
  bool loop_;
};

TEST(ThreadTest, NothingRunsBeforeResumeAndDestroyingAnUnstartedThreadIsSafe) {
  CountingThread thread;
  thread.WaitFor();  // never resumed: must not block
  EXPECT_EQ(thread.runs.load(), 0);
  // The destructor of a thread that never started must not block either.
}

TEST(ThreadTest, ResumeRunsExecuteOnceEvenWhenCalledTwice) {
  CountingThread thread;
  thread.Resume();
  thread.Resume();
  thread.WaitFor();
  thread.Resume();  // after the end: still no second run
  thread.WaitFor();
  EXPECT_EQ(thread.runs.load(), 1);
  EXPECT_FALSE(thread.saw_terminate.load());
  EXPECT_EQ(thread.Failure(), nullptr);
}

TEST(ThreadTest, TerminateEndsACooperativeLoop) {
  CountingThread thread(/*loop_until_terminated=*/true);
  thread.Resume();
  thread.TerminateAndWait();  // would hang if the request were not seen
  EXPECT_TRUE(thread.Terminated());
  EXPECT_TRUE(thread.saw_terminate.load());
}

TEST(ThreadTest, DestructionStopsAndJoinsARunningThread) {
  auto thread = std::make_unique<CountingThread>(/*loop_until_terminated=*/true);
  thread->Resume();
  thread.reset();  // must neither hang nor leave a joinable std::thread behind
  SUCCEED();
}

class ThrowingThread : public Thread {
 protected:
  void Execute() override { throw std::runtime_error("engine fault"); }
};

TEST(ThreadTest, AnExceptionLeavingExecuteIsKeptNotFatal) {
  ThrowingThread thread;
  thread.Resume();
  thread.WaitFor();
  ASSERT_NE(thread.Failure(), nullptr);
  try {
    std::rethrow_exception(thread.Failure());
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "engine fault");
  }
}

#if defined(__linux__)
int NiceOfThisThread() {
  errno = 0;
  return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
}

class PriorityThread : public Thread {
 public:
  ~PriorityThread() override { TerminateAndWait(); }
  int before = 0;
  int after = 0;
  bool lowered = false;

 protected:
  void Execute() override {
    before = NiceOfThisThread();
    lowered = LowerPriorityOneStep();
    after = NiceOfThisThread();
  }
};

TEST(ThreadTest, LowerPriorityRaisesTheNiceValueOfThatThreadOnly) {
  const int owner_nice = NiceOfThisThread();
  PriorityThread thread;
  thread.Resume();
  thread.WaitFor();
  ASSERT_TRUE(thread.lowered);
  EXPECT_EQ(thread.before, owner_nice);  // a new thread starts with its creator's nice value
  if (thread.before < 19) {  // 19 is the ceiling; there it stays
    EXPECT_EQ(thread.after, thread.before + 1);
  }
  EXPECT_EQ(NiceOfThisThread(), owner_nice);  // the user interface keeps its priority
}
#endif

}  // namespace
