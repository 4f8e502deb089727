#include "base/safetext.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/unit_support.h"

namespace {

ByteView viewOf(const std::string& s) {
  return ByteView(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

}  // namespace

// Every byte at the edges of the escaped ranges, written and appended.
TEST(SafeText, EscapedRangesAndTheirEdges) {
  struct Case {
    uint8_t byte;
    const char* shown;
  };
  const Case cases[] = {
      {0x00, "\\x00"}, {0x07, "\\x07"}, {0x08, "\\x08"}, {0x09, "\t"},    {0x0A, "\n"},
      {0x0B, "\\x0B"}, {0x0D, "\\x0D"}, {0x1B, "\\x1B"}, {0x1F, "\\x1F"}, {0x20, " "},
      {0x5C, "\\"},    {0x7E, "~"},     {0x7F, "\\x7F"}, {0x80, "\\x80"}, {0x9B, "\\x9B"},
      {0x9F, "\\x9F"}, {0xA0, "\xA0"},  {0xC1, "\xC1"},  {0xFF, "\xFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    const uint8_t b[1] = {c.byte};
    CapturedOutput o;
    safeTextWrite(o.stream, ByteView(b, 1));
    EXPECT_EQ(o.text(), c.shown);
    FixedText<16> t;
    safeTextAdd(t, ByteView(b, 1));
    EXPECT_EQ(std::string(t.str(), t.len), c.shown);
  }
}

TEST(SafeText, RunsAroundEscapesKeepTheirOrder) {
  const std::string in = "a\x1B[2Jb\r\x9B" "c";
  CapturedOutput o;
  safeTextWrite(o.stream, viewOf(in));
  EXPECT_EQ(o.text(), "a\\x1B[2Jb\\x0D\\x9Bc");
  FixedText<64> t;
  safeTextAdd(t, viewOf(in));
  EXPECT_STREQ(t.str(), "a\\x1B[2Jb\\x0D\\x9Bc");
  EXPECT_FALSE(t.cut);
}

// A full buffer is cut before an escape, never inside one.
TEST(SafeText, CutNeverSplitsAnEscape) {
  const std::string in = "abc\x1B" "def";
  for (size_t cap = 1; cap <= 12; ++cap) {
    SCOPED_TRACE(cap);
    char storage[16];
    TextBuf t(storage, cap);
    safeTextAdd(t, viewOf(in));
    std::string full = "abc\\x1Bdef";
    std::string got(t.str(), t.len);
    ASSERT_EQ(full.compare(0, got.size(), got), 0);
    EXPECT_EQ(t.cut, got.size() < full.size());
    // A kept escape is whole: the text never ends inside "\x1B".
    EXPECT_TRUE(got.size() <= 3 || got.size() >= 7) << got;
  }
}

TEST(SafeText, EmptyInputAndNames) {
  CapturedOutput o;
  safeTextWrite(o.stream, ByteView());
  EXPECT_EQ(o.text(), "");
  EXPECT_STREQ(SafeName("/tmp/a\x1B]0;x\x07.trace").str(), "/tmp/a\\x1B]0;x\\x07.trace");
  EXPECT_STREQ(SafeName("").str(), "");
}

TEST(SafeText, ZeroPaddedViewsEscapeTheirPaddingWithoutReadingIt) {
  // A view padded past its held bytes (an entry shorter than its extent):
  // the padding reads as zero bytes and is never read from memory.
  const uint8_t held[] = {'a', 'b'};
  ByteView padded = ByteView::zeroPadded(held, 2, 4);
  CapturedOutput o;
  safeTextWrite(o.stream, padded);
  safeTextWrite(o.stream, ByteView::zeroPadded(nullptr, 0, 2));
  EXPECT_EQ(o.text(), "ab\\x00\\x00\\x00\\x00");
  FixedText<32> t;
  safeTextAdd(t, padded.sub(1));
  EXPECT_STREQ(t.str(), "b\\x00\\x00");
}
