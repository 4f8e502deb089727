#include "base/hexdump.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The dump line of count bytes at b, as a string.
std::string dumpLine(const uint8_t* b, unsigned offset, long count) {
  FixedText<256> t;
  addHexDumpLine(t, b, offset, count);
  return t.str();
}

}  // namespace

TEST(HexDumpLine, FullLineLayout) {
  uint8_t b[16];
  for (int i = 0; i < 16; ++i) b[i] = static_cast<uint8_t>(0x41 + i);
  EXPECT_EQ(dumpLine(b, 0x10, 16),
            "\n  0x0010  41 42 43 44  45 46 47 48  49 4A 4B 4C  4D 4E 4F 50  ABCDEFGHIJKLMNOP");
}

TEST(HexDumpLine, ShortLineKeepsCharacterColumnAndPads) {
  uint8_t b[5] = {0x00, 0x1F, 0x7F, 0x80, 0xA0};
  std::string t = dumpLine(b, 0, 5);
  ASSERT_EQ(t.size(), 79u);
  EXPECT_EQ(t.substr(0, 27), "\n  0x0000  00 1F 7F 80  A0 ");
  EXPECT_EQ(t.substr(63), "...." " " + std::string(11, ' '));
}

TEST(HexDumpLine, CountLimitsAndNothingForZero) {
  uint8_t b[40] = {};
  EXPECT_EQ(dumpLine(b, 0, 0), "");
  EXPECT_EQ(dumpLine(b, 0, -3), "");
  EXPECT_EQ(dumpLine(b, 0, 40).size(), 79u);
}

TEST(HexDumpLine, HighBitCharactersMasked) {
  uint8_t b[4] = {0xC1, 0x8A, 0x9F, 0xFF};
  EXPECT_EQ(dumpLine(b, 0, 4).substr(63, 4), "A...");
}

TEST(HexDumpLine, ViewDumpsPaddingAsZeros) {
  const uint8_t b[3] = {0x41, 0x42, 0x43};
  FixedText<256> t;
  addHexDumpLine(t, ByteView::zeroPadded(b, 3, 20), 1, 0x20, 5);
  EXPECT_EQ(std::string(t.str()).substr(0, 27), "\n  0x0020  42 43 00 00  00 ");
}
