#include "base/utf8_safe.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string repair(const std::string& s) {
  std::string out(utf8RepairRoom(s.size()), '\0');
  out.resize(utf8Repair(s.data(), s.size(), out.data()));
  return out;
}

struct Case {
  const char* name;
  std::string in;
  std::string out;
};

// Well-formed sequences stand; every byte of a malformed one is escaped on
// its own, and the bytes after it are looked at afresh.
TEST(Utf8Safe, StrayBytesEscapedWellFormedKept) {
  const Case cases[] = {
      {"ascii and tab", "a\tb \\x", "a\tb \\x"},
      {"two, three, four bytes", "\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80", "\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"latin-1 byte", "caf\xE9!", "caf\\xE9!"},
      {"lone continuation", "\x80x", "\\x80x"},
      {"overlong two", "\xC0\xAF", "\\xC0\\xAF"},
      {"overlong three", "\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
      {"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"F5 and FF", "\xF5\xFF", "\\xF5\\xFF"},
      {"cut at the end", "ok\xE2\x82", "ok\\xE2\\x82"},
      {"lead then ascii", "\xC3" "A\xC3\xA4", "\\xC3A\xC3\xA4"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(repair(c.in), c.out) << c.name;
    EXPECT_EQ(utf8ValidPrefix(c.out.data(), c.out.size()), c.out.size()) << c.name;
  }
  // The worst case fills the room exactly.
  const std::string bad(64, '\xFF');
  EXPECT_EQ(repair(bad).size(), utf8RepairRoom(bad.size()));
}

}  // namespace
