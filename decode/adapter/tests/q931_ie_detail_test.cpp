#include "decode/adapter/q931_ie_detail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/textbuf.h"

namespace {

using Bytes = std::vector<uint8_t>;
ByteView view(const Bytes& b) { return ByteView(b.data(), b.size()); }

std::string detail(unsigned key, const Bytes& content, uint8_t pd = 0x08) {
  FixedText<4096> t;
  q931AddIeDetail(t, pd, key, view(content));
  return std::string(t.buf, t.len);
}

TEST(Q931Channel, TheBChannelNamedOnBasicAndPrimaryInterfaces) {
  struct Case {
    Bytes content;
    unsigned channel;
  } cases[] = {
      {{0x89}, 1},                    // basic, exclusive B1
      {{0x8a}, 2},                    // basic, exclusive B2
      {{0x83}, 0},                    // basic, any channel
      {{0x8c}, 0},                    // basic, D-channel, no B-channel
      {{0xa9, 0x83, 0x91}, 17},       // primary, channel number 17
      {{0xa9, 0x83, 0x0f, 0x90}, 15}, // primary, two numbers: the first
      {{0xa9, 0x93, 0x00, 0x06}, 0},  // primary, slot map: no single channel
      {{0xa3}, 0},                    // primary, any channel
  };
  for (const Case& c : cases) {
    Q931Channel ch;
    ASSERT_TRUE(q931ReadChannel(view(c.content), ch));
    EXPECT_EQ(q931ChannelNumber(ch), c.channel) << detail(0x018, c.content);
  }
  Q931Channel ch;
  const Bytes noNumber = {0xa9, 0x83};  // primary, as indicated, but nothing follows
  EXPECT_FALSE(q931ReadChannel(view(noNumber), ch));
}

TEST(Q931Number, OctetGroupsDecideWhereTheDigitsBegin) {
  Q931Number n;
  const Bytes redirecting = {0x11, 0x23, 0x8f, '9', '9'};
  ASSERT_TRUE(q931ReadNumber(view(redirecting), n));
  EXPECT_EQ(n.type, 1);
  EXPECT_EQ(n.plan, 1);
  EXPECT_TRUE(n.hasPresentation);
  EXPECT_EQ(n.presentation, 1);
  EXPECT_EQ(n.screening, 3);
  EXPECT_TRUE(n.hasReason);
  EXPECT_EQ(n.reason, 15);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(n.digits.data), n.digits.size), "99");
  // No octet ends the group: no digits can be told apart, nothing is guessed.
  const Bytes open = {0x01, 0x02, 0x03};
  EXPECT_FALSE(q931ReadNumber(view(open), n));
  EXPECT_NE(detail(0x06C, open).find("too short"), std::string::npos);
}

TEST(Q931Cause, ValueFollowsTheLocationGroupAndTheRestIsDiagnostics) {
  Q931Cause c;
  const Bytes withRecommendation = {0x02, 0x80, 0xe4, 0x18};
  ASSERT_TRUE(q931ReadCause(view(withRecommendation), c));
  EXPECT_EQ(c.location, 2);
  EXPECT_TRUE(c.hasRecommendation);
  EXPECT_EQ(c.value, 100);
  EXPECT_EQ(c.diagnostics.size, 1u);
  for (const Bytes& bad : {Bytes{}, Bytes{0x80}, Bytes{0x02, 0x80}, Bytes{0x01, 0x02}}) {
    EXPECT_FALSE(q931ReadCause(view(bad), c));
  }
}

TEST(Q931Bearer, RateMultiplierOnlyForMultirateAndLayer1ByItsIdentifier) {
  Q931Bearer b;
  const Bytes multirate = {0x88, 0x18, 0x86, 0xa3};
  ASSERT_TRUE(q931ReadBearer(view(multirate), b));
  EXPECT_TRUE(b.hasMultiplier);
  EXPECT_EQ(b.multiplier, 6);
  EXPECT_TRUE(b.hasLayer1);
  EXPECT_EQ(b.layer1, 3);
  // Octet 5 with another layer identifier (layer 2) is not read as layer 1.
  const Bytes layer2 = {0x88, 0x90, 0xc2};
  ASSERT_TRUE(q931ReadBearer(view(layer2), b));
  EXPECT_FALSE(b.hasMultiplier);
  EXPECT_FALSE(b.hasLayer1);
  // Octet 3 extended past the end: no octet 4.
  const Bytes extended = {0x08, 0x10};
  EXPECT_FALSE(q931ReadBearer(view(extended), b));
}

TEST(Q931DateTime, FieldsOutsideTheCalendarAreShownNotRead) {
  EXPECT_NE(detail(0x029, {26, 1, 15, 9, 20, 5}).find("date/time: 26-01-15 09:20:05"), std::string::npos);
  EXPECT_NE(detail(0x029, {26, 1, 15, 24, 0}).find("out of range, not decoded): 1a 01 0f 18 00"),
            std::string::npos);
  EXPECT_NE(detail(0x029, {26, 1, 15, 9}).find("too short"), std::string::npos);
}

TEST(Q931Detail, OnlyQ931MessagesAndOnlyDecodedElementsGetLines) {
  EXPECT_EQ(detail(0x008, {0x80, 0x90}, 0x41), "");  // 1TR6 cause
  EXPECT_EQ(detail(0x020, {0x01, 0x02}), "");        // NSF: no field decode
  EXPECT_EQ(detail(0x008, {0x80, 0x90}).substr(0, 37), "\n                              coding");
}

// Every element the detail decodes, cut at every length: each prefix either
// decodes or says it is too short, and no read leaves the contents (the
// contents sit at the end of a buffer, so the sanitizer build sees one).
TEST(Q931Detail, EveryPrefixOfEveryElementStaysInsideItsBytes) {
  const std::pair<unsigned, Bytes> elements[] = {
      {0x004, {0x88, 0x18, 0x86, 0xa3}}, {0x018, {0xe9, 0x81, 0x83, 0x91}},
      {0x01E, {0x82, 0x88}},             {0x06C, {0x21, 0xa3, '1', '2'}},
      {0x074, {0x11, 0x23, 0x8f, '9'}},  {0x008, {0x02, 0x80, 0xe4, 0x18}},
      {0x029, {26, 1, 15, 9, 20, 5}},    {0x07D, {0x91, 0x5e, 0x81}},
      {0x014, {0x0a}},                   {0x079, {0x87}},
      {0x07E, {0x04, 'h'}},              {0x027, {0x80}},
      {0x034, {0x01}},                   {0x028, {'A'}},
  };
  for (const auto& [key, content] : elements) {
    for (size_t n = 0; n <= content.size(); ++n) {
      std::vector<uint8_t> exact(content.begin(), content.begin() + static_cast<long>(n));
      const std::string text = detail(key, exact);
      EXPECT_FALSE(text.empty()) << "key " << key << " length " << n;
    }
  }
}

}  // namespace
