#include <gtest/gtest.h>

#include <vector>

#include "dispatch/interp.h"
#include "dispatch/session.h"
#include "base/record.h"

namespace {

std::vector<uint32_t> g_seen;  // sequence numbers the tap received
int g_bufferEnds = 0;

void tapRecord(void*, const DebugRecord& rec) { g_seen.push_back(rec.sequence); }
void tapBufferEnd(void*) { ++g_bufferEnds; }
const RecordTap kTap = {tapRecord, tapBufferEnd, nullptr};

// A binary record of driver class 2 with a 3-byte payload.
void addRecord(std::vector<uint8_t>& b, uint16_t driver, uint32_t seq, int processor = -1) {
  DebugRecord r;
  r.driverId = driver;
  r.sequence = seq;
  r.typeWord = static_cast<uint16_t>((2 << 8) | kMsgBinary | (processor >= 0 ? 0x80 | (processor << 4) : 0));
  r.length = 3;
  r.timeLow = 1000 * seq;  // millisecond form
  size_t at = b.size();
  b.resize(at + recordLength(r.length), 0);
  recordWriteHeader(r, b.data() + at);
  b[at + kRecordHeaderSize] = 0xFF;
}

struct TapFixture : ::testing::Test {
  Session session;
  RecordLoopOptions options;
  void SetUp() override {
    g_seen.clear();
    g_bufferEnds = 0;
    options.tap = &kTap;
    options.text = false;
    session.out = stdout;
  }
};

}  // namespace

TEST_F(TapFixture, SeesTheRecordsThatPassTheFilters) {
  const struct {
    const char* name;
    uint16_t driverFilter;
    int processorFilter;
    uint32_t mask;
    std::vector<uint32_t> seen;
  } cases[] = {
      {"no filter", kNoDriver, -1, 0xFFFFFFFF, {1, 2, 3, 4}},
      {"driver 7", 7, -1, 0xFFFFFFFF, {2, 4}},
      {"processor 1 (records without one pass)", kNoDriver, 1, 0xFFFFFFFF, {1, 2, 4}},
      {"mask without class 2", kNoDriver, -1, ~2u, {}},
  };
  for (const auto& k : cases) {
    g_seen.clear();
    g_bufferEnds = 0;
    options.driverId = k.driverFilter;
    options.processor = k.processorFilter;
    options.debugMask = k.mask;
    std::vector<uint8_t> b;
    addRecord(b, 5, 1);
    addRecord(b, 7, 2, 1);
    addRecord(b, 5, 3, 2);
    addRecord(b, 7, 4);
    size_t count = b.size();
    recordLoop(session, b.data(), count, options);
    EXPECT_EQ(g_seen, k.seen) << k.name;
    EXPECT_EQ(count, 0u) << k.name;
    EXPECT_EQ(g_bufferEnds, 1) << k.name;
  }
}

TEST_F(TapFixture, TapOnlyLeavesTheBufferAsItWas) {
  std::vector<uint8_t> b;
  addRecord(b, 5, 1);
  addRecord(b, 5, 2);
  b.insert(b.end(), {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C,
                     0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15});  // partial
  std::vector<uint8_t> before = b;
  recordLoopTapOnly(session, b.data(), b.size(), options);
  EXPECT_EQ(b, before);
  EXPECT_EQ(g_seen, (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(g_bufferEnds, 1);
}

TEST_F(TapFixture, TapOnlyStopsAtCorruptFraming) {
  std::vector<uint8_t> b;
  addRecord(b, 5, 1);
  size_t at = b.size();
  addRecord(b, 5, 2);
  b[at + 8] = 0xFF;  // payload length 0x08FF: above the limit
  b[at + 9] = 0x08;
  addRecord(b, 5, 3);
  recordLoopTapOnly(session, b.data(), b.size(), options);
  EXPECT_EQ(g_seen, (std::vector<uint32_t>{1}));
}

TEST_F(TapFixture, NothingWithoutATap) {
  options.tap = nullptr;
  std::vector<uint8_t> b;
  addRecord(b, 5, 1);
  recordLoopTapOnly(session, b.data(), b.size(), options);
  EXPECT_TRUE(g_seen.empty());
  EXPECT_EQ(g_bufferEnds, 0);
}
