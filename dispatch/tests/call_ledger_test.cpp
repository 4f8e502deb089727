#include "dispatch/call_ledger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit_support.h"

namespace {

constexpr uint8_t kSetup = 0x05, kAlert = 0x01, kConnect = 0x07, kDisconnect = 0x45,
                  kRelease = 0x4D, kReleaseComplete = 0x5A;

// A message of a call: sent or received, call reference and flag, type.
Q931Summary message(bool sent, uint16_t cr, bool flag, uint8_t type) {
  Q931Summary m;
  m.dir = sent ? Q931Direction::kSent : Q931Direction::kReceived;
  m.pd = 0x08;
  m.crLength = 1;
  m.cr = cr;
  m.crFlag = flag;
  m.type = type;
  return m;
}

LedgerTime at(int64_t ms) {
  LedgerTime t;
  t.present = true;
  t.ms = ms;
  return t;
}

struct Ledger {
  CallLedger ledger;
  CapturedOutput out;
  // An outgoing call's message: sent ones carry the flag clear.
  void outgoing(uint16_t driver, int64_t ms, bool sent, uint16_t cr, uint8_t type) {
    callLedgerMessage(ledger, out.stream, driver, at(ms), message(sent, cr, !sent, type));
  }
  void incoming(uint16_t driver, int64_t ms, bool sent, uint16_t cr, uint8_t type) {
    callLedgerMessage(ledger, out.stream, driver, at(ms), message(sent, cr, sent, type));
  }
};

TEST(CallLedger, ACallReferenceIsKeyedByDriverAndTheSideThatAllocatedIt) {
  Ledger l;
  l.outgoing(1, 0, true, 1, kSetup);
  l.incoming(1, 10, false, 1, kSetup);  // same reference, allocated by the network
  l.outgoing(2, 20, true, 1, kSetup);   // same reference on another driver
  EXPECT_EQ(l.ledger.open.size(), 3u);
  l.incoming(1, 30, true, 1, kConnect);  // answers the incoming call only
  l.outgoing(1, 40, false, 1, kReleaseComplete);
  EXPECT_EQ(l.ledger.counts.unmatched, 0u);
  const std::string text = l.out.text();
  EXPECT_NE(text.find("CALL 1970-01-01T00:00:00.000Z drv 1 cr 0001 out"), std::string::npos) << text;
  EXPECT_EQ(l.ledger.open.size(), 2u);
  const LedgerCall* in = nullptr;
  for (const auto& [key, call] : l.ledger.open)
    if (!call.out) in = &call;
  ASSERT_NE(in, nullptr);
  EXPECT_TRUE(in->connect.present);
}

TEST(CallLedger, ReleaseEndsTheCallAndItsReleaseCompleteIsNoStray) {
  Ledger l;
  l.outgoing(1, 0, true, 7, kSetup);
  l.outgoing(1, 100, false, 7, kAlert);
  l.outgoing(1, 200, false, 7, kConnect);
  l.outgoing(1, 5200, true, 7, kDisconnect);
  l.outgoing(1, 5300, false, 7, kRelease);
  EXPECT_NE(l.out.text().find("alert 0.100s connect 0.200s duration 5.000s cleared local"),
            std::string::npos)
      << l.out.text();
  l.outgoing(1, 5400, true, 7, kReleaseComplete);
  EXPECT_EQ(l.ledger.counts.unmatched, 0u);
  EXPECT_TRUE(l.ledger.open.empty());
  // After its call ended, a message of the reference fits nothing; a SETUP
  // begins a new call.
  l.outgoing(1, 6000, false, 7, kDisconnect);
  EXPECT_EQ(l.ledger.counts.unmatched, 1u);
  l.outgoing(1, 7000, true, 7, kSetup);
  EXPECT_EQ(l.ledger.counts.callsOut, 2u);
}

TEST(CallLedger, OnlyOpenCallsAreRemembered) {
  Ledger l;
  for (uint32_t k = 0; k < 200000; ++k) {
    const uint16_t cr = static_cast<uint16_t>(1 + k % 127);
    l.outgoing(1, k * 10, true, cr, kSetup);
    l.outgoing(1, k * 10 + 1, false, cr, kRelease);
    l.outgoing(1, k * 10 + 2, true, cr, kReleaseComplete);
    ASSERT_LE(l.ledger.open.size(), 1u);
  }
  EXPECT_EQ(l.ledger.counts.unanswered, 200000u);
  EXPECT_EQ(l.ledger.counts.unmatched, 0u);
}

TEST(CallLedger, MessagesOutsideCallsAreCountedNeverDropped) {
  Ledger l;
  l.outgoing(1, 0, false, 9, kConnect);  // no call with this reference
  Q931Summary global = message(false, 0, false, 0x46);
  callLedgerMessage(l.ledger, l.out.stream, 1, at(1), global);
  Q931Summary undirected = message(true, 3, false, kSetup);
  undirected.dir = Q931Direction::kUnknown;
  callLedgerMessage(l.ledger, l.out.stream, 1, at(2), undirected);
  Q931Summary flagged = message(true, 4, true, kSetup);  // a SETUP from the other side's reference
  callLedgerMessage(l.ledger, l.out.stream, 1, at(3), flagged);
  callLedgerFinish(l.ledger, l.out.stream);
  EXPECT_NE(l.out.text().find("messages: 4, unmatched 2, global call reference 1, direction unknown 1"),
            std::string::npos)
      << l.out.text();
  // Finished once: later messages and a second finish add nothing.
  const std::string done = l.out.text();
  l.outgoing(1, 10, true, 5, kSetup);
  callLedgerFinish(l.ledger, l.out.stream);
  EXPECT_EQ(l.out.text(), done);
}

TEST(CallLedgerTime, FileTimesAsUtcAndCountersAsTheyAre) {
  DebugRecord rec;
  rec.timeHigh = 0;
  rec.timeLow = 1500;
  LedgerTime t = ledgerTimeOf(rec);
  EXPECT_TRUE(t.counter);
  EXPECT_EQ(t.ms, 1500);
  // 2026-01-15 09:20:00.100 UTC as a file time.
  const uint64_t ft = (1768468800100ULL + 11644473600000ULL) * 10000ULL;
  rec.timeHigh = static_cast<uint32_t>(ft >> 32);
  rec.timeLow = static_cast<uint32_t>(ft);
  t = ledgerTimeOf(rec);
  EXPECT_FALSE(t.counter);
  EXPECT_EQ(t.ms, 1768468800100LL);
}

}  // namespace

namespace {

TEST(CallLedgerEvent, EveryEndedCallReachesTheSinkWithItsFields) {
  struct Seen {
    std::vector<CallEvent> calls;
  } seen;
  EventSink sink;
  sink.self = &seen;
  sink.event = [](void* self, const Event& e) {
    ASSERT_EQ(e.type, EventType::Call);
    static_cast<Seen*>(self)->calls.push_back(e.call());
  };
  Ledger l;
  l.ledger.events = &sink;
  l.ledger.text = false;
  Q931Summary setup = message(false, 2, false, kSetup);
  setup.hasBearer = true;
  setup.capability = 0x10;
  setup.channel = 2;
  callLedgerMessage(l.ledger, l.out.stream, 3, at(1000), setup);
  l.incoming(3, 1500, true, 2, kConnect);
  Q931Summary disc = message(false, 2, false, kDisconnect);
  disc.hasCause = true;
  disc.cause = 16;
  disc.causeLocation = 4;
  callLedgerMessage(l.ledger, l.out.stream, 3, at(4500), disc);
  l.incoming(3, 4600, true, 2, kRelease);
  l.incoming(3, 9000, false, 9, kSetup);  // still open at the end
  ASSERT_EQ(seen.calls.size(), 1u);
  callLedgerOpenEvents(l.ledger, &sink);
  callLedgerFinish(l.ledger, l.out.stream);  // adds no event of its own
  EXPECT_EQ(l.out.text(), "");  // no text beside the events
  ASSERT_EQ(seen.calls.size(), 2u);
  const CallEvent& e = seen.calls[0];
  EXPECT_EQ(e.driver, 3);
  EXPECT_EQ(e.cr, 2u);
  EXPECT_EQ(e.dir, CallDir::In);
  EXPECT_STREQ(e.bearer, "3.1 kHz audio");
  EXPECT_EQ(e.channel.value, 2);
  EXPECT_EQ(e.durationMs.value, 3000);
  EXPECT_EQ(e.clearedBy, CallClearedBy::Remote);
  EXPECT_EQ(e.cause.value, 16);
  EXPECT_EQ(e.causeLocation.value, 4);
  EXPECT_TRUE(e.endTs.present && e.endTs.isFileTime);
  EXPECT_FALSE(e.alertTs.present);
  EXPECT_STREQ(e.state, "ended");
  EXPECT_STREQ(seen.calls[1].state, "setup");
  EXPECT_FALSE(seen.calls[1].durationMs.present);
}

}  // namespace
