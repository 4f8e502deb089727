#include "dispatch/json_writer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

// The string as written, inside an array so that the writer's separators
// are exercised too.
std::string written(const std::string& s) {
  JsonBuffer buf;
  JsonWriter w(buf);
  w.StartArray();
  jsonString(w, s.data(), s.size());
  jsonString(w, s.data(), s.size());
  w.EndArray();
  return std::string(buf.GetString(), buf.GetSize());
}

struct Case {
  const char* name;
  std::string in;
  std::string decoded;  // what a JSON reader gets back
};

// Escapes and stray bytes at every position of a 16-byte block: the run
// scan looks at 16 bytes at a time and must stop exactly at the byte.
TEST(JsonWriter, StringsEscapedAndValidAtEveryOffset) {
  const Case cases[] = {
      {"quote", "\"", "\""},
      {"backslash", "\\", "\\"},
      {"newline", "\n", "\n"},
      {"escape byte", "\x1b", "\x1b"},
      {"DEL stays", "\x7f", "\x7f"},
      {"two-byte", "\xC3\xA4", "\xC3\xA4"},
      {"four-byte", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"latin-1", "\xE9", "\\xE9"},
      {"cut sequence", "\xE2\x82", "\\xE2\\x82"},
      {"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
  };
  for (const Case& c : cases) {
    for (size_t pad = 0; pad < 34; ++pad) {
      const std::string in = std::string(pad, 'a') + c.in + std::string(pad % 7, 'b');
      const std::string json = written(in);
      const nlohmann::json v = nlohmann::json::parse(json, nullptr, false);
      ASSERT_FALSE(v.is_discarded()) << c.name << " pad " << pad << ": " << json;
      const std::string want = std::string(pad, 'a') + c.decoded + std::string(pad % 7, 'b');
      EXPECT_EQ(v.at(0).get<std::string>(), want) << c.name << " pad " << pad;
      EXPECT_EQ(v.at(1).get<std::string>(), want) << c.name << " pad " << pad;
    }
  }
  // Names and raw blocks keep the writer's separators.
  JsonBuffer buf;
  JsonWriter w(buf);
  w.StartObject();
  w.name("a");
  w.Uint(1);
  w.name("b");
  jsonName(w, nullptr);
  w.name("c");
  jsonName(w, "x");
  w.EndObject();
  EXPECT_EQ(std::string(buf.GetString()), R"({"a":1,"b":null,"c":"x"})");
}

}  // namespace

namespace {

std::string linesOf(const std::string& text) {
  JsonBuffer buf;
  JsonWriter w(buf);
  w.StartArray();
  jsonLines(w, text.data(), text.size());
  jsonLines(w, text.data(), text.size());  // the separator after a raw array
  w.EndArray();
  return std::string(buf.GetString(), buf.GetSize());
}

// The text's lines in one pass: a newline ends a string wherever it falls in
// the 16- and 32-byte blocks, and the lines equal the text split at them.
TEST(JsonWriter, LinesSplitAtEveryNewlineAndEscapeTheRest) {
  struct LinesCase {
    std::string text;
    std::vector<std::string> lines;
  };
  const std::vector<LinesCase> cases = {
      {"", {}},
      {"\n", {""}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\n\n", {"a", ""}},
      {"a\nb", {"a", "b"}},
      {"\"q\"\\\tx\n\x01\xE9\n", {"\"q\"\\\tx", "\x01\\xE9"}},
  };
  for (const LinesCase& c : cases) {
    const nlohmann::json v = nlohmann::json::parse(linesOf(c.text), nullptr, false);
    ASSERT_FALSE(v.is_discarded()) << linesOf(c.text);
    EXPECT_EQ(v.at(0).get<std::vector<std::string>>(), c.lines) << linesOf(c.text);
    EXPECT_EQ(v.at(1), v.at(0));
  }
  for (size_t at = 0; at < 70; ++at) {
    std::string text(70, 'x');
    text[at] = '\n';
    text[(at * 7 + 3) % 70] = '"';
    if (text[at] != '\n') continue;  // the quote took the newline's place
    const nlohmann::json v = nlohmann::json::parse(linesOf(text), nullptr, false);
    ASSERT_FALSE(v.is_discarded()) << at;
    std::vector<std::string> want = {text.substr(0, at)};
    if (at + 1 < text.size()) want.push_back(text.substr(at + 1));
    EXPECT_EQ(v.at(0).get<std::vector<std::string>>(), want) << at;
  }
}

// A name is written the same the first time and when known by its address;
// one that needs an escape, or is long, is escaped every time.
TEST(JsonWriter, NamesTheSameWhetherSeenBefore) {
  static const char plain[] = "Bearer Capability";
  static const char quoted[] = "say \"x\"";
  static const char longName[] =
      "a name longer than the room of a name written in one pass, which is sixty-four bytes";
  JsonBuffer buf;
  JsonWriter w(buf);
  w.StartArray();
  for (int round = 0; round < 2; ++round) {
    jsonName(w, plain);
    jsonName(w, quoted);
    jsonName(w, longName);
  }
  w.EndArray();
  const nlohmann::json v = nlohmann::json::parse(std::string(buf.GetString(), buf.GetSize()), nullptr, false);
  ASSERT_FALSE(v.is_discarded()) << buf.GetString();
  const nlohmann::json want = {plain, quoted, longName, plain, quoted, longName};
  EXPECT_EQ(v, want);
}

// Numbers of every width, and the separators between members and values.
TEST(JsonWriter, NumbersAndSeparators) {
  JsonBuffer buf;
  JsonWriter w(buf);
  w.StartObject();
  w.name("a");
  w.Uint(0);
  w.name("b");
  w.Uint(4294967295u);
  w.name("c");
  w.Int64(-9223372036854775807LL - 1);
  w.name("d");
  w.Int64(9);
  w.name("e");
  w.Int(-7);
  w.name("f");
  w.StartArray();
  w.Null();
  w.Bool(true);
  w.StartObject();
  w.EndObject();
  w.StartArray();
  w.EndArray();
  w.Bool(false);
  w.EndArray();
  w.EndObject();
  EXPECT_EQ(std::string(buf.GetString(), buf.GetSize()),
            R"({"a":0,"b":4294967295,"c":-9223372036854775808,"d":9,"e":-7,"f":[null,true,{},[],false]})");
}

}  // namespace
