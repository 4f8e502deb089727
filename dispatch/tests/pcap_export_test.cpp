#include "dispatch/pcap_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/diag.h"
#include "base/tests/pcapng_reader.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One record of the trace: its header fields and payload.
struct Rec {
  int cls = 5;
  int type = kMsgBinary;
  uint16_t driver = 5;
  uint32_t seq = 1;
  uint64_t fileTime = 0;
  Bytes payload;
};

// head followed by data. Sized first and filled in place: GCC 12 at -O3
// warns falsely about a vector insert after a short initializer list.
Bytes withHead(std::initializer_list<uint8_t> head, const Bytes& data) {
  Bytes e(head.size() + data.size());
  std::copy(head.begin(), head.end(), e.begin());
  std::copy(data.begin(), data.end(), e.begin() + static_cast<std::ptrdiff_t>(head.size()));
  return e;
}

// An adapter entry: code, qualifier, the word at 2, then data.
Bytes entry(uint8_t code, uint8_t qualifier, uint16_t w1, const Bytes& data) {
  return withHead({code, qualifier, static_cast<uint8_t>(w1), static_cast<uint8_t>(w1 >> 8)}, data);
}

// A signalling segment: code 21, flags, W1, W2 = count (may claim more than
// data holds), data at 6.
Bytes segment(uint8_t flags, uint16_t w1, const Bytes& data, int count = -1) {
  uint16_t n = static_cast<uint16_t>(count < 0 ? data.size() : count);
  return withHead({21, flags, static_cast<uint8_t>(w1), static_cast<uint8_t>(w1 >> 8),
                   static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)},
                  data);
}

Bytes concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Exports the records into a file and reads it back.
struct Export {
  ReadCapture capture;
  PcapExportCounts counts;
};

Export run(const std::vector<Rec>& recs) {
  const char* dir = std::getenv("TMPDIR");
  std::string path = std::string(dir ? dir : "/tmp") + "/marlog-export-" + std::to_string(::getpid());
  Export out;
  auto x = std::make_unique<PcapExporter>();
  if (!pcapExportOpen(*x, path.c_str())) return out;
  for (const Rec& r : recs) {
    DebugRecord d;
    d.typeWord = static_cast<uint16_t>((r.cls << 8) | r.type);
    d.driverId = r.driver;
    d.sequence = r.seq;
    d.timeLow = static_cast<uint32_t>(r.fileTime);
    d.timeHigh = static_cast<uint32_t>(r.fileTime >> 32);
    d.length = static_cast<uint16_t>(r.payload.size());
    d.payload = r.payload.data();
    pcapExportRecord(*x, d);
  }
  pcapExportBufferEnd(*x);
  EXPECT_TRUE(pcapExportFinish(*x));
  out.counts = x->counts;
  out.capture = readPcapng(readFileBytes(path));
  ::unlink(path.c_str());
  return out;
}

const Bytes kLcp = {0xC0, 0x21, 0x05, 0x01, 0x00, 0x04};  // LCP Terminate-Request
const Bytes kHdlc = {0xFF, 0x03};
// SETUP, call reference 0x05, Sending complete.
const Bytes kSetup = {0x08, 0x01, 0x05, 0x05, 0xA1};
const Bytes kExportedQ931 = {0x00, 0x0C, 0x00, 0x04, 'q', '9', '3', '1', 0x00, 0x00, 0x00, 0x00};

}  // namespace

TEST(PcapExport, InterfacesDescribeEveryKind) {
  Export e = run({});
  ASSERT_TRUE(e.capture.ok) << e.capture.error;
  ASSERT_EQ(e.capture.interfaces.size(), 4u);
  const uint16_t types[] = {203, 252, 9, 9};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(e.capture.interfaces[i].linkType, types[i]);
    EXPECT_FALSE(e.capture.interfaces[i].options[2].empty());
    EXPECT_EQ(e.capture.interfaces[i].options[9], std::string(1, '\x09'));
  }
  EXPECT_NE(e.capture.section[1].find("millisecond"), std::string::npos);
}

TEST(PcapExport, DChannelFramesWithDirectionAndProvenance) {
  const Bytes frame = {0x00, 0x01, 0x01, 0x01};  // SABME-less I-frame head, SAPI 0, TEI 0
  struct Case {
    const char* name;
    Bytes payload;
    size_t captured;  // 0: no packet
    uint32_t original;
    uint32_t flags;
  } cases[] = {
      {"sent", entry(3, 0, 4, frame), 4, 4, 2},
      {"received", entry(4, 0, 4, frame), 4, 4, 1},
      {"longer than its entry", entry(4, 0, 10, frame), 4, 10, 1},
      {"count below the bytes present", entry(3, 0, 2, frame), 2, 2, 2},
      {"empty frame", entry(3, 0, 0, frame), 0, 0, 0},
      {"count but no bytes", entry(4, 0, 6, {}), 0, 0, 0},
  };
  for (const Case& k : cases) {
    Export e = run({Rec{5, kMsgBinary, 7, 42, 0, k.payload}});
    ASSERT_TRUE(e.capture.ok) << k.name << ": " << e.capture.error;
    if (!k.captured) {
      EXPECT_TRUE(e.capture.packets.empty()) << k.name;
      EXPECT_EQ(e.counts.notExported, 1u) << k.name;
      continue;
    }
    ASSERT_EQ(e.capture.packets.size(), 1u) << k.name;
    const ReadPacket& p = e.capture.packets[0];
    EXPECT_EQ(p.interfaceId, 0u) << k.name;
    EXPECT_EQ(p.data, Bytes(frame.begin(), frame.begin() + static_cast<long>(k.captured))) << k.name;
    EXPECT_EQ(p.originalLength, k.original) << k.name;
    EXPECT_EQ(p.flags(), k.flags) << k.name;
    EXPECT_EQ(p.comment(), "driver 7, sequence 42, xlog code " + std::to_string(k.payload[0])) << k.name;
    EXPECT_EQ(e.counts.exported[kPcapDChannel], 1u);
    EXPECT_EQ(e.counts.cutShort, k.original > k.captured ? 1u : 0u) << k.name;
  }
}

TEST(PcapExport, SignallingMessagesByMessageKind) {
  struct Case {
    uint8_t kind;
    bool exported;
    uint32_t flags;
  } cases[] = {{0x00, true, 0}, {0x10, true, 1}, {0x13, true, 1}, {0x20, true, 2}, {0x30, false, 0}};
  for (const Case& k : cases) {
    Bytes data = concat({k.kind, 0x00, 0x00, 0x00}, kSetup);
    Export e = run({Rec{5, kMsgBinary, 5, 9, 0, segment(0x02, 0x0001, data)}});
    ASSERT_TRUE(e.capture.ok) << e.capture.error;
    if (!k.exported) {
      EXPECT_TRUE(e.capture.packets.empty()) << int(k.kind);
      continue;
    }
    ASSERT_EQ(e.capture.packets.size(), 1u) << int(k.kind);
    const ReadPacket& p = e.capture.packets[0];
    EXPECT_EQ(p.interfaceId, 1u);
    EXPECT_EQ(p.data, concat(kExportedQ931, kSetup)) << int(k.kind);
    EXPECT_EQ(p.originalLength, p.data.size());
    EXPECT_EQ(p.flags(), k.flags) << int(k.kind);
  }
}

TEST(PcapExport, SegmentsJoinIntoOneMessage) {
  Bytes data = concat({0x20, 0x00, 0x00, 0x00}, kSetup);
  Bytes first(data.begin(), data.begin() + 6), rest(data.begin() + 6, data.end());
  Export e = run({
      Rec{5, kMsgBinary, 5, 1, 0, segment(0x02, 0, first)},
      Rec{5, kMsgBinary, 5, 2, 0, entry(20, 0, 3, {})},  // other codes leave the collector alone
      Rec{5, kMsgBinary, 5, 3, 0, segment(0x03, 0x0001, rest)},
  });
  ASSERT_TRUE(e.capture.ok);
  ASSERT_EQ(e.capture.packets.size(), 1u);
  EXPECT_EQ(e.capture.packets[0].data, concat(kExportedQ931, kSetup));
  EXPECT_EQ(e.capture.packets[0].comment(), "driver 5, sequence 3, xlog code 21, 2 segments");
  EXPECT_EQ(e.counts.records, 3u);
  EXPECT_EQ(e.counts.notExported, 1u);  // only the layer-1 state
}

TEST(PcapExport, RejectedContinuationsAndEventsExportNothing) {
  Bytes data = concat({0x10, 0x00, 0x00, 0x00}, kSetup);
  Bytes event = entry(22, 0x02, 0x0001, {0x02, 0x00, 0x10, 0x00, 0x00, 0x00});
  Export e = run({
      Rec{5, kMsgBinary, 5, 1, 0, segment(0x02, 0, data)},
      Rec{5, kMsgBinary, 5, 2, 0, segment(0x01, 0x0001, kSetup)},  // does not match: dropped
      Rec{5, kMsgBinary, 5, 3, 0, segment(0x02, 0x0002, data)},    // kind 2: no Q.931 message
      Rec{5, kMsgBinary, 5, 4, 0, event},
  });
  ASSERT_TRUE(e.capture.ok);
  EXPECT_TRUE(e.capture.packets.empty());
  EXPECT_EQ(e.counts.notExported, 4u);
}

TEST(PcapExport, SignallingCutShortKeepsItsOriginalLength) {
  Bytes data = concat({0x10, 0x00, 0x00, 0x00}, kSetup);
  Export e = run({Rec{5, kMsgBinary, 5, 1, 0, segment(0x02, 0x0001, data, 20)}});
  ASSERT_EQ(e.capture.packets.size(), 1u);
  const ReadPacket& p = e.capture.packets[0];
  EXPECT_EQ(p.data, concat(kExportedQ931, kSetup));
  EXPECT_EQ(p.originalLength, kExportedQ931.size() + 20 - 4);
  EXPECT_EQ(e.counts.cutShort, 1u);
}

TEST(PcapExport, WanPppFramesAndPrefixForms) {
  struct Case {
    const char* name;
    Bytes payload;
    Bytes packet;  // empty: not exported
  } cases[] = {
      {"plain prefix", concat(kHdlc, kLcp), concat(kHdlc, kLcp)},
      {"escaped control", concat({0xFF, 0x7D, 0x23}, kLcp), concat(kHdlc, kLcp)},
      {"both escaped", concat({0x7D, 0xDF, 0x7D, 0x23}, kLcp), concat(kHdlc, kLcp)},
      {"no prefix", kLcp, kLcp},
      {"compressed protocol", {0x21, 0x45, 0x00}, {0x21, 0x45, 0x00}},
      {"both protocol bytes even", {0x02, 0x02, 0x01}, {}},
      {"address without control", {0xFF, 0x05, 0x01}, {}},
      {"prefix only", kHdlc, {}},
      {"empty", {}, {}},
  };
  for (const Case& k : cases) {
    Export e = run({Rec{3, kMsgBinary, 9, 5, 0, k.payload}});
    ASSERT_TRUE(e.capture.ok) << k.name;
    if (k.packet.empty()) {
      EXPECT_TRUE(e.capture.packets.empty()) << k.name;
      continue;
    }
    ASSERT_EQ(e.capture.packets.size(), 1u) << k.name;
    EXPECT_EQ(e.capture.packets[0].interfaceId, 2u) << k.name;
    EXPECT_EQ(e.capture.packets[0].data, k.packet) << k.name;
    EXPECT_EQ(e.capture.packets[0].flags(), 0u) << k.name;
    EXPECT_EQ(e.capture.packets[0].comment(), "driver 9, sequence 5, WAN binary record") << k.name;
  }
}

TEST(PcapExport, BChannelPppFrames) {
  Bytes frame = concat(kHdlc, kLcp);
  struct Case {
    const char* name;
    Bytes payload;
    Bytes packet;
    uint32_t original;
    uint32_t flags;
    const char* comment;
  } cases[] = {
      {"sent on B2", entry(1, 2, 8, frame), frame, 8, 2, "driver 5, sequence 3, xlog code 1, B2"},
      {"received, no channel", entry(2, 0, 8, frame), frame, 8, 1, "driver 5, sequence 3, xlog code 2"},
      {"longer than its entry", entry(2, 1, 100, frame), frame, 100, 1,
       "driver 5, sequence 3, xlog code 2, B1"},
      {"count cuts the bytes", entry(1, 1, 4, frame), Bytes(frame.begin(), frame.begin() + 4), 4, 2,
       "driver 5, sequence 3, xlog code 1, B1"},
      {"escaped prefix", entry(2, 1, 9, concat({0xFF, 0x7D, 0x23}, kLcp)), frame, 8, 1,
       "driver 5, sequence 3, xlog code 2, B1"},
      {"not PPP", entry(2, 1, 4, {0x45, 0x00, 0x00, 0x14}), {}, 0, 0, ""},
      {"PPP without address field", entry(2, 1, 6, kLcp), {}, 0, 0, ""},
  };
  for (const Case& k : cases) {
    Export e = run({Rec{5, kMsgBinary, 5, 3, 0, k.payload}});
    ASSERT_TRUE(e.capture.ok) << k.name;
    if (k.packet.empty()) {
      EXPECT_TRUE(e.capture.packets.empty()) << k.name;
      continue;
    }
    ASSERT_EQ(e.capture.packets.size(), 1u) << k.name;
    const ReadPacket& p = e.capture.packets[0];
    EXPECT_EQ(p.interfaceId, 3u) << k.name;
    EXPECT_EQ(p.data, k.packet) << k.name;
    EXPECT_EQ(p.originalLength, k.original) << k.name;
    EXPECT_EQ(p.flags(), k.flags) << k.name;
    EXPECT_EQ(p.comment(), k.comment) << k.name;
  }
}

TEST(PcapExport, RecordKindsFollowTheDispatch) {
  Bytes dframe = entry(4, 0, 3, {0x02, 0x01, 0x7F});
  Export e = run({
      Rec{1, kMsgText, 1, 1, 0, {'h', 'i', 0}},
      Rec{3, kMsgWan, 2, 2, 0, concat(kHdlc, kLcp)},          // WAN text record
      Rec{14, kMsgBinary, 3, 3, 0, concat(kHdlc, kLcp)},      // undecoded binary
      Rec{6, kMsgBinary, 4, 4, 0, concat({2, 0, 0, 0, 0, 0}, dframe)},  // class-6 entry
      Rec{6, kMsgBinary, 4, 5, 0, concat({1, 0, 0, 0, 0, 0}, dframe)},  // class-6 text
      Rec{9, kMsgBinary, 12, 6, 0, dframe},                    // driver id 12: adapter entry
      Rec{5, kMsgBinary, 5, 7, 0, {3, 0}},                     // malformed entry
  });
  ASSERT_TRUE(e.capture.ok);
  ASSERT_EQ(e.capture.packets.size(), 2u);
  EXPECT_EQ(e.capture.packets[0].comment(), "driver 4, sequence 4, xlog code 4");
  EXPECT_EQ(e.capture.packets[1].comment(), "driver 12, sequence 6, xlog code 4");
  EXPECT_EQ(e.counts.exported[kPcapDChannel], 2u);
  EXPECT_EQ(e.counts.records, 7u);
  EXPECT_EQ(e.counts.notExported, 5u);
}

TEST(PcapExport, TimesInNanoseconds) {
  Bytes dframe = entry(4, 0, 3, {0x02, 0x01, 0x7F});
  const struct {
    uint64_t fileTime;
    uint64_t ns;
  } cases[] = {
      {134129088000000000ull + 1234567, 1768435200000000000ull + 123456700},  // 2026-01-15 UTC
      {3723004, 3723004000000ull},  // millisecond form: from the counter's origin
      {(1ull << 32) | 5, 0},        // file time before 1970
  };
  for (const auto& k : cases) {
    Export e = run({Rec{5, kMsgBinary, 5, 1, k.fileTime, dframe}});
    ASSERT_EQ(e.capture.packets.size(), 1u);
    EXPECT_EQ(e.capture.packets[0].time, k.ns) << k.fileTime;
  }
}

// The file name the user gave is shown escaped in the export's messages and
// in its summary line: a name can never drive the terminal.
TEST(PcapExport, FileNameShownThroughSafeText) {
  forgetDiagnostics();
  testing::internal::CaptureStderr();
  PcapExporter x;
  EXPECT_FALSE(pcapExportOpen(x, "/nonexistent/\x1b]2;x\x07"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Marlog: open(/nonexistent/\\x1B]2;x\\x07) ==> 2\n");

  const char* dir = std::getenv("TMPDIR");
  std::string path = std::string(dir ? dir : "/tmp") + "/marlog-export-\x1b[2J-" + std::to_string(::getpid());
  ASSERT_TRUE(pcapExportOpen(x, path.c_str()));
  testing::internal::CaptureStderr();
  EXPECT_TRUE(pcapExportFinish(x));
  std::string err = testing::internal::GetCapturedStderr();
  ::unlink(path.c_str());
  EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
  EXPECT_NE(err.find("marlog-export-\\x1B[2J-"), std::string::npos) << err;
}
