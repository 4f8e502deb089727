// The formatter must write exactly what vsnprintf writes, for every size of
// storage, including the conversions it hands on.
#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/format.h"
#include "base/digits.h"
#include "base/textbuf.h"

namespace {

// Compares formatText with vsnprintf for storage of 0 to the full length
// plus two; guard bytes after the storage must stay untouched.
void expectSameAsLibc(const char* fmt, ...) MARLOG_PRINTF(1, 2);
void expectSameAsLibc(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  va_list probe;
  va_copy(probe, ap);
  int full = std::vsnprintf(nullptr, 0, fmt, probe);
  va_end(probe);
  ASSERT_GE(full, 0) << fmt;
  for (size_t size = 0; size <= static_cast<size_t>(full) + 2; ++size) {
    char want[256], got[256];
    ASSERT_LT(size + 8, sizeof want);
    std::memset(want, '#', sizeof want);
    std::memset(got, '#', sizeof got);
    va_list a, b;
    va_copy(a, ap);
    va_copy(b, ap);
    int wantN = std::vsnprintf(want, size, fmt, a);
    int gotN = formatText(got, size, fmt, b);
    va_end(a);
    va_end(b);
    EXPECT_EQ(gotN, wantN) << "format \"" << fmt << "\" size " << size;
    EXPECT_EQ(std::string(got, sizeof got), std::string(want, sizeof want))
        << "format \"" << fmt << "\" size " << size;
  }
  va_end(ap);
}

TEST(FormatText, IntegersAsLibc) {
  expectSameAsLibc("%d %d %d %d", 0, 7, -7, INT_MIN);
  expectSameAsLibc("%i|%5d|%-5d|%05d|%+d|% d|%+05d|% 05d", 42, 42, 42, -42, 42, 42, -42, 42);
  expectSameAsLibc("%u %u %u", 0u, 4294967295u, 100u);
  expectSameAsLibc("%x %X %08X %02x %04x %#x %#X %#x", 0xABCDu, 0xABCDu, 0xBEEFu, 5u, 0x12345u, 255u,
                   255u, 0u);
  expectSameAsLibc("%o %#o %#o %#.3o %#5o", 8u, 8u, 0u, 8u, 0u);
  expectSameAsLibc("%.3d %.3d %2.2x %.0d|%.0x|%5.0d|%#.0o|%-8.3d", 7, -7, 3u, 0, 0u, 0, 0u, 5);
  // A zero flag with a precision is ignored (the compiler says so too).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
  expectSameAsLibc("%08.3d|%-05d", 5, 5);
#pragma GCC diagnostic pop
  expectSameAsLibc("%ld %ld %lu %lx %08lx %08lX %2ld %03ld %04ld", LONG_MIN, -1L, ULONG_MAX, 0xFFFFFFFFul,
                   0x1234ul, 0xABCul, 5L, -5L, 12345L);
  expectSameAsLibc("%lld %llu %010llu %llx", LLONG_MIN, ULLONG_MAX, 12345ull, 0xFEDCBA9876543210ull);
  // Values wider than the length modifier are cut to it, as printf does.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
  expectSameAsLibc("%hhd %hhu %hhx %hd %hu %hx", 200, 300, 0x1FF, 40000, 70000, 0x12345);
#pragma GCC diagnostic pop
  expectSameAsLibc("%zu %zd %jd %ju %td", static_cast<size_t>(12345), static_cast<ssize_t>(-3),
                   static_cast<intmax_t>(-9), static_cast<uintmax_t>(9), static_cast<ptrdiff_t>(-1));
  expectSameAsLibc("%0*d|%0*x|%0*X|%*d|%-*d|%.*d|%.*d", 4, 7, 6, 0xABu, 2, 0xFu, -6, 3, 4, 3, 5, 2,
                   -1, 2);
  // Two-digit hex of a byte has its own path; wider values take the general one.
  expectSameAsLibc("%02x|%02X|%2.2x|%2.2X|%02x%02X", 0u, 0xABu, 0xFu, 0xFFu, 0x7u, 0xC0u);
  expectSameAsLibc("%02x|%02X|%2.2x|%2.2X|%02xz", 0x100u, 0x1234u, 0xABCDu, 0xFFFFFFFFu, 0x12345u);
  expectSameAsLibc("%02d|%2.3x|%2.2o|%-2.2x|%12.2x", 5, 0xAu, 8u, 0xBu, 0xCu);
}

TEST(FormatText, CharactersAndStringsAsLibc) {
  const char unterminated[3] = {'a', 'b', 'c'};
  expectSameAsLibc("%c%c%5c%-3c|", 'A', 'z', 'x', 'y');
  expectSameAsLibc("[%c]", 0);  // the zero character is written and counted
  expectSameAsLibc("%s|%21s|%-24s|%28s|%.2s|%.*s|%*s|%.0s|", "text", "right", "left", "", "cut", 3,
                   unterminated, 6, "pad", "gone");
  expectSameAsLibc("%s", "");
  expectSameAsLibc("100%% %s%%", "sure");
  expectSameAsLibc("%.*s", -1, "whole, as precision is negative");
}

TEST(FormatText, ConversionsItLeavesToLibc) {
  // Floating point, pointers and flags it does not compose go to vsnprintf
  // whole; the text must not change when they stand among its own.
  expectSameAsLibc("%d %5.2f %s", 3, 2.5, "x");
  expectSameAsLibc("%p %d", static_cast<void*>(nullptr), 1);
  expectSameAsLibc("%e|%g|%a", 1.0, 0.5, 0.25);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
  expectSameAsLibc("%05s|%-03c|%05c", "s", 'c', 'z');
#pragma GCC diagnostic pop
  expectSameAsLibc("%lc|%d", static_cast<wint_t>('w'), 9);
}

// vsnprintf called where the compiler does not check for cut-off texts.
__attribute__((format(printf, 3, 4))) int libc(char* out, size_t size, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = std::vsnprintf(out, size, fmt, ap);
  va_end(ap);
  return n;
}

TEST(FormatText, WideFieldsCountedInFullStoredAsFarAsRoom) {
  char want[16], got[16];
  std::memset(got, '#', sizeof got);
  int wantN = libc(want, sizeof want, "%*d|%.*d", 300, 1, 200, 2);
  TextBuf t(got, sizeof got);
  t.add("%*d|%.*d", 300, 1, 200, 2);
  EXPECT_EQ(wantN, 501);
  EXPECT_TRUE(t.cut);
  EXPECT_EQ(t.len, sizeof got - 1);
  EXPECT_EQ(std::string(t.str()), std::string(want));
}

TEST(FormatText, TextBufAppendsAndCuts) {
  FixedText<12> t;
  t.add("%s=%02X", "id", 0x1Fu);
  t.add(",%d", -3);
  EXPECT_EQ(std::string(t.str()), "id=1F,-3");
  EXPECT_FALSE(t.cut);
  t.add("%-6s|", "more");
  EXPECT_EQ(std::string(t.str()), "id=1F,-3mor");
  EXPECT_TRUE(t.cut);
}

TEST(FormatText, FillsAndNumbersCutAtTheEnd) {
  FixedText<8> t;
  t.addFill(' ', 3);
  addHex(t, 0xBEEF, 4, true);
  EXPECT_EQ(std::string(t.str()), "   BEEF");
  EXPECT_FALSE(t.cut);
  addDec(t, 12, 2);
  EXPECT_EQ(std::string(t.str()), "   BEEF");
  EXPECT_TRUE(t.cut);
  FixedText<4> f;
  f.addFill('-', 10);
  EXPECT_EQ(std::string(f.str()), "---");
  EXPECT_TRUE(f.cut);
  FixedText<2> c;
  c.addChar('a');
  EXPECT_FALSE(c.cut);
  c.addChar('b');
  EXPECT_EQ(std::string(c.str()), "a");
  EXPECT_TRUE(c.cut);
  TextBuf none(nullptr, 0);
  none.addChar('x');
  EXPECT_TRUE(none.cut);
  EXPECT_EQ(std::string(none.str()), "");
}

}  // namespace
