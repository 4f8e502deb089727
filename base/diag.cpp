#include "base/diag.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "platform/syserror.h"
#include "base/safetext.h"

// Termination is process-wide: any thread (the signal thread included) may
// end the program, and the clean-ups run once for the whole process.
static std::atomic<int> g_terminationCount{0};  // terminations begun, from any thread
static TerminateHook g_hook = nullptr;  // program control's last word before exit
static std::atomic<CleanupRoutine> g_cleanups[kCleanupStepCount];  // what the open resources need at exit
// The thread a bound clean-up belongs to; no thread for unbound ones.
static std::atomic<std::thread::id> g_cleanupThreads[kCleanupStepCount];
static int g_exitCode = 0;  // the code the process ends with
static std::atomic<std::thread::id> g_terminatingThread;  // the thread that runs the clean-ups

int terminationCount() { return g_terminationCount.load(); }
void setTerminateHook(TerminateHook hook) { g_hook = hook; }

// The message before (offset aside) and how often it came again since.
namespace {
std::mutex g_diagMutex;  // one standard error, written from several threads
// One standard error per process, so one memory of its last message.
struct {
  FixedText<1024> text;
  unsigned long repeats = 0;
  bool hasOffset = false;
  uint64_t offset = 0;
} g_previous;
}  // namespace

static void writeText(const TextBuf& text) {
  ssize_t rc = ::write(2, text.str(), text.len);
  (void)rc;
}

static void flushRepeatsLocked() {
  if (g_previous.repeats == 0) return;
  FixedText<128> line;
  line.add("Marlog: last message repeated %lu times", g_previous.repeats);
  if (g_previous.hasOffset)
    line.add(", the last at byte offset %llu", static_cast<unsigned long long>(g_previous.offset));
  line.addChar('\n');
  writeText(line);
  g_previous.repeats = 0;
}

void flushRepeatedDiagnostics() {
  std::lock_guard<std::mutex> lock(g_diagMutex);
  flushRepeatsLocked();
}

void forgetDiagnostics() {
  std::lock_guard<std::mutex> lock(g_diagMutex);
  g_previous.text.clear();
  g_previous.repeats = 0;
}

// message is "Marlog: " and the formatted text; with an offset, that goes in
// before the final newline when it is written.
static void emit(const TextBuf& message, bool hasOffset, uint64_t offset) {
  std::lock_guard<std::mutex> lock(g_diagMutex);
  if (g_previous.text.len == message.len && std::memcmp(g_previous.text.str(), message.str(), message.len) == 0 &&
      g_previous.hasOffset == hasOffset) {
    ++g_previous.repeats;
    g_previous.offset = offset;
    return;
  }
  flushRepeatsLocked();
  g_previous.text.clear();
  g_previous.text.addBytes(message.str(), message.len);
  g_previous.hasOffset = hasOffset;
  g_previous.offset = offset;
  if (!hasOffset) {
    writeText(message);
    return;
  }
  FixedText<1100> text;
  size_t body = message.len;
  bool newline = body > 0 && message.str()[body - 1] == '\n';
  text.addBytes(message.str(), newline ? body - 1 : body);
  text.add(" at byte offset %llu", static_cast<unsigned long long>(offset));
  if (newline) text.addChar('\n');
  writeText(text);
}

void printFileError(const char* call, const char* name, int err) {
  SafeName shown(name);
  printDiagnostic("%s(%s) ==> %ld\n", call, shown.str(), static_cast<long>(systemErrorFromErrno(err)));
  printDiagnostic("%s: %s\n", shown.str(), std::strerror(err));
}

void registerCleanup(CleanupStep step, CleanupRoutine routine, bool boundToThread) {
  if (step < 0 || step >= kCleanupStepCount) return;
  g_cleanupThreads[step].store(boundToThread ? std::this_thread::get_id() : std::thread::id());
  g_cleanups[step].store(routine);
}

namespace {

__attribute__((format(printf, 3, 0)))
void composeAndEmit(bool atOffset, uint64_t offset, const char* fmt, va_list ap) {
  if (g_terminationCount != 0) return;
  FixedText<1024> text;
  text.addText("Marlog: ");
  text.vadd(fmt, ap);
  emit(text, atOffset, offset);
}

}  // namespace

void printDiagnostic(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  composeAndEmit(false, 0, fmt, ap);
  va_end(ap);
}

void printDiagnosticAt(uint64_t offset, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  composeAndEmit(true, offset, fmt, ap);
  va_end(ap);
}

// The errno of the first failed write to standard output, 0 while none: the
// process has one standard output, and its first failure is reported once.
static int g_outputErrno = 0;
static bool g_outputReported = false;  // that failure has been reported

static bool outputFailed() {
  if (g_outputErrno) return true;
  // A write that failed in an earlier flush left its errno: callers check
  // right after their flush, and calls that succeed leave errno alone.
  int err = std::ferror(stdout) ? errno : 0;
  if (!err) {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return false;
    err = errno;
  }
  g_outputErrno = err ? err : EIO;
  return true;
}

// The exit code once the output is known: a failure turns 0 into 1 (a
// closed pipe into kExitBrokenPipe, without a message).
static int outputExitCode(int code) {
  if (!outputFailed()) return code;
  if (g_outputErrno == EPIPE) return code == 0 ? kExitBrokenPipe : code;
  if (!g_outputReported) {
    g_outputReported = true;
    printDiagnostic("write error on standard output: %s\n", std::strerror(g_outputErrno));
  }
  return code == 0 ? 1 : code;
}

void endOnOutputError() {
  if (outputFailed()) terminate(0);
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
  if (g_terminationCount.load() == 0) {
    flushRepeatedDiagnostics();
    code = outputExitCode(code);
  }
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
