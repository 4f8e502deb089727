// The record loop's status on corrupt framing, and its filters taken from
// the options value.
#include "dispatch/interp.h"
#include "dispatch/session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/unit_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

void put16(Bytes& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// A current-form text record of class 1 from driverId, processor proc (or
// none when proc < 0).
Bytes textRecord(uint16_t driverId, const std::string& text, int proc = -1) {
  Bytes b(recordLength(text.size() + 1), 0);
  put16(b, 8, static_cast<uint16_t>(text.size() + 1));
  put16(b, 10, kFormatMarker);
  put16(b, 12, driverId);
  uint16_t type = 0x0100 | kMsgText;
  if (proc >= 0) type |= 0x80 | (proc << 4);
  put16(b, 14, type);
  for (size_t i = 0; i < text.size(); ++i) b[20 + i] = static_cast<uint8_t>(text[i]);
  return b;
}

// A header whose length field is impossible: current form (payload length
// above 2152) or old form (above 2148, 32 bits at offset 8).
Bytes corruptRecord(bool current, uint16_t driverId, uint32_t payloadLength) {
  Bytes b(24, 0);
  if (current) {
    put16(b, 8, static_cast<uint16_t>(payloadLength));
    put16(b, 10, kFormatMarker);
    put16(b, 12, driverId);
  } else {
    put16(b, 0, driverId);
    put16(b, 8, static_cast<uint16_t>(payloadLength));
    put16(b, 10, static_cast<uint16_t>(payloadLength >> 16));
  }
  return b;
}

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct LoopRun {
  RecordLoopStatus status;
  std::string out;
  Bytes left;
};

LoopRun run(Bytes input, const RecordLoopOptions& options = {}) {
  LoopRun r;
  size_t count = input.size();
  auto session = std::make_unique<Session>();  // a run that has seen nothing
  session->out = stdout;
  ::testing::internal::CaptureStdout();
  r.status = recordLoop(*session, input.data(), count, options);
  r.out = ::testing::internal::GetCapturedStdout();
  r.left.assign(input.begin(), input.begin() + static_cast<long>(count));
  return r;
}

}  // namespace

TEST(RecordLoop, CorruptFramingStopsTheLoopWithItsRecordsIdAndSize) {
  struct Case {
    const char* name;
    bool current;
    uint16_t driverId;
    uint32_t payloadLength;
    uint64_t length;  // the record length the status reports
  };
  const Case cases[] = {
      {"current form", true, 7, 2153, recordLength(2153)},
      {"current form, largest field", true, 9, 0xFFFF, recordLength(0xFFFF)},
      {"old form", false, 3, 2149, oldRecordLength(2149)},
      {"old form, 32-bit field", false, 4, 0x10000, oldRecordLength(0x10000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bad = corruptRecord(c.current, c.driverId, c.payloadLength);
    LoopRun r = run(textRecord(1, "before") + bad + textRecord(1, "after"));
    EXPECT_TRUE(r.status.corrupt);
    EXPECT_EQ(r.status.driverId, c.driverId);
    EXPECT_EQ(r.status.length, c.length);
    EXPECT_NE(r.out.find("before\n"), std::string::npos);
    EXPECT_EQ(r.out.find("after"), std::string::npos);
    // What is left begins with the corrupt record.
    ASSERT_GE(r.left.size(), bad.size());
    EXPECT_TRUE(std::equal(bad.begin(), bad.end(), r.left.begin()));
  }
}

TEST(RecordLoop, SoundInputIsConsumedWithoutStatus) {
  Bytes last = textRecord(2, "last");
  LoopRun r = run(textRecord(1, "one") + textRecord(2, "two") + Bytes(last.begin(), last.end() - 4));
  EXPECT_FALSE(r.status.corrupt);
  EXPECT_NE(r.out.find("two\n"), std::string::npos);
  EXPECT_EQ(r.left.size(), last.size() - 4);  // the partial record is kept
}

TEST(RecordLoop, FiltersComeFromTheOptions) {
  const Bytes input = textRecord(1, "d1p0", 0) + textRecord(5, "d5p1", 1) + textRecord(5, "d5", -1);
  struct Case {
    const char* name;
    RecordLoopOptions options;
    const char* shown;  // which texts print, in order
  };
  RecordLoopOptions driver5, proc1, maskOff;
  driver5.driverId = 5;
  proc1.processor = 1;
  maskOff.debugMask = ~1u;  // class 1 is mask bit 0
  const Case cases[] = {
      {"everything", RecordLoopOptions{}, "d1p0 d5p1 d5"},
      {"one driver", driver5, "d5p1 d5"},
      {"one processor, records without one stay", proc1, "d5p1 d5"},
      {"mask bit off", maskOff, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopRun r = run(input, c.options);
    std::string shown;
    for (const char* t : {"d1p0", "d5p1", "d5\n"}) {
      if (r.out.find(t) == std::string::npos) continue;
      if (!shown.empty()) shown += ' ';
      shown += std::string(t).substr(0, std::string(t).find('\n'));
    }
    EXPECT_EQ(shown, c.shown);
  }
}

namespace {

// A binary record of driver class 14 (shown as a dump) with sequence seq.
Bytes binaryRecord(uint32_t seq) {
  DebugRecord r;
  r.driverId = 3;
  r.sequence = seq;
  r.typeWord = static_cast<uint16_t>((14 << 8) | kMsgBinary);
  r.length = 2;
  r.timeLow = 1000 * seq;
  Bytes b(recordLength(r.length), 0);
  recordWriteHeader(r, b.data());
  b[kRecordHeaderSize] = 0xAB;
  return b;
}

std::string feed(Session& session, Bytes input) {
  CapturedOutput o;
  session.out = o.stream;
  size_t count = input.size();
  recordLoop(session, input.data(), count, RecordLoopOptions{});
  return o.text();
}

}  // namespace

// Each session remembers its own run: the sequence numbers of one never
// reach another, and the text goes to the session's stream, not stdout.
TEST(RecordLoop, SessionsKeepTheirOwnRunAndStream) {
  auto a = std::make_unique<Session>();
  auto b = std::make_unique<Session>();
  ::testing::internal::CaptureStdout();
  std::string first = feed(*a, binaryRecord(1) + binaryRecord(2));
  std::string other = feed(*b, binaryRecord(5));
  std::string next = feed(*a, binaryRecord(3));
  std::string resumed = feed(*a, binaryRecord(7));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(first.find("missing sequence"), std::string::npos) << first;
  EXPECT_NE(other.find("==> missing sequence 1 - 4\n"), std::string::npos) << other;
  EXPECT_EQ(next.find("missing sequence"), std::string::npos) << next;
  EXPECT_NE(resumed.find("==> missing sequence 4 - 6\n"), std::string::npos) << resumed;
  EXPECT_EQ(a->loop.lastSequence, 7u);
  EXPECT_EQ(b->loop.lastSequence, 5u);
  EXPECT_EQ(a->loop.consumed, 4 * recordLength(2));
}
