// Arbitrary argument vectors into the command-line parser. The input is split
// at zero bytes into arguments, each a heap copy of its own size so that ASan
// sees any read past one. The parser opens nothing and never ends the
// program: the driver lookups of -wmp and -capi are only listed for the run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/options.h"
#include "modes/settings.h"

constexpr int kMaxArgs = 64;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
  {
    CommandLine line;
    const Settings& s = line.settings;
    if (parseOptions(argc, args, line) == ParseResult::kOk) {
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
