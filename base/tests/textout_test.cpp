// Stream writers: the same text as fprintf of the equivalent format, also
// past the composed line and the constant blank run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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

TEST(TextOut, IndentedLinesAsTheirFormats) {
  const std::string longText(700, 'x');
  for (unsigned blanks : {0u, 28u, 149u, 159u, 160u, 161u, 400u}) {
    EXPECT_EQ(written([&](FILE* f) { writeLineFormatted(f, blanks, "OP %s (%d)", "name", -3); }),
              lineOf(blanks, "OP name (-3)"))
        << blanks;
    EXPECT_EQ(written([&](FILE* f) { writeLineFormatted(f, blanks, "%s|%02x", longText.c_str(), 0xAu); }),
              lineOf(blanks, longText + "|0a"))
        << blanks;
    EXPECT_EQ(written([&](FILE* f) { writeLineText(f, blanks, "Calling Party Number"); }),
              lineOf(blanks, "Calling Party Number"))
        << blanks;
    EXPECT_EQ(written([&](FILE* f) { writeLineText(f, blanks, longText.c_str()); }),
              lineOf(blanks, longText))
        << blanks;
    EXPECT_EQ(written([&](FILE* f) { writeLineBlanks(f, blanks); }), lineOf(blanks, "")) << blanks;
    EXPECT_EQ(written([&](FILE* f) { writeBlanks(f, blanks); }), std::string(blanks, ' ')) << blanks;
  }
}

TEST(TextOut, FormattedLongerThanTheLine) {
  const std::string longText(1000, 'y');
  EXPECT_EQ(written([&](FILE* f) { writeFormatted(f, "<%s>%d", longText.c_str(), 7); }),
            "<" + longText + ">7");
  EXPECT_EQ(written([&](FILE* f) { writeFormatted(f, "%s", ""); }), "");
}

}  // namespace
