#include "decode/adapter/q931_ie_fields.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The fields of one element as key -> number or text.
std::map<std::string, std::string> fields(unsigned key, std::vector<uint8_t> content, uint8_t pd = 0x08) {
  auto ev = std::make_unique<Q931Event>();
  Q931Ie* ie = ev->addIe(static_cast<uint16_t>(key), "x");
  q931AddIeFields(*ev, *ie, pd, key, ByteView(content.data(), content.size()));
  std::map<std::string, std::string> out;
  for (unsigned i = 0; i < ie->fieldCount; ++i) {
    const Q931IeField& f = ie->fields[i];
    out[f.key] = f.isText ? std::string(ev->fieldText(f), f.textLength) : std::to_string(f.number);
  }
  return out;
}

TEST(Q931IeFields, TheDetailReadersFillTheEventFields) {
  using F = std::map<std::string, std::string>;
  EXPECT_EQ(fields(0x004, {0x90, 0x90, 0xa3}),
            (F{{"coding_standard", "0"}, {"transfer_capability", "16"}, {"transfer_mode", "0"},
               {"transfer_rate", "16"}, {"layer1_protocol", "3"}}));
  EXPECT_EQ(fields(0x018, {0xa9, 0x83, 0x91}),
            (F{{"interface_type", "1"}, {"exclusive", "1"}, {"d_channel", "0"}, {"selection", "1"},
               {"channel", "17"}}));
  EXPECT_EQ(fields(0x06C, {0x21, 0x83, '1', '2'}),
            (F{{"type_of_number", "2"}, {"numbering_plan", "1"}, {"presentation", "0"},
               {"screening", "3"}, {"digits", "12"}}));
  EXPECT_EQ(fields(0x008, {0x84, 0x91, 0x0a, 0x0b}),
            (F{{"coding_standard", "0"}, {"location", "4"}, {"value", "17"}, {"diagnostics", "0a0b"}}));
  EXPECT_EQ(fields(0x029, {26, 1, 15, 9, 20}),
            (F{{"year", "26"}, {"month", "1"}, {"day", "15"}, {"hour", "9"}, {"minute", "20"}}));
  EXPECT_EQ(fields(0x029, {26, 13, 15, 9, 20}), (F{{"invalid", "1a0d0f0914"}}));
  EXPECT_EQ(fields(0x008, {0x80}), (F{{"too_short", "1"}}));
  EXPECT_EQ(fields(0x008, {0x80, 0x90}, 0x41), F{});  // 1TR6: no field decode
}

}  // namespace
