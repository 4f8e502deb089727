// Termination: registered clean-ups run once, in step order, and the first
// code is the exit code however termination is reached again.
#include "base/diag.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unistd.h>

namespace {

void say(const char* text) {
  ssize_t rc = ::write(2, text, std::char_traits<char>::length(text));
  (void)rc;
}

// Registers the five steps in the reverse of their order.
void registerAllReversed() {
  registerCleanup(kCleanupStopEvent, [](int) { say("stop;"); });
  registerCleanup(kCleanupBlocks, [](int) { say("blocks;"); });
  registerCleanup(kCleanupConsole, [](int code) { say(code == 15 ? "console15;" : "console?;"); });
  registerCleanup(kCleanupRawFile, [](int) { say("raw;"); });
  registerCleanup(kCleanupDevice, [](int) { say("device;"); });
}

}  // namespace

using TerminationDeathTest = ::testing::Test;

TEST_F(TerminationDeathTest, CleanupsRunInStepOrderWithTheCode) {
  EXPECT_EXIT(
      {
        registerAllReversed();
        terminate(15);
      },
      ::testing::ExitedWithCode(15), "^device;raw;console15;blocks;stop;$");
}

TEST_F(TerminationDeathTest, ACleanupEndingInTerminateKeepsTheFirstCodeAndTheRest) {
  EXPECT_EXIT(
      {
        registerAllReversed();
        // The device's close fails because the program is ending.
        registerCleanup(kCleanupDevice, [](int) {
          say("device fails;");
          terminate(1);
        });
        terminate(2);
      },
      ::testing::ExitedWithCode(2), "^device fails;raw;console\\?;blocks;stop;$");
}

TEST_F(TerminationDeathTest, AnotherThreadsTerminateWaitsForTheFirst) {
  EXPECT_EXIT(
      {
        registerAllReversed();
        // While the signal's clean-up runs, a failing request on another
        // thread reaches termination with its own code.
        registerCleanup(kCleanupDevice, [](int) {
          std::thread([] { terminate(1); }).detach();
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          say("device;");
        });
        terminate(15);
      },
      ::testing::ExitedWithCode(15), "^device;raw;console15;blocks;stop;$");
}

TEST_F(TerminationDeathTest, ThreadBoundCleanupIsLeftToTheProcessEndOnAnotherThread) {
  EXPECT_EXIT(
      {
        registerAllReversed();
        registerCleanup(kCleanupBlocks, [](int) { say("blocks;"); }, true);
        std::thread([] { terminate(15); }).join();
      },
      ::testing::ExitedWithCode(15), "^device;raw;console15;stop;$");
}

TEST_F(TerminationDeathTest, ThreadBoundCleanupRunsOnItsOwnThread) {
  EXPECT_EXIT(
      {
        registerAllReversed();
        registerCleanup(kCleanupBlocks, [](int) { say("blocks;"); }, true);
        terminate(0);
      },
      ::testing::ExitedWithCode(0), "^device;raw;console\\?;blocks;stop;$");
}
