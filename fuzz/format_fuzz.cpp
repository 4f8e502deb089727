// The own formatter held against vsnprintf: the input builds a format of
// literal text and up to four conversions (d i u x X o c s % with flags,
// width, precision, '*' and length modifiers) and the arguments for it; both
// compose it, whole and cut at a size taken from the input, and must return
// the same length and store the same bytes.
//
// The formatter reads `long` as the platform's long, as the C library does,
// so the texts are compared as they are, whatever the width of long.
//
// Arguments travel as twelve 64-bit slots. On the LP64 ABIs this target runs
// on, every integer and pointer argument takes one such slot, and both sides
// read each slot with the same type, so an int, a long or a string pointer
// read from a slot is the same value for both.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "base/format.h"

namespace {

constexpr size_t kSlots = 12;
constexpr size_t kConversions = 4;

using Slot = long long;
static_assert(sizeof(Slot) == sizeof(void*) && sizeof(Slot) == sizeof(long), "LP64 only");

int viaFormatter(char* out, size_t size, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = formatText(out, size, fmt, ap);
  va_end(ap);
  return n;
}

int viaLibrary(char* out, size_t size, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = std::vsnprintf(out, size, fmt, ap);
  va_end(ap);
  return n;
}

#define MARLOG_SLOTS(a) a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11]

// A value for an integer conversion: small, at an edge, or any.
Slot integerValue(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return in.ConsumeIntegralInRange<Slot>(-300, 300);
    case 1: {
      constexpr Slot kEdges[] = {0, -1, 127, -128, 255, 32767, -32768, 65535, INT32_MAX, INT32_MIN,
                                 UINT32_MAX, INT64_MAX, INT64_MIN};
      return kEdges[in.ConsumeIntegralInRange<size_t>(0, std::size(kEdges) - 1)];
    }
    default: return in.ConsumeIntegral<Slot>();
  }
}

// A width or precision written as digits: mostly small, sometimes past
// the limit above which the formatter hands the format on.
std::string fieldDigits(FuzzedDataProvider& in) {
  if (in.ConsumeIntegralInRange(0, 1023) == 0) return "1048577";
  return std::to_string(in.ConsumeIntegralInRange(0, 40));
}

struct Built {
  std::string format;
  Slot slots[kSlots] = {};
  std::vector<std::string> strings;  // kept alive for the %s slots
};

void build(FuzzedDataProvider& in, Built& b) {
  b.strings.reserve(kConversions);
  size_t used = 0;
  const size_t conversions = in.ConsumeIntegralInRange<size_t>(0, kConversions);
  for (size_t k = 0; k < conversions; ++k) {
    // Literal text before the conversion, without '%' or a zero.
    std::string literal = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<size_t>(0, 6));
    for (char& c : literal)
      if (c == '%' || c == 0) c = '_';
    b.format += literal;
    b.format += '%';
    static constexpr char kConversionChars[] = "diuxXocs%";
    const char conv = kConversionChars[in.ConsumeIntegralInRange<size_t>(0, 8)];
    if (conv == '%') {
      b.format += '%';
      continue;
    }
    static constexpr char kFlags[] = "-+ #0";
    const unsigned flags = in.ConsumeIntegralInRange(0u, 31u);
    for (unsigned f = 0; f < 5; ++f)
      if (flags & (1u << f)) b.format += kFlags[f];
    switch (in.ConsumeIntegralInRange(0, 2)) {
      case 1: b.format += fieldDigits(in); break;
      case 2:
        b.format += '*';
        b.slots[used++] = in.ConsumeIntegralInRange<int>(-50, 50);
        break;
      default: break;
    }
    switch (in.ConsumeIntegralInRange(0, 3)) {
      case 1: b.format += '.'; break;
      case 2: b.format += '.' + fieldDigits(in); break;
      case 3:
        b.format += ".*";
        b.slots[used++] = in.ConsumeIntegralInRange<int>(-5, 50);
        break;
      default: break;
    }
    // Lengths on %c and %s would ask for wide characters: left out.
    if (conv != 'c' && conv != 's') {
      static constexpr const char* kLengths[] = {"", "hh", "h", "l", "ll", "z", "j", "t"};
      b.format += kLengths[in.ConsumeIntegralInRange<size_t>(0, 7)];
    }
    b.format += conv;
    if (conv == 's') {
      if (in.ConsumeIntegralInRange(0, 15) == 0) {
        b.slots[used++] = 0;  // a null string
      } else {
        b.strings.push_back(in.ConsumeRandomLengthString(24));
        b.slots[used++] = reinterpret_cast<Slot>(b.strings.back().c_str());
      }
    } else {
      b.slots[used++] = integerValue(in);
    }
  }
  std::string tail = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<size_t>(0, 6));
  for (char& c : tail)
    if (c == '%' || c == 0) c = '_';
  b.format += tail;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  Built b;
  build(in, b);
  const char* fmt = b.format.c_str();

  const int want = viaLibrary(nullptr, 0, fmt, MARLOG_SLOTS(b.slots));
  const int got = viaFormatter(nullptr, 0, fmt, MARLOG_SLOTS(b.slots));
  if (want != got) {
    std::fprintf(stderr, "format \"%s\": length %d, the C library %d\n", fmt, got, want);
    std::abort();
  }
  if (want < 0) return 0;
  // Whole, and cut at a size from the input; the bytes past the stored
  // text must stay as they were.
  const size_t whole = static_cast<size_t>(want) + 1;
  const size_t sizes[2] = {whole, in.ConsumeIntegralInRange<size_t>(0, whole)};
  for (size_t n : sizes) {
    std::vector<char> a(whole + 8, '#'), c(whole + 8, '#');
    viaLibrary(a.data(), n, fmt, MARLOG_SLOTS(b.slots));
    viaFormatter(c.data(), n, fmt, MARLOG_SLOTS(b.slots));
    if (std::memcmp(a.data(), c.data(), a.size()) != 0) {
      std::fprintf(stderr, "format \"%s\" into %zu bytes: texts differ\n", fmt, n);
      std::abort();
    }
  }
  return 0;
}
