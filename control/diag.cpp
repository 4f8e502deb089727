#include "control/diag.h"

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

static std::atomic<int> g_terminationCount{0};
static TerminateHook g_hook = nullptr;
static std::atomic<CleanupRoutine> g_cleanups[kCleanupStepCount];
// The thread a bound clean-up belongs to; no thread for unbound ones.
static std::atomic<std::thread::id> g_cleanupThreads[kCleanupStepCount];
static int g_exitCode = 0;
static std::atomic<std::thread::id> g_terminatingThread;

int terminationCount() { return g_terminationCount.load(); }
void setTerminateHook(TerminateHook hook) { g_hook = hook; }

void registerCleanup(CleanupStep step, CleanupRoutine routine, bool boundToThread) {
  if (step < 0 || step >= kCleanupStepCount) return;
  g_cleanupThreads[step].store(boundToThread ? std::this_thread::get_id() : std::thread::id());
  g_cleanups[step].store(routine);
}

void printDiagnostic(const char* fmt, ...) {
  if (g_terminationCount != 0) return;
  FixedText<1024> text;
  text.addText("Marlog: ");
  va_list ap;
  va_start(ap, fmt);
  text.vadd(fmt, ap);
  va_end(ap);
  ssize_t rc = ::write(2, text.str(), text.len);
  (void)rc;
}

// Each clean-up is taken out of its slot before it runs, so that a clean-up
// that ends in terminate() is not run a second time.
static void runCleanups() {
  for (int step = 0; step < kCleanupStepCount; ++step) {
    CleanupRoutine routine = g_cleanups[step].exchange(nullptr);
    std::thread::id owner = g_cleanupThreads[step].load();
    if (routine && (owner == std::thread::id() || owner == std::this_thread::get_id())) routine(g_exitCode);
  }
}

void terminate(int code) {
  if (g_hook) g_hook(code);
  if (g_terminationCount.fetch_add(1) == 0) {
    g_exitCode = code;
    g_terminatingThread.store(std::this_thread::get_id());
  } else if (g_terminatingThread.load() != std::this_thread::get_id()) {
    // Another thread is ending the program; its code stands. A request that
    // fails because the device is closing lands here, e.g. on a signal.
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
  }
  runCleanups();
  std::fflush(stdout);
  std::exit(g_exitCode);
}
