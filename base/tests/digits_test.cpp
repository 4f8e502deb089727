// The digit kit: every writer gives what the C library's format of the same
// meaning gives, also at the edges of the widths.
#include "base/digits.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

TEST(Digits, NumbersAsTheirFormats) {
  struct Case {
    unsigned value, digits;
  };
  const Case cases[] = {{0, 0}, {0, 1}, {0, 3}, {7, 2}, {0xAB, 2}, {0xABC, 2},
                        {999, 3}, {1000, 3}, {0xFFFF, 4}, {0x10000, 4}, {4294967295u, 4}, {5, 12}};
  for (const Case& c : cases) {
    char want[64];
    const int d = static_cast<int>(c.digits);
    FixedText<64> lower, upper, decimal;
    addHex(lower, c.value, c.digits, false);
    std::snprintf(want, sizeof want, "%0*x", d, c.value);
    EXPECT_EQ(std::string(lower.str()), want) << c.value << " " << c.digits;
    addHex(upper, c.value, c.digits, true);
    std::snprintf(want, sizeof want, "%0*X", d, c.value);
    EXPECT_EQ(std::string(upper.str()), want) << c.value << " " << c.digits;
    addDec(decimal, c.value, c.digits);
    std::snprintf(want, sizeof want, "%0*u", d, c.value);
    EXPECT_EQ(std::string(decimal.str()), want) << c.value << " " << c.digits;
  }
}

TEST(Digits, SignedDecimalAsZeroPaddedD) {
  const int values[] = {0, 7, -7, 42, -42, 999, -999, 1000, INT_MAX, INT_MIN};
  for (int v : values) {
    for (unsigned width : {0u, 1u, 3u, 4u, 12u}) {
      char want[64];
      std::snprintf(want, sizeof want, "%0*d", static_cast<int>(width), v);
      FixedText<64> t;
      addSignedDec(t, v, width);
      EXPECT_EQ(std::string(t.str()), want) << v << " " << width;
    }
  }
}

TEST(Digits, CellsAndRunsFromTheOneTable) {
  FixedText<64> t;
  addHexCell(t, 0xA5, true);
  addHexCell(t, 0x0f, false);
  EXPECT_EQ(std::string(t.str()), " A5 0f");

  char pair[3] = {};
  putHex2(pair, 0x9C, false);
  EXPECT_STREQ(pair, "9c");
  putDec2(pair, 107);
  EXPECT_STREQ(pair, "07");

  // A padded view: the bytes it holds, then its padding as 00.
  const uint8_t b[3] = {0x01, 0xAB, 0xFF};
  FixedText<64> run;
  addHexRun(run, ByteView::zeroPadded(b, 3, 5), true);
  EXPECT_EQ(std::string(run.str()), " 01 AB FF 00 00");
  FixedText<64> lower;
  addHexRun(lower, ByteView(b, 3), false);
  EXPECT_EQ(std::string(lower.str()), " 01 ab ff");
  FixedText<8> none;
  addHexRun(none, ByteView(), true);
  EXPECT_EQ(std::string(none.str()), "");
}

TEST(Digits, LongRunWholeThroughItsBlocks) {
  // More cells than one composing block holds, and a text that cuts.
  uint8_t bytes[200];
  std::string want;
  for (size_t i = 0; i < sizeof bytes; ++i) {
    bytes[i] = static_cast<uint8_t>(i * 7);
    char cell[4];
    std::snprintf(cell, sizeof cell, " %02X", bytes[i]);
    want += cell;
  }
  FixedText<1024> t;
  addHexRun(t, ByteView(bytes, sizeof bytes), true);
  EXPECT_EQ(std::string(t.str()), want);
  EXPECT_FALSE(t.cut);
  FixedText<100> small;
  addHexRun(small, ByteView(bytes, sizeof bytes), true);
  EXPECT_EQ(std::string(small.str()), want.substr(0, 99));
  EXPECT_TRUE(small.cut);
}

TEST(Digits, HexMatchesPrintf) {
  const unsigned values[] = {0, 1, 0x0f, 0x10, 0xab, 0xff, 0x100, 0x1234, 0xbeef, 0xffff, 0x12345678, 0xffffffff};
  for (unsigned v : values) {
    for (int digits : {1, 2, 4, 8}) {
      char want[32];
      FixedText<32> lower, upper;
      addHex(lower, v, static_cast<unsigned>(digits), false);
      addHex(upper, v, static_cast<unsigned>(digits), true);
      std::snprintf(want, sizeof want, "%0*x", digits, v);
      EXPECT_STREQ(lower.str(), want) << v << " " << digits;
      std::snprintf(want, sizeof want, "%0*X", digits, v);
      EXPECT_STREQ(upper.str(), want) << v << " " << digits;
    }
  }
}

TEST(Digits, DecimalMatchesPrintf) {
  const int values[] = {0, 7, 42, 999, 1000, 65535, -1, -5, -32768, 2147483647};
  for (int v : values) {
    for (int width : {1, 3, 4}) {
      char want[32];
      FixedText<32> got;
      addSignedDec(got, v, static_cast<unsigned>(width));
      std::snprintf(want, sizeof want, "%0*d", width, v);
      EXPECT_STREQ(got.str(), want) << v << " " << width;
    }
  }
}

TEST(Digits, HexRunLongerThanOneBlock) {
  uint8_t bytes[40];
  std::string want;
  for (int i = 0; i < 40; ++i) {
    bytes[i] = static_cast<uint8_t>(0xF0 + i);
    char b[4];
    std::snprintf(b, sizeof b, " %02X", bytes[i]);
    want += b;
  }
  FixedText<256> got;
  addHexRun(got, ByteView(bytes, 40), true);
  EXPECT_EQ(got.str(), want);
}

}  // namespace
