#include "modes/extcap/extcap.h"

#include <gtest/gtest.h>

// GCC 12 at -O2 with the sanitizers reports std::regex's own automaton as
// maybe uninitialized (a false warning inside the library's header).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <sstream>
#include <string>
#include <vector>

#include "tests/unit_support.h"

namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// One sentence of the extcap grammar: a keyword and {name=value} fields.
const std::regex kSentence(R"(^(extcap|interface|control|dlt|arg|value) (\{[a-z]+=[^{}]*\})+$)");

std::vector<uint8_t> message(uint8_t control, uint8_t command, const std::string& payload) {
  std::vector<uint8_t> out(6 + payload.size());
  out.resize(extcapComposeMessage(out.data(), control, command, payload.data(), payload.size()));
  return out;
}

}  // namespace

TEST(Extcap, AnswersFollowTheGrammar) {
  CapturedOutput interfaces, dlts, config;
  extcapPrintInterfaces(interfaces.stream, "1.0.0");
  ASSERT_TRUE(extcapPrintDlts(dlts.stream, "marlog"));
  ASSERT_TRUE(extcapPrintConfig(config.stream, "marlog"));
  for (const std::string& text : {interfaces.text(), dlts.text(), config.text()})
    for (const std::string& l : lines(text)) EXPECT_TRUE(std::regex_match(l, kSentence)) << l;

  std::string i = interfaces.text();
  EXPECT_EQ(lines(i)[0].rfind("extcap {version=1.0.0}", 0), 0u);
  EXPECT_NE(i.find("interface {value=marlog}{display=ISDN maintenance driver (marlog)}\n"), std::string::npos);
  EXPECT_NE(i.find("control {number=0}{type=string}{display=Remark}"), std::string::npos);
  EXPECT_NE(i.find("control {number=1}{type=button}"), std::string::npos);
  EXPECT_EQ(dlts.text().rfind("dlt {number=252}{name=", 0), 0u);

  // Every arg has a call and a type; the values of an arg follow it.
  std::string c = config.text();
  int args = 0;
  for (const std::string& l : lines(c)) {
    if (l.rfind("arg ", 0) == 0) {
      EXPECT_NE(l.find("{number=" + std::to_string(args) + "}"), std::string::npos) << l;
      EXPECT_NE(l.find("{call=-"), std::string::npos) << l;
      EXPECT_NE(l.find("{type="), std::string::npos) << l;
      ++args;
    } else {
      EXPECT_NE(l.find("{arg=" + std::to_string(args - 1) + "}"), std::string::npos) << l;
    }
  }
  EXPECT_EQ(args, 5);
  for (const char* call : {"{call=--extcap-driver}", "{call=-s}", "{call=-b}", "{call=--pcapng-kinds}",
                           "{call=--device-dir}"})
    EXPECT_NE(c.find(call), std::string::npos) << call;
}

TEST(Extcap, OtherInterfacesGetNothing) {
  CapturedOutput out;
  EXPECT_FALSE(extcapPrintDlts(out.stream, "marlog2"));
  EXPECT_FALSE(extcapPrintConfig(out.stream, nullptr));
  EXPECT_EQ(out.text(), "");
}

TEST(Extcap, ControlMessagesSplitAtAnyByte) {
  std::vector<uint8_t> stream = message(0, kExtcapSet, "first remark");
  std::vector<uint8_t> button = message(1, kExtcapSet, "");
  stream.insert(stream.end(), button.begin(), button.end());
  // Every cut of the stream: the first message parses only when whole.
  for (size_t cut = 0; cut <= stream.size(); ++cut) {
    ExtcapMessage m;
    size_t used = 0;
    ExtcapParse r = extcapParseMessage(stream.data(), cut, m, used);
    if (cut < 18) {
      EXPECT_EQ(r, ExtcapParse::kNeedMore) << cut;
      continue;
    }
    ASSERT_EQ(r, ExtcapParse::kMessage) << cut;
    EXPECT_EQ(used, 18u);
    EXPECT_EQ(m.control, 0);
    EXPECT_EQ(m.command, kExtcapSet);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.payload), m.payloadLength), "first remark");
    ASSERT_EQ(extcapParseMessage(stream.data() + used, cut - used, m, used),
              cut == stream.size() ? ExtcapParse::kMessage : ExtcapParse::kNeedMore);
  }
}

TEST(Extcap, BrokenControlStreams) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"wrong sync byte", {'X', 0, 0, 2, 0, 1}},
      {"length below control and command", {'T', 0, 0, 1, 0}},
      {"length beyond any message", {'T', 0xFF, 0xFF, 0xFF, 0, 1}},
  };
  for (const Case& k : cases) {
    ExtcapMessage m;
    size_t used = 0;
    EXPECT_EQ(extcapParseMessage(k.bytes.data(), k.bytes.size(), m, used), ExtcapParse::kBroken) << k.name;
  }
}

TEST(Extcap, ToolbarSendsTheTextOnTheButton) {
  RemarkToolbar t;
  auto take = [&](uint8_t control, uint8_t command, const std::string& payload) {
    std::vector<uint8_t> bytes = message(control, command, payload);
    ExtcapMessage m;
    size_t used = 0;
    EXPECT_EQ(extcapParseMessage(bytes.data(), bytes.size(), m, used), ExtcapParse::kMessage);
    return t.take(m);
  };
  EXPECT_FALSE(take(1, kExtcapSet, "")) << "nothing typed yet";
  EXPECT_FALSE(take(0, kExtcapSet, "line one\r\nline\ttwo\x1b[2J"));
  EXPECT_STREQ(t.text, "line one  line two [2J");  // one line, no terminal controls
  EXPECT_FALSE(take(0, kExtcapInitialized, "ignored"));
  EXPECT_TRUE(take(1, kExtcapSet, ""));
  EXPECT_STREQ(t.text, "line one  line two [2J");
  EXPECT_TRUE(take(1, kExtcapSet, "")) << "pressed again, sent again";
  // A text longer than the toolbar keeps is cut, never overflows.
  EXPECT_FALSE(take(0, kExtcapSet, std::string(2000, 'x')));
  EXPECT_EQ(std::string(t.text), std::string(sizeof t.text - 1, 'x'));
}
