#include "dispatch/json_writer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

// The string as written, inside an array so that the writer's separators
// are exercised too.
std::string written(const std::string& s) {
  JsonBuffer buf;
  JsonWriter w(buf);
  std::string scratch;
  w.StartArray();
  jsonString(w, s.data(), s.size(), scratch);
  jsonString(w, s.data(), s.size(), scratch);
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
