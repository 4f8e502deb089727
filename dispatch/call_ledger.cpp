// The call ledger: record routing and segment collection as the adapter
// dispatch does it, the call table, and the ledger's lines.
#include "dispatch/call_ledger.h"

#include "dispatch/record_route.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "decode/adapter/q931.h"
#include "decode/adapter/q931_ie_detail.h"
#include "base/digits.h"
#include "base/nametable.h"
#include "base/safetext.h"
#include "base/textbuf.h"

namespace {

void writeText(FILE* out, const TextBuf& t) {
  if (t.len) std::fwrite(t.buf, 1, t.len, out);
}

// Q.931 message types the ledger acts on.
constexpr uint8_t kAlerting = 0x01, kCallProceeding = 0x02, kProgress = 0x03, kSetup = 0x05,
                  kConnect = 0x07, kSetupAck = 0x0D, kConnectAck = 0x0F, kDisconnect = 0x45,
                  kRelease = 0x4D, kReleaseComplete = 0x5A;

constexpr uint8_t kCodeSignalling = 21, kCodeSignallingEvent = 22;
constexpr size_t kEntryLimit = kEntryCopySize - 1;

constexpr NameEntry kBearerNames[] = {
    {0x00, "speech"},
    {0x08, "unrestricted digital"},
    {0x09, "restricted digital"},
    {0x10, "3.1 kHz audio"},
    {0x11, "7 kHz audio"},
    {0x18, "video"},
};

// By AocCharge::Kind.
constexpr const char* kChargeKindNames[] = {nullptr, "not_available", "free", "currency", "units"};
static_assert(AocCharge::kUnits == 4 && AocCharge::kNotAvailable == 1, "kChargeKindNames follows AocCharge::Kind");

constexpr const char* kPhaseNames[] = {"setup",  "proceeding",    "alerting",
                                       "active", "disconnecting", "released"};

// 100-ns intervals from 1601-01-01 to 1970-01-01.
constexpr uint64_t kFileTimeUnixEpoch = 116444736000000000ULL;

uint32_t callKey(uint16_t driver, bool allocatedHere, uint16_t cr) {
  return (static_cast<uint32_t>(driver) << 17) | (allocatedHere ? 1u << 16 : 0u) | cr;
}

void copyDigits(char (&to)[40], bool& cut, ByteView digits) {
  size_t n = digits.size < sizeof to - 1 ? digits.size : sizeof to - 1;
  if (n) std::memcpy(to, digits.data, n);
  to[n] = 0;
  cut = digits.size > n;
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(int64_t z, int& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

void addTime(TextBuf& t, const LedgerTime& time) {
  if (!time.present) {
    t.addChar('-');
    return;
  }
  if (time.counter) {
    t.add("%lldms", static_cast<long long>(time.ms));
    return;
  }
  const int64_t days = time.ms >= 0 ? time.ms / 86400000 : (time.ms - 86399999) / 86400000;
  const int64_t inDay = time.ms - days * 86400000;
  int y;
  unsigned m, d;
  civilFromDays(days, y, m, d);
  // "%04d-%02u-%02uT%02u:%02u:%02u.%03uZ" from the digit kit: one line per
  // call, so it stays off the formatter.
  addSignedDec(t, y, 4);
  t.addChar('-');
  addDec(t, m, 2);
  t.addChar('-');
  addDec(t, d, 2);
  t.addChar('T');
  addDec(t, static_cast<unsigned>(inDay / 3600000), 2);
  t.addChar(':');
  addDec(t, static_cast<unsigned>(inDay / 60000 % 60), 2);
  t.addChar(':');
  addDec(t, static_cast<unsigned>(inDay / 1000 % 60), 2);
  t.addChar('.');
  addDec(t, static_cast<unsigned>(inDay % 1000), 3);
  t.addChar('Z');
}

// The span between two times of one kind, or -1.
int64_t span(const LedgerTime& from, const LedgerTime& to) {
  if (!from.present || !to.present || from.counter != to.counter || to.ms < from.ms) return -1;
  return to.ms - from.ms;
}

void addSpan(TextBuf& t, int64_t ms) {
  if (ms < 0) {
    t.addChar('-');
  } else if (ms / 1000 <= 0xFFFFFFFFLL) {
    addDec(t, static_cast<unsigned>(ms / 1000), 1);
    t.addChar('.');
    addDec(t, static_cast<unsigned>(ms % 1000), 3);
    t.addChar('s');
  } else {
    t.add("%lld.%03llds", static_cast<long long>(ms / 1000), static_cast<long long>(ms % 1000));
  }
}

void addDigits(TextBuf& t, bool has, const char* digits, bool cut) {
  if (!has) {
    t.addChar('-');
    return;
  }
  t.addChar('\'');
  safeTextAdd(t, digits);
  if (cut) t.addText("...");
  t.addChar('\'');
}

void addCharge(TextBuf& t, const AocCharge& c) {
  switch (c.kind) {
    case AocCharge::kCurrency: {
      t.addChar('\'');
      safeTextAdd(t, c.currency);
      t.addText("' ");
      addDec(t, c.amount, 1);
      t.addText(" x ");
      t.addText(kAocMultiplierNames[c.multiplier]);
      break;
    }
    case AocCharge::kUnits:
      addDec(t, c.units, 1);
      t.addText(c.units == 1 ? " unit" : " units");
      break;
    case AocCharge::kFree: t.addText("free of charge"); break;
    case AocCharge::kNotAvailable: t.addText("not available"); break;
    case AocCharge::kNone: t.addChar('-'); break;
  }
}

void countEnded(LedgerCounts& k, const LedgerCall& call) {
  if (call.connect.present) {
    ++k.answered;
    int64_t ms = span(call.setup, call.connect);
    if (ms >= 0) {
      k.connectMsTotal += static_cast<uint64_t>(ms);
      ++k.connectTimed;
    }
  } else {
    ++k.unanswered;
    if (call.hasCause) ++k.unansweredByCause[call.cause & 0x7F];
    else ++k.unansweredNoCause;
  }
}

// An ended call written: its line and, when someone listens, its event.
void writeEnded(CallLedger& ledger, FILE* out, const LedgerCall& call) {
  if (ledger.text) callLedgerWriteCall(out, call, true);
  if (ledger.events) {
    CallEvent e;
    callLedgerEventOf(call, true, e);
    emitEvent(ledger.events, e);
  }
}

void endCall(CallLedger& ledger, FILE* out, LedgerCall& call, const LedgerTime& t) {
  call.end = t;
  call.phase = CallPhase::kReleased;
  countEnded(ledger.counts, call);
  writeEnded(ledger, out, call);
}

EventTime eventTime(const LedgerTime& t) {
  EventTime e;
  if (!t.present) return e;
  e.present = true;
  if (t.counter) {
    e.uptimeMs = static_cast<uint32_t>(t.ms);
  } else {
    e.isFileTime = true;
    e.fileTime = static_cast<uint64_t>(t.ms + static_cast<int64_t>(kFileTimeUnixEpoch / 10000)) * 10000u;
  }
  return e;
}

// The first clearing message sets who cleared and when; the first cause of
// the clearing messages is the call's (a STATUS's cause is not).
void noteClearing(LedgerCall& call, const LedgerTime& t, bool sent, const Q931Summary& m) {
  if (m.hasCause && !call.hasCause) {
    call.hasCause = true;
    call.cause = m.cause;
    call.causeLocation = m.causeLocation;
  }
  if (call.clear.present) return;
  call.clear = t;
  call.clearedLocal = sent;
}

void takeElements(LedgerCall& call, const Q931Summary& m) {
  if (m.hasCalling && !call.hasCalling) {
    call.hasCalling = true;
    copyDigits(call.calling, call.callingCut, m.calling);
  }
  if (m.hasCalled && !call.hasCalled) {
    call.hasCalled = true;
    copyDigits(call.called, call.calledCut, m.called);
  }
  if (m.hasBearer && !call.hasBearer) {
    call.hasBearer = true;
    call.capability = m.capability;
  }
  if (m.channel && !call.channel) call.channel = m.channel;
  // A final charge stands; later interim ones do not replace it.
  if (m.hasCharge && !(call.hasCharge && call.charge.final && !m.charge.final)) {
    call.hasCharge = true;
    call.charge = m.charge;
  }
}

void advance(LedgerCall& call, CallPhase phase) {
  if (phase > call.phase) call.phase = phase;
}

}  // namespace

void callLedgerEventOf(const LedgerCall& call, bool ended, CallEvent& e) {
  e = CallEvent();
  e.driver = call.driver;
  e.cr = call.cr;
  e.crFlag = call.crFlag;
  e.dir = call.out ? CallDir::Out : CallDir::In;
  if (call.hasCalling) e.calling.set(call.calling);
  e.calling.cut = call.callingCut;
  if (call.hasCalled) e.called.set(call.called);
  e.called.cut = call.calledCut;
  if (call.hasBearer) e.bearer = nameOf(kBearerNames, call.capability);
  if (call.channel) e.channel.set(call.channel);
  e.setupTs = eventTime(call.setup);
  e.alertTs = eventTime(call.alert);
  e.connectTs = eventTime(call.connect);
  e.endTs = eventTime(call.end);
  const int64_t duration = span(call.connect, call.clear);
  if (duration >= 0) e.durationMs.set(duration);
  if (call.clear.present) e.clearedBy = call.clearedLocal ? CallClearedBy::Local : CallClearedBy::Remote;
  if (call.hasCause) {
    e.cause.set(call.cause);
    e.causeText = q931CauseText(call.cause);
    e.causeLocation.set(call.causeLocation);
  }
  if (call.hasCharge) e.charge = kChargeKindNames[call.charge.kind];
  if (call.hasCharge && call.charge.kind == AocCharge::kUnits) e.chargeUnits.set(call.charge.units);
  if (call.hasCharge && call.charge.kind == AocCharge::kCurrency) {
    e.chargeCurrency.set(call.charge.currency);
    e.chargeAmount.set(call.charge.amount);
    e.chargeMultiplier.set(call.charge.multiplier);
  }
  e.state = ended ? "ended" : kPhaseNames[static_cast<unsigned>(call.phase)];
}

LedgerTime ledgerTimeOf(const DebugRecord& rec) {
  LedgerTime t;
  t.present = true;
  if (rec.timeHigh == 0) {
    t.counter = true;
    t.ms = rec.timeLow;
    return t;
  }
  const uint64_t ft = (static_cast<uint64_t>(rec.timeHigh) << 32) | rec.timeLow;
  t.ms = (static_cast<int64_t>(ft / 10000) - static_cast<int64_t>(kFileTimeUnixEpoch / 10000));
  return t;
}

void callLedgerWriteCall(FILE* out, const LedgerCall& call, bool ended) {
  FixedText<1024> t;
  t.addText(ended ? "CALL " : "OPEN ");
  addTime(t, call.setup);
  t.addText(" drv ");
  addDec(t, call.driver, 1);
  t.addText(" cr ");
  addHex(t, call.cr, 4, false);
  t.addText(call.out ? " out " : " in  ");
  addDigits(t, call.hasCalling, call.calling, call.callingCut);
  t.addText(" -> ");
  addDigits(t, call.hasCalled, call.called, call.calledCut);
  t.addChar(' ');
  if (!call.hasBearer) t.addChar('-');
  else if (const char* name = nameOf(kBearerNames, call.capability)) t.addText(name);
  else t.add("capability 0x%02x", call.capability);
  t.addText(" B");
  if (call.channel) addDec(t, call.channel, 1);
  else t.addChar('-');
  t.addText(" alert ");
  addSpan(t, span(call.setup, call.alert));
  t.addText(" connect ");
  addSpan(t, span(call.setup, call.connect));
  t.addText(" duration ");
  addSpan(t, span(call.connect, call.clear));
  t.addText(" cleared ");
  t.addText(!call.clear.present ? "-" : call.clearedLocal ? "local" : "remote");
  t.addText(" cause ");
  if (call.hasCause) {
    addDec(t, call.cause, 1);
    t.addText(" '");
    t.addText(q931CauseText(call.cause));
    t.addText("' (");
    if (const char* where = q931LocationName(call.causeLocation)) {
      t.addText(where);
    } else {
      t.addText("location ");
      addDec(t, call.causeLocation, 1);
    }
    t.addChar(')');
  } else {
    t.addChar('-');
  }
  t.addText(" charge ");
  if (call.hasCharge) addCharge(t, call.charge);
  else t.addChar('-');
  if (!ended) t.add(" state %s", kPhaseNames[static_cast<unsigned>(call.phase)]);
  t.addChar('\n');
  writeText(out, t);
}

void callLedgerMessage(CallLedger& ledger, FILE* out, uint16_t driver, const LedgerTime& t,
                       const Q931Summary& m) {
  LedgerCounts& k = ledger.counts;
  if (ledger.finished) return;
  ++k.messages;
  if (m.pd != 0x08) {
    ++k.unmatched;
    return;
  }
  if (m.crLength == 0 || m.cr == 0) {
    ++k.global;
    return;
  }
  if (m.dir == Q931Direction::kUnknown) {
    ++k.undirected;
    return;
  }
  const bool sent = m.dir == Q931Direction::kSent;
  // The side that allocated the reference sends it with the flag clear.
  const bool allocatedHere = sent != m.crFlag;
  const uint32_t key = callKey(driver, allocatedHere, m.cr);
  auto it = ledger.open.find(key);

  if (m.type == kSetup) {
    if (m.crFlag) {
      ++k.unmatched;  // a SETUP always comes from the side that allocated
      return;
    }
    if (it != ledger.open.end()) {
      LedgerCall& old = it->second;
      // A repeated SETUP before any answer belongs to the same call.
      if (old.phase == CallPhase::kSetup && old.out == sent) {
        takeElements(old, m);
        return;
      }
      if (old.phase != CallPhase::kReleased) {
        ++k.unmatched;
        return;
      }
      ledger.open.erase(it);  // the reference is used again: a new call
    }
    LedgerCall call;
    call.driver = driver;
    call.cr = m.cr;
    call.crFlag = m.crFlag;
    call.out = sent;
    call.setup = t;
    takeElements(call, m);
    (sent ? k.callsOut : k.callsIn)++;
    ledger.open.emplace(key, call);
    return;
  }

  if (it == ledger.open.end()) {
    ++k.unmatched;
    return;
  }
  LedgerCall& call = it->second;
  if (call.phase == CallPhase::kReleased) {
    // The RELEASE COMPLETE answering the RELEASE that ended the call.
    if (m.type == kReleaseComplete) ledger.open.erase(it);
    else ++k.unmatched;
    return;
  }
  takeElements(call, m);
  switch (m.type) {
    case kCallProceeding:
    case kSetupAck:
    case kProgress:
      advance(call, CallPhase::kProceeding);
      break;
    case kAlerting:
      if (!call.alert.present) call.alert = t;
      advance(call, CallPhase::kAlerting);
      break;
    case kConnect:
      if (!call.connect.present) call.connect = t;
      advance(call, CallPhase::kActive);
      break;
    case kConnectAck:
      advance(call, CallPhase::kActive);
      break;
    case kDisconnect:
      noteClearing(call, t, sent, m);
      advance(call, CallPhase::kDisconnecting);
      break;
    case kRelease:
      noteClearing(call, t, sent, m);
      endCall(ledger, out, call, t);  // kept until its RELEASE COMPLETE
      break;
    case kReleaseComplete:
      noteClearing(call, t, sent, m);
      endCall(ledger, out, call, t);
      ledger.open.erase(it);
      break;
    default:
      break;
  }
}

void callLedgerRecord(CallLedger& ledger, FILE* out, const DebugRecord& rec) {
  if (ledger.finished) return;
  ByteView e = recordAdapterEntry(rec, recordRoute(rec));
  if (e.size < 3) return;
  if (e.size > kEntryLimit) e.size = kEntryLimit;
  const uint8_t code = e.u8(0);
  if (code != kCodeSignalling && code != kCodeSignallingEvent) return;
  XlogCollection& c = ledger.collection;
  size_t lost = 0;
  if (xlogCollectStep(c, e, lost) != XlogSegmentResult::kComplete) return;
  Q931Summary m;
  const size_t n = c.length < kXlogCollectCapacity ? c.length : kXlogCollectCapacity;
  if (code == kCodeSignalling && (e.le16(2) & 0xFF) == 1 && q931Summarize(ByteView(c.bytes, n), m))
    callLedgerMessage(ledger, out, rec.driverId, ledgerTimeOf(rec), m);
  xlogCollectRestart(c);
}

namespace {

void tapRecord(void* self, const DebugRecord& rec) {
  CallLedger& ledger = *static_cast<CallLedger*>(self);
  flockfile(ledger.out);
  callLedgerRecord(ledger, ledger.out, rec);
  funlockfile(ledger.out);
  if (ledger.next) ledger.next->record(ledger.next->self, rec);
}

void tapBufferEnd(void* self) {
  CallLedger& ledger = *static_cast<CallLedger*>(self);
  std::fflush(ledger.out);
  if (ledger.next) ledger.next->bufferEnd(ledger.next->self);
}

}  // namespace

RecordTap callLedgerTap(CallLedger& ledger, FILE* out, const RecordTap* next) {
  ledger.out = out;
  ledger.next = next;
  return RecordTap{tapRecord, tapBufferEnd, &ledger};
}

namespace {

// The calls still open, in the order they began.
std::vector<const LedgerCall*> openCalls(const CallLedger& ledger) {
  std::vector<const LedgerCall*> still;
  for (const auto& [key, call] : ledger.open)
    if (call.phase != CallPhase::kReleased) still.push_back(&call);
  std::sort(still.begin(), still.end(), [](const LedgerCall* a, const LedgerCall* b) {
    if (a->setup.ms != b->setup.ms) return a->setup.ms < b->setup.ms;
    if (a->driver != b->driver) return a->driver < b->driver;
    return a->cr < b->cr;
  });
  return still;
}

}  // namespace

void callLedgerOpenEvents(const CallLedger& ledger, EventSink* sink) {
  for (const LedgerCall* call : openCalls(ledger)) {
    CallEvent e;
    callLedgerEventOf(*call, false, e);
    emitEvent(sink, e);
  }
}

void callLedgerFinish(CallLedger& ledger, FILE* out) {
  if (ledger.finished) return;
  ledger.finished = true;
  if (!ledger.text) return;
  const LedgerCounts& k = ledger.counts;
  FixedText<256> line;
  const std::vector<const LedgerCall*> still = openCalls(ledger);
  const uint64_t open = still.size();
  line.add("open calls: %llu\n", static_cast<unsigned long long>(open));
  writeText(out, line);
  for (const LedgerCall* call : still) callLedgerWriteCall(out, *call, false);

  line.clear();
  line.add("calls: %llu (%llu in, %llu out), %llu answered, %llu not answered, %llu open\n",
           static_cast<unsigned long long>(k.callsIn + k.callsOut),
           static_cast<unsigned long long>(k.callsIn), static_cast<unsigned long long>(k.callsOut),
           static_cast<unsigned long long>(k.answered), static_cast<unsigned long long>(k.unanswered),
           static_cast<unsigned long long>(open));
  writeText(out, line);
  for (unsigned cause = 0; cause < 128; ++cause) {
    if (!k.unansweredByCause[cause]) continue;
    line.clear();
    line.add("  not answered, cause %u '%s': %llu\n", cause, q931CauseText(cause),
             static_cast<unsigned long long>(k.unansweredByCause[cause]));
    writeText(out, line);
  }
  if (k.unansweredNoCause) {
    line.clear();
    line.add("  not answered, no cause: %llu\n", static_cast<unsigned long long>(k.unansweredNoCause));
    writeText(out, line);
  }
  line.clear();
  line.addText("mean time to connect: ");
  if (k.connectTimed) addSpan(line, static_cast<int64_t>(k.connectMsTotal / k.connectTimed));
  else line.addChar('-');
  line.add(" (%llu timed)\n", static_cast<unsigned long long>(k.connectTimed));
  writeText(out, line);
  line.clear();
  line.add("messages: %llu, unmatched %llu, global call reference %llu, direction unknown %llu\n",
           static_cast<unsigned long long>(k.messages), static_cast<unsigned long long>(k.unmatched),
           static_cast<unsigned long long>(k.global), static_cast<unsigned long long>(k.undirected));
  writeText(out, line);
}
