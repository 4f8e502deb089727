#include "dispatch/record_route.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

DebugRecord record(int type, int cls, uint16_t driver, const std::vector<uint8_t>& payload) {
  DebugRecord r;
  r.typeWord = static_cast<uint16_t>((cls << 8) | type);
  r.driverId = driver;
  r.length = static_cast<uint16_t>(payload.size());
  r.payload = payload.data();
  return r;
}

}  // namespace

// The decoder and the exporter agree because both ask this one function; the
// table holds the cases where class and driver id compete.
TEST(RecordRoute, TypeClassAndDriverIdPickTheRoute) {
  const std::vector<uint8_t> none;
  struct Case {
    int type, cls;
    uint16_t driver;
    RecordRoute route;
  } cases[] = {
      {kMsgText, 5, 12, RecordRoute::kText},
      {kMsgFlags, 5, 12, RecordRoute::kFlags},
      {kMsgWan, 6, 3, RecordRoute::kWan},
      {kMsgBinary, 5, 3, RecordRoute::kAdapter},
      {kMsgBinary, 14, 12, RecordRoute::kAdapter},  // driver 12 wins over class 14
      {kMsgBinary, 6, 12, RecordRoute::kAdapter},   // and over class 6
      {kMsgBinary, 6, 3, RecordRoute::kClass6},
      {kMsgBinary, 14, 3, RecordRoute::kHexDump},
      {kMsgBinary, 3, 2, RecordRoute::kPpp},
      {kMsgBinary, 32, 2, RecordRoute::kPpp},
      {0, 5, 12, RecordRoute::kUnknown},
      {9, 3, 2, RecordRoute::kUnknown},
  };
  for (const Case& k : cases)
    EXPECT_EQ(recordRoute(record(k.type, k.cls, k.driver, none)), k.route)
        << "type " << k.type << " class " << k.cls << " driver " << k.driver;
}

TEST(RecordRoute, AdapterEntryOfEachRoute) {
  const std::vector<uint8_t> bytes = {2, 0, 0, 1, 0, 2, 3, 0, 4, 0};
  DebugRecord adapter = record(kMsgBinary, 5, 1, bytes);
  ByteView whole = recordAdapterEntry(adapter, recordRoute(adapter));
  EXPECT_EQ(whole.data, bytes.data());
  EXPECT_EQ(whole.size, bytes.size());

  DebugRecord secondary = record(kMsgBinary, 6, 1, bytes);
  ByteView embedded = recordAdapterEntry(secondary, recordRoute(secondary));
  EXPECT_EQ(embedded.data, bytes.data() + 6);
  EXPECT_EQ(embedded.size, 4u);

  const std::vector<uint8_t> textKind = {1, 0, 0, 1, 0, 2, 'a', 0};
  DebugRecord text6 = record(kMsgBinary, 6, 1, textKind);
  EXPECT_TRUE(recordAdapterEntry(text6, recordRoute(text6)).empty());
  const std::vector<uint8_t> shortHead = {2, 0, 0};
  DebugRecord short6 = record(kMsgBinary, 6, 1, shortHead);
  EXPECT_TRUE(recordAdapterEntry(short6, recordRoute(short6)).empty());
  DebugRecord ppp = record(kMsgBinary, 3, 2, bytes);
  EXPECT_TRUE(recordAdapterEntry(ppp, recordRoute(ppp)).empty());
}
