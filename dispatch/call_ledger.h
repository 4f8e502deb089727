// The call ledger: Q.931 messages of the signalling trace joined into calls.
// A call is keyed by driver, call reference value and the side that
// allocated the reference; it begins with SETUP and ends with RELEASE (or a
// RELEASE COMPLETE without one). Only open calls are remembered: an ended
// call is written as one line and forgotten.
#pragma once

#include <cstdint>
#include <cstdio>
#include <unordered_map>

#include "base/record.h"
#include "decode/adapter/q931_summary.h"
#include "decode/adapter/xlog.h"
#include "decode/events.h"
#include "dispatch/record_tap.h"

// A record's time: milliseconds since 1970 (file-time stamps) or of the
// driver's millisecond counter.
struct LedgerTime {
  bool present = false;
  bool counter = false;
  int64_t ms = 0;
};

enum class CallPhase : uint8_t { kSetup, kProceeding, kAlerting, kActive, kDisconnecting, kReleased };

struct LedgerCall {
  uint16_t driver = 0;
  uint16_t cr = 0;
  bool crFlag = false;  // the flag of the SETUP: 0 from the side that allocated it
  bool out = false;     // SETUP sent
  CallPhase phase = CallPhase::kSetup;
  LedgerTime setup, alert, connect, clear, end;
  char calling[40] = {}, called[40] = {};  // digits, cut to 39 bytes
  bool callingCut = false, calledCut = false;
  bool hasCalling = false, hasCalled = false;
  bool hasBearer = false;
  uint8_t capability = 0;
  unsigned channel = 0;
  bool clearedLocal = false;  // valid once clear.present
  bool hasCause = false;
  uint8_t cause = 0, causeLocation = 0;
  bool hasCharge = false;
  AocCharge charge;
};

struct LedgerCounts {
  uint64_t callsIn = 0, callsOut = 0;
  uint64_t answered = 0;
  uint64_t unanswered = 0;
  uint64_t unansweredByCause[128] = {};
  uint64_t unansweredNoCause = 0;
  uint64_t connectMsTotal = 0;  // over the answered calls with both times
  uint64_t connectTimed = 0;
  uint64_t unmatched = 0;     // messages that fit no call
  uint64_t global = 0;        // messages with the global or dummy call reference
  uint64_t undirected = 0;    // messages of unknown direction (kind 0)
  uint64_t messages = 0;      // layer-3 messages seen
};

// Everything the ledger remembers over a run; owned by the run mode.
struct CallLedger {
  std::unordered_map<uint32_t, LedgerCall> open;  // by driver, side, call reference
  LedgerCounts counts;
  // The ledger's own segment collector, as the pcapng export keeps one.
  XlogCollection collection;
  bool finished = false;
  // Who takes a `call` event for every call that ends; null: nobody. The
  // event carries the sink's current record.
  EventSink* events = nullptr;
  bool text = true;  // off: the call lines and the summary are not written
  // Set by callLedgerTap.
  FILE* out = nullptr;
  const RecordTap* next = nullptr;
};

// The record loop's tap that feeds the ledger, writing to out. Every record
// and buffer end goes on to next (the pcapng export's tap) when there is one.
// The ledger's updates hold out's lock, so a finish on another thread (a
// signal's) waits for them.
RecordTap callLedgerTap(CallLedger& ledger, FILE* out, const RecordTap* next);

// One record that passed the record loop's filters: its signalling segments
// are collected and every completed message goes to callLedgerMessage.
void callLedgerRecord(CallLedger& ledger, FILE* out, const DebugRecord& rec);

// One layer-3 message at time t of driver `driver`; writes the line of a
// call it ends.
void callLedgerMessage(CallLedger& ledger, FILE* out, uint16_t driver, const LedgerTime& t,
                       const Q931Summary& m);

// End of the run (or a signal): the calls still open, one line each, and the
// summary. Once only; later records are ignored. It gives no events: an
// event's listener may be gone by then (see callLedgerOpenEvents).
void callLedgerFinish(CallLedger& ledger, FILE* out);

// A `call` event for each call still open, with the state it reached, in
// the order the calls began; the ledger is left as it was.
void callLedgerOpenEvents(const CallLedger& ledger, EventSink* sink);

// The line of one call, as callLedgerMessage and callLedgerFinish write it.
void callLedgerWriteCall(FILE* out, const LedgerCall& call, bool ended);

// The call as an event: ended, or open with the state it reached.
void callLedgerEventOf(const LedgerCall& call, bool ended, CallEvent& e);

// A record's time as the ledger keeps it.
LedgerTime ledgerTimeOf(const DebugRecord& rec);
