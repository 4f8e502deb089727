// The record loop.
#include "dispatch/interp.h"

#include <cstdio>
#include <cstring>

#include "base/diag.h"
#include "decode/ppp/ppp.h"
#include "decode/wan/wan.h"
#include "platform/filetime.h"
#include "dispatch/adapter_dispatch.h"
#include "dispatch/record_route.h"
#include "dispatch/json_export.h"
#include "dispatch/session.h"
#include "base/hexdigits.h"
#include "base/mask_bit.h"
#include "base/safetext.h"
#include "base/textout.h"

static bool outsideWindow(const RecordLoopOptions& s, int hour, int minute) {
  if (hour < s.startHour || (hour == s.startHour && minute < s.startMinute)) return true;
  if (hour > s.endHour || (hour == s.endHour && minute > s.endMinute)) return true;
  return false;
}

static void checkSequence(FILE* out, RecordLoopState& state, uint32_t s) {
  uint32_t last = state.lastSequence;
  if (last > s)
    writeFormatted(out, "Marlog: sequence mismatch %ld / %ld\n", asLong32(last), asLong32(s));
  else if (last + 1 < s)
    writeFormatted(out, "==> missing sequence %ld - %ld\n", asLong32(last + 1), asLong32(s - 1));
  state.lastSequence = s;
}

static bool insideWindow(const DebugRecord& rec, const RecordLoopOptions& options) {
  if (rec.timeHigh == 0) return true;
  LocalTimeOfDay t = fileTimeToLocal((static_cast<uint64_t>(rec.timeHigh) << 32) | rec.timeLow);
  return !outsideWindow(options, t.hour, t.minute);
}

// Prints the time field; false when the time window filters the record.
static bool printTime(FILE* out, RecordLoopState& state, const DebugRecord& rec,
                      const RecordLoopOptions& options) {
  char buf[32];
  if (rec.timeHigh != 0) {
    uint64_t ft = (static_cast<uint64_t>(rec.timeHigh) << 32) | rec.timeLow;
    LocalTimeOfDay t = fileTimeToLocal(ft);
    if (outsideWindow(options, t.hour, t.minute)) return false;
    long tod = t.hour * 3600L + t.minute * 60L + t.second;
    long prev = state.previousTimeOfDay;
    if (prev > 0) {
      if (tod < prev) prev -= 86400;  // the day has wrapped
      if (tod > prev + 5) std::fputs("--\n", out);
    }
    state.previousTimeOfDay = tod;
    // The fields written by hand: the prefix is printed for every record,
    // and printf is the loop's largest cost.
    char* p = buf;
    if (t.hour < 10) {
      *p++ = ' ';
      *p++ = static_cast<char>('0' + t.hour);
    } else {
      p = putDec2(p, static_cast<unsigned>(t.hour));
    }
    *p++ = ':';
    p = putDec2(p, static_cast<unsigned>(t.minute));
    *p++ = ':';
    p = putDec2(p, static_cast<unsigned>(t.second));
    *p++ = '.';
    *p++ = static_cast<char>('0' + t.millisecond / 100);
    p = putDec2(p, static_cast<unsigned>(t.millisecond % 100));
    *p++ = ' ';
    std::fwrite(buf, 1, static_cast<size_t>(p - buf), out);
  } else {
    uint32_t m = rec.timeLow;
    writeFormatted(out, "%4u:%04u:%03u ", m / 3600000u, (m / 1000u) % 3600u, m % 1000u);
  }
  return true;
}

// Prints the rest of the record's line and its decode; returns the class
// letter shown.
static char dispatchRecord(FILE* out, DecodeContext& ctx, const DebugRecord& rec, int maskBit) {
  int type = rec.messageType();
  int cls = rec.driverClass();
  int proc = rec.processor();
  // Processor, class letter and driver id: composed here, written once.
  char head[16];
  char* h = head;
  if (proc >= 0 && cls != 6) {
    *h++ = static_cast<char>('0' + proc);
    *h++ = ' ';
  }
  const char letter = (type == kMsgBinary && (cls == 5 || cls == 6)) ? 'B' : classLetter(maskBit);
  *h++ = letter;
  *h++ = ' ';
  char digits[8];
  char* d = digits + sizeof digits;
  unsigned id = rec.driverId;
  do {
    *--d = static_cast<char>('0' + id % 10);
    id /= 10;
  } while (id);
  if (digits + sizeof digits - d < 2) *h++ = ' ';
  while (d < digits + sizeof digits) *h++ = *d++;
  *h++ = ' ';
  std::fwrite(head, 1, static_cast<size_t>(h - head), out);
  ByteView p = rec.view();
  switch (recordRoute(rec)) {
    case RecordRoute::kText:
      safeTextWrite(out, p.sub(0, p.strLen(0)));
      std::fputc('\n', out);
      break;
    case RecordRoute::kFlags:
      writeFormatted(out, "active debug flags 0x%08lX\n", static_cast<unsigned long>(p.le32(0)));
      break;
    case RecordRoute::kWan:
      wanDecodeRecord(out, rec, ctx.options.events);
      break;
    case RecordRoute::kAdapter:
      adapterRecordDispatch(out, ctx, rec);
      break;
    case RecordRoute::kClass6:
      class6RecordDispatch(out, ctx, rec);
      break;
    case RecordRoute::kHexDump:
      printBinaryRecord(out, rec);
      break;
    case RecordRoute::kPpp:
      pppDecodeRecord(out, rec, ctx.options.events);
      break;
    case RecordRoute::kUnknown:
      writeFormatted(out, "unknown message type 0x%lx, fatal happens !\n", static_cast<unsigned long>(type));
      break;
  }
  return letter;
}

// With the JSON export the loop writes into the export's text stream; what
// it holds is shown on the terminal stream (when text is) at the end of a
// buffer, before a diagnostic and whenever this much has gathered, so the
// text stays the same. The loop's own lines (a sequence note, the "--" of a
// time gap) go before the record's own.
constexpr size_t kPendingText = 256 * 1024;

static void showPending(JsonExport& j, FILE* terminal) {
  size_t n = 0;
  const char* bytes = jsonExportText(j, n);
  if (terminal && n) std::fwrite(bytes, 1, n, terminal);
  jsonExportTextReset(j);
  j.textDone = 0;
}

// One record that passed the filters: decoded into the text stream with
// the export's sink in the decoders' context, handed to the tap, its object
// composed. False when the time window filters it.
static bool jsonRecord(Session& session, JsonExport& j, FILE* out, FILE* terminal, const DebugRecord& rec,
                       int maskBit, const RecordLoopOptions& options) {
  jsonExportBegin(j, rec);
  size_t start = 0;  // the loop's lines since the record before end here
  jsonExportText(j, start);
  if (!printTime(out, session.loop, rec, options)) return false;
  DecodeContext& ctx = session.decode;
  ctx.options.events = &j.sink;
  JsonRecordText t;
  t.letter = dispatchRecord(out, ctx, rec, maskBit);
  ctx.options.events = nullptr;
  t.kind = jsonRecordKind(rec);
  // The tap before the object is composed: the call ledger's event of a
  // call this record ends belongs in it.
  if (options.tap) options.tap->record(options.tap->self, rec);
  size_t end = 0;
  const char* bytes = jsonExportText(j, end);
  t.notes = bytes + j.textDone;
  t.notesLength = start - j.textDone;
  if (end >= start + 3 && std::memcmp(bytes + start, "--\n", 3) == 0) start += 3;
  t.text = bytes + start;
  t.textLength = end - start;
  jsonExportRecord(j, rec, t);
  j.textDone = end;
  if (end >= kPendingText) showPending(j, terminal);
  return true;
}

// Walks the whole records at the start of buf; with text, prints them, and
// hands those that pass the filters to the tap. A buffer only tapped (it is
// written raw elsewhere) gives no diagnostics. Returns the bytes consumed.
static size_t walkRecords(Session& session, const uint8_t* buf, size_t count, const RecordLoopOptions& options,
                          bool tapOnly, RecordLoopStatus& status) {
  RecordLoopState& state = session.loop;
  bool text = options.text && !tapOnly;
  FILE* terminal = text ? session.out : nullptr;
  JsonExport* json = options.json;
  FILE* out = json ? jsonExportTextStream(*json) : session.out;
  size_t pos = 0;
  size_t remain = count;
  while (remain >= kRecordHeaderSize) {
    if (recordLoopLimitReached(session, options)) break;
    const uint8_t* at = buf + pos;
    ByteView head(at, remain);
    bool current = head.le16(10) == kFormatMarker;
    uint64_t length;
    bool corrupt;
    uint16_t driverId;
    if (current) {
      uint32_t n = head.le16(8);
      length = recordLength(n);
      corrupt = n > kMaxPayload;
      driverId = head.le16(12);
    } else {
      uint32_t n = head.le32(8);
      length = oldRecordLength(n);
      corrupt = n > kMaxOldPayload;
      driverId = head.le16(0);
    }
    if (corrupt) {
      status = {true, driverId, length, state.consumed + pos};
      break;
    }
    if (remain < length) break;
    if (!current) {
      recordConvertOld(at, session.scratch);
      at = session.scratch;
    }
    uint64_t offset = state.consumed + pos;
    pos += length;
    remain -= length;

    DebugRecord rec = recordFromBytes(at);
    int cls = rec.driverClass();
    if (cls == 0 || cls > 32) {
      if (tapOnly) continue;
      if (json) showPending(*json, terminal);
      std::fflush(session.out);
      printDiagnosticAt(offset, "corrupted input, msgType %04x\n", rec.typeWord);
      continue;
    }
    int maskBit = recordMaskBit(rec);
    int type = rec.messageType();
    if ((text || (json && !tapOnly)) && type != kMsgText && type != kMsgFlags)
      checkSequence(out, state, rec.sequence);

    const RecordLoopOptions& s = options;
    int proc = rec.processor();
    if (s.processor >= 0 && proc >= 0 && proc != s.processor) continue;
    if (s.driverId != kNoDriver && s.driverId != rec.driverId) continue;
    if (!(s.debugMask & (1u << maskBit))) continue;
    if (json) {
      if (!jsonRecord(session, *json, out, terminal, rec, maskBit, options)) continue;
    } else if (text) {
      if (!printTime(out, state, rec, options)) continue;
      dispatchRecord(out, session.decode, rec, maskBit);
    } else if (!insideWindow(rec, options)) {
      continue;
    }
    if (options.tap && !json) options.tap->record(options.tap->self, rec);
    ++state.passed;
  }
  if (json) showPending(*json, terminal);
  return pos;
}

RecordLoopStatus recordLoop(Session& session, uint8_t* buf, size_t& count, const RecordLoopOptions& options) {
  RecordLoopStatus status;
  session.decode.options = options.decode;
  // The stream is held for the whole batch: the many small writes inside
  // then find it already taken instead of each locking it anew, and a
  // termination from the signal thread flushes between batches.
  FILE* out = session.out;
  flockfile(out);
  size_t pos = walkRecords(session, buf, count, options, false, status);
  size_t remain = count - pos;
  std::fflush(out);
  funlockfile(out);
  session.loop.consumed += pos;
  if (options.json) jsonExportBufferEnd(*options.json);
  if (options.tap) options.tap->bufferEnd(options.tap->self);
  if (remain && pos) std::memmove(buf, buf + pos, remain);
  count = remain;
  return status;
}

void recordLoopTapOnly(Session& session, const uint8_t* buf, size_t count, const RecordLoopOptions& options) {
  if (!options.tap && !options.recordLimit && !options.json) return;
  RecordLoopStatus status;
  session.decode.options = options.decode;  // the JSON export decodes these records
  walkRecords(session, buf, count, options, true, status);
  if (options.json) jsonExportBufferEnd(*options.json);
  if (options.tap) options.tap->bufferEnd(options.tap->self);
}

bool recordLoopLimitReached(const Session& session, const RecordLoopOptions& options) {
  return options.recordLimit && session.loop.passed >= options.recordLimit;
}

void recordLoopReportCorrupt(const RecordLoopStatus& status) {
  printDiagnosticAt(status.offset, "corrupted input, msg_id %ld / size %ld\n", asLong32(status.driverId),
                    asLong32(static_cast<unsigned long>(status.length)));
}
