// The entry decoders read a view of the entry itself: every output must be
// the one of the entry's zero-padded copy (at most 2,149 bytes of it, zeros
// up to 2,150), and nothing past the entry is read (the entry lies in a heap
// block of its own size).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode/adapter/xlog.h"
#include "decode/capi/capi.h"
#include "decode/decode_context.h"
#include "tests/unit_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// An entry of n bytes: the code, then a pattern whose count fields claim
// anything from nothing to far more than the entry holds.
Bytes entry(uint8_t code, size_t n, unsigned seed) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>((i * 37 + seed * 11 + (i >> 3)) & 0xFF);
  if (n) b[0] = code;
  if (n > 1 && (code == 128 || code == 129)) b[1] = 0;  // CAPI code word 0x0080 / 0x0081
  return b;
}

std::string viaView(const Bytes& e) {
  DecodeContext ctx;
  Bytes exact(e);  // no slack behind the entry
  CapturedOutput o;
  ByteView v(exact.data(), exact.size());
  if (e.size() > 1 && (e[0] == 128 || e[0] == 129))
    capiDecodeTrace(o.stream, ctx, v);
  else
    xlogDecodeEntry(o.stream, ctx, v);
  return o.text();
}

std::string viaCopy(const Bytes& e) {
  DecodeContext ctx;
  Bytes copy(kEntryCopySize, 0);
  size_t n = e.size() < kEntryCopySize - 1 ? e.size() : kEntryCopySize - 1;
  std::copy(e.begin(), e.begin() + static_cast<long>(n), copy.begin());
  CapturedOutput o;
  if (e.size() > 1 && (e[0] == 128 || e[0] == 129))
    capiDecodeTrace(o.stream, ctx, copy.data());
  else
    xlogDecodeEntry(o.stream, ctx, copy.data());
  return o.text();
}

}  // namespace

TEST(XlogEntryView, EveryCodeAndLengthPrintsAsItsZeroPaddedCopy) {
  const uint8_t codes[] = {1,  2,  3,  4,  5,  6,  7,  8,   9,   10,  11,  12,  13,  14,  15,  16,  18,
                           19, 20, 21, 22, 23, 24, 25, 50, 128, 129, 130, 131, 201, 202, 220, 221, 222};
  const size_t lengths[] = {1, 2, 4, 6, 7, 12, 33, 64, 300, 2148, 2149, 2150, 2152};
  for (uint8_t code : codes)
    for (size_t n : lengths)
      for (unsigned seed = 0; seed < 3; ++seed) {
        Bytes e = entry(code, n, seed);
        SCOPED_TRACE(::testing::Message() << "code " << int(code) << ", " << n << " bytes, seed " << seed);
        ASSERT_EQ(viaView(e), viaCopy(e));
      }
}

TEST(ByteViewPadding, ReadsPastTheHeldBytesAreZeroAndPartsKeepThePadding) {
  const uint8_t held[] = {'a', 'b', 'c', 0x12, 0x34};
  ByteView v = ByteView::zeroPadded(held, 3, 8);
  EXPECT_EQ(v.size, 8u);
  EXPECT_EQ(v.u8(2), 'c');
  EXPECT_EQ(v.u8(3), 0);  // held[3] lies behind the view's held bytes
  EXPECT_EQ(v.le16(2), 'c');
  EXPECT_TRUE(v.has(4, 4));
  EXPECT_FALSE(v.has(4, 5));
  EXPECT_EQ(v.strLen(0), 3u);
  EXPECT_EQ(v.at(3), nullptr);
  struct Part {
    size_t off, len, size, filled;
  };
  const Part parts[] = {{0, 2, 2, 2}, {1, 5, 5, 2}, {3, 10, 5, 0}, {2, SIZE_MAX, 6, 1}, {8, 1, 0, 0}};
  for (const Part& p : parts) {
    SCOPED_TRACE(::testing::Message() << "sub(" << p.off << ", " << p.len << ")");
    ByteView s = v.sub(p.off, p.len);
    EXPECT_EQ(s.size, p.size);
    EXPECT_EQ(s.filled, p.filled);
    for (size_t i = 0; i < s.size; ++i) EXPECT_EQ(s.u8(i), v.u8(p.off + i));
  }
}
