// Arbitrary argument vectors into the command-line parser. The input is split
// at zero bytes into arguments, each a heap copy of its own size so that ASan
// sees any read past one. The device directory is an empty private one: the
// driver lookups of -wmp and -capi find nothing to open and end through
// terminate(), which here jumps back so that the fuzzer goes on.
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "base/diag.h"
#include "app/options.h"
#include "modes/settings.h"

static std::jmp_buf g_backToFuzzer;

[[noreturn]] static void jumpBack(int) { std::longjmp(g_backToFuzzer, 1); }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static char dir[] = "/tmp/marlog-cmdline-fuzz.XXXXXX";
  if (!::mkdtemp(dir)) std::abort();
  ::setenv("MARLOG_DEVICE_DIR", dir, 1);
  setTerminateHook(jumpBack);
  return 0;
}

constexpr int kMaxArgs = 64;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Plain C storage: the jump back skips destructors.
  char* args[kMaxArgs + 2];
  int argc = 0;
  args[argc++] = static_cast<char*>(std::calloc(1, 7));
  std::memcpy(args[0], "marlog", 7);
  size_t start = 0;
  for (size_t i = 0; i <= size && argc <= kMaxArgs; ++i) {
    if (i < size && data[i] != 0) continue;
    size_t n = i - start;
    char* a = static_cast<char*>(std::malloc(n + 1));
    if (n) std::memcpy(a, data + start, n);
    a[n] = 0;
    args[argc++] = a;
    start = i + 1;
  }
  args[argc] = nullptr;
  if (setjmp(g_backToFuzzer) == 0) {
    Settings s;
    ModeCounts counts;
    if (parseOptions(argc, args, s, counts) == ParseResult::kOk) {
      // The settings keep within their bounds.
      if (s.period < 100 || s.copyThreshold < 256 || s.copyThreshold > 0x400000 ||
          s.extraCopies > 7 || s.processorFilter < -1 || s.processorFilter > 7 ||
          s.timeStartHour > 23 || s.timeEndHour > 23 || s.timeStartMinute > 59 ||
          s.timeEndMinute > 59 || (s.debugMask != 0xFFFFFFFFu && (s.debugMask & 0x80000000u)))
        std::abort();
      if (s.wrapLimit != 0xFFFFFFFFu && (s.wrapLimit < 128 * 1024 || s.wrapLimit > 0x40000u * 1024))
        std::abort();
    }
  }
  for (int k = 0; k < argc; ++k) std::free(args[k]);
  return 0;
}
