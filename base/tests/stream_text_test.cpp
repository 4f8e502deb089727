// Texts that spill to a stream and the indented lines of the digit kit: the
// same text as fprintf of the equivalent format, also past the storage and
// the constant blank run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/digits.h"
#include "base/textout.h"

namespace {

// What the writer put on a fresh stream.
template <typename Write>
std::string written(Write write) {
  FILE* f = std::tmpfile();
  if (!f) return "(no temporary file)";
  write(f);
  std::string text;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  std::fclose(f);
  return text;
}

// Appended piece by piece: GCC 12 at -O3 warns falsely about "\n" + string.
std::string lineOf(unsigned blanks, const std::string& rest) {
  std::string line(1, '\n');
  line.append(blanks, ' ');
  line.append(rest);
  return line;
}

TEST(StreamText, IndentedLinesAsTheirFormats) {
  const std::string longText(700, 'x');
  for (unsigned blanks : {0u, 28u, 149u, 159u, 160u, 161u, 400u}) {
    EXPECT_EQ(written([&](FILE* f) {
                StreamText<512> t(f);
                addLine(t, blanks, "OP %s (%d)", "name", -3);
              }),
              lineOf(blanks, "OP name (-3)"))
        << blanks;
    EXPECT_EQ(written([&](FILE* f) {
                StreamText<512> t(f);
                addLine(t, blanks, "%s|%02x", longText.c_str(), 0xAu);
              }),
              lineOf(blanks, longText + "|0a"))
        << blanks;
    EXPECT_EQ(written([&](FILE* f) {
                StreamText<64> t(f);
                addLineBlanks(t, blanks);
                t.addText(longText.c_str());
              }),
              lineOf(blanks, longText))
        << blanks;
    EXPECT_EQ(written([&](FILE* f) {
                StreamText<512> t(f);
                addLineBlanks(t, blanks);
              }),
              lineOf(blanks, ""))
        << blanks;
    EXPECT_EQ(written([&](FILE* f) {
                StreamText<32> t(f);
                t.addFill(' ', blanks);
              }),
              std::string(blanks, ' '))
        << blanks;
  }
}

TEST(StreamText, FormattedLongerThanTheLine) {
  const std::string longText(1000, 'y');
  EXPECT_EQ(written([&](FILE* f) { writeFormatted(f, "<%s>%d", longText.c_str(), 7); }),
            "<" + longText + ">7");
  EXPECT_EQ(written([&](FILE* f) { writeFormatted(f, "%s", ""); }), "");
}

TEST(StreamText, SpillKeepsEveryPieceInOrderAndNeverCuts) {
  // Pieces of every kind across the storage's end: formatted, copied,
  // filled, cells, and one longer than the whole storage.
  const std::string big(100, 'b');
  std::string want;
  std::string got = written([&](FILE* f) {
    StreamText<16> t(f);
    for (int i = 0; i < 20; ++i) {
      t.add("<%d:%s>", i, "ab");
      t.addText("xyz");
      t.addFill('.', 5);
      addHexCell(t, static_cast<uint8_t>(i), true);
      t.addChar('|');
    }
    t.addText(big.c_str());
    t.add("%s!", big.c_str());
    EXPECT_FALSE(t.cut);
  });
  for (int i = 0; i < 20; ++i) {
    char piece[64];
    std::snprintf(piece, sizeof piece, "<%d:ab>xyz..... %02X|", i, i);
    want += piece;
  }
  want += big + big + "!";
  EXPECT_EQ(got, want);
}

TEST(StreamText, WrittenOnceWhenItFits) {
  // The text stays in the storage until it ends: nothing reaches the stream
  // before.
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  {
    StreamText<256> t(f);
    t.add("%s %d", "line", 1);
    addHexRun(t, ByteView(reinterpret_cast<const uint8_t*>("abc"), 3), true);
    EXPECT_EQ(std::ftell(f), 0);
  }
  EXPECT_EQ(std::ftell(f), static_cast<long>(std::string("line 1 61 62 63").size()));
  std::fclose(f);
}

}  // namespace
