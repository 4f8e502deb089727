#include "decode/ppp/ppp_prefix.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(PppPrefix, FormsAndNearMisses) {
  struct Case {
    const char* name;
    uint8_t bytes[5];
    size_t size;
    size_t prefix;
  } cases[] = {
      {"in clear", {0xFF, 0x03, 0xC0, 0x21}, 4, 2},
      {"control escaped", {0xFF, 0x7D, 0x23, 0xC0}, 4, 3},
      {"both escaped", {0x7D, 0xDF, 0x7D, 0x23, 0xC0}, 5, 4},
      {"both escaped, nothing behind", {0x7D, 0xDF, 0x7D, 0x23}, 4, 4},
      {"no prefix", {0xC0, 0x21, 0x01}, 3, 0},
      {"cut inside the escaped form", {0x7D, 0xDF, 0x7D}, 3, 0},
      {"address only", {0xFF}, 1, 0},
      {"empty", {}, 0, 0},
  };
  for (const Case& k : cases) EXPECT_EQ(pppAddressControlSize(ByteView(k.bytes, k.size)), k.prefix) << k.name;
}

// A zero-padded view covers more than it holds: the prefix is read through
// the view, never from memory past the held bytes.
TEST(PppPrefix, PaddedViewReadsOnlyHeldBytes) {
  // The bytes behind the held one would form a prefix if they were read.
  const uint8_t memory[4] = {0xFF, 0x03, 0xC0, 0x21};
  EXPECT_EQ(pppAddressControlSize(ByteView::zeroPadded(memory, 1, 4)), 0u);
  EXPECT_EQ(pppAddressControlSize(ByteView::zeroPadded(memory, 2, 8)), 2u);
}
