// JSON Lines output. Each record's object is composed with RapidJSON's
// Writer into the buffer of the current batch; the decoders' events are
// composed as they come into a second buffer and copied into the record's
// "events" array when the record ends. Both buffers keep their room from
// record to record, so a run allocates only while they grow.
#include "dispatch/json_export.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/diag.h"
#include "base/safetext.h"
#include "base/utc_time.h"
#include "dispatch/json_writer.h"
#include "dispatch/record_route.h"
#include "platform/stream_file.h"
#include "platform/syserror.h"

struct JsonExportState {
  StreamFile file;
  uint64_t committed = 0;  // bytes of whole lines written
  uint32_t error = 0;      // the first write error (system error code)
  // The text of the record being decoded.
  FILE* text = nullptr;
  char* textData = nullptr;
  size_t textSize = 0;
  JsonBuffer batch;
  JsonWriter writer{batch};
  JsonBuffer events;
  JsonWriter eventWriter{events};
  size_t eventCount = 0;
  // The time text of the last second written: records come many a second.
  int64_t second = INT64_MIN;
  char secondText[kRfc3339Size] = {};
  char epochSecond[24] = {};  // the second's digits of epoch_ms
  size_t epochSecondLength = 0;
};

namespace {

constexpr size_t kBatchFlush = 256 * 1024;

void takeEvent(void* self, const Event& e) {
  auto* s = static_cast<JsonExportState*>(self);
  if (s->eventCount++) s->events.Put(',');  // the buffer starts with '['
  s->eventWriter.Reset(s->events);
  jsonEvent(s->eventWriter, e);
}

// The route of an adapter entry.
const char* entryKind(ByteView e) {
  if (e.size < 3) return "adapter";  // malformed
  switch (e.u8(0)) {
    case 0: return "hex";
    case 1:
    case 2: return e.size >= 4 ? "bchannel" : "adapter";
    case 128:
    case 129: return "capi";
    default: return "adapter";
  }
}

// Writes the composed lines; after a failed write the file keeps only the
// whole lines that reached it.
bool writeOut(JsonExportState& s, const char* data, size_t n) {
  if (s.error) return false;
  if (!n) return true;
  size_t written = 0;
  const uint32_t rc = streamWrite(s.file, reinterpret_cast<const uint8_t*>(data), n, written);
  if (rc == 0) {
    s.committed += written;
    return true;
  }
  size_t whole = written;
  while (whole > 0 && data[whole - 1] != '\n') --whole;
  s.committed += whole;
  if (whole != written) streamTruncate(s.file, s.committed);
  s.error = rc;
  return false;
}

// The "events" array, the object's end and its line's end.
void writeEvents(JsonExportState& s, JsonWriter& w) {
  w.name("events");
  // The events were composed as they came; they enter as one raw array.
  s.events.Put(']');
  const size_t n = s.events.GetSize();
  std::memcpy(w.beginRaw(n), s.events.GetString(), n);
  w.endRaw(n, n);
  w.EndObject();
  s.batch.Put('\n');
}

// The record's time fields: ,"ts":...,"epoch_ms":...,"uptime_ms":... The
// texts up to the second are kept from the record before when the second is
// the same: records come many a second.
void putRecordTime(JsonExportState& s, JsonCursor& c, const DebugRecord& rec) {
  if (rec.timeHigh == 0) {
    c.lit(",\"ts\":null,\"epoch_ms\":null,\"uptime_ms\":");
    c.uint(rec.timeLow);
    return;
  }
  const uint64_t ft = (static_cast<uint64_t>(rec.timeHigh) << 32) | rec.timeLow;
  const int64_t ms = fileTimeToUnixMs(ft);
  const int64_t second = ms >= 0 ? ms / 1000 : -1;  // before 1970: not kept
  if (second < 0 || second != s.second) {
    char ts[kRfc3339Size];
    c.lit(",\"ts\":");
    if (fileTimeToRfc3339(ft, ts)) {
      *c.p++ = '"';
      std::memcpy(c.p, ts, kRfc3339Size - 1);
      c.p += kRfc3339Size - 1;
      *c.p++ = '"';
      if (second >= 0) {
        s.second = second;
        std::memcpy(s.secondText, ts, sizeof ts);
        char* end = rapidjson::internal::u64toa(static_cast<uint64_t>(second), s.epochSecond);
        s.epochSecondLength = static_cast<size_t>(end - s.epochSecond);
      }
    } else {
      c.lit("null");
    }
    c.lit(",\"epoch_ms\":");
    c.int64(ms);
    c.lit(",\"uptime_ms\":null");
    return;
  }
  const unsigned milli = static_cast<unsigned>(ms % 1000);
  const char m0 = static_cast<char>('0' + milli / 100), m1 = static_cast<char>('0' + milli / 10 % 10),
             m2 = static_cast<char>('0' + milli % 10);
  c.lit(",\"ts\":\"");
  std::memcpy(c.p, s.secondText, 20);  // up to the second and its '.'
  c.p += 20;
  *c.p++ = m0;
  *c.p++ = m1;
  *c.p++ = m2;
  c.lit("Z\",\"epoch_ms\":");
  std::memcpy(c.p, s.epochSecond, s.epochSecondLength);
  c.p += s.epochSecondLength;
  *c.p++ = m0;
  *c.p++ = m1;
  *c.p++ = m2;
  c.lit(",\"uptime_ms\":null");
}

void reportWriteError(const JsonExport& j) {
  printDiagnostic("write(%s) ==> %ld\n", SafeName(j.name).str(), asLong32(j.state->error));
}

}  // namespace

const char* jsonRecordKind(const DebugRecord& rec) {
  const ByteView p = rec.view();
  const RecordRoute route = recordRoute(rec);
  switch (route) {
    case RecordRoute::kText:
      // What the maintenance driver logs for a remark: driver 0, "*** tag *** ".
      return rec.driverId == 0 && p.has(0, 4) && p.u8(0) == '*' && p.u8(1) == '*' && p.u8(2) == '*' &&
                     p.u8(3) == ' '
                 ? "remark"
                 : "text";
    case RecordRoute::kFlags: return "flags";
    case RecordRoute::kWan: return "wan";
    case RecordRoute::kAdapter: return entryKind(recordAdapterEntry(rec, route));
    case RecordRoute::kClass6:
      // Kind 1 is a line of text; kind 2 carries an entry; others print raw.
      if (p.has(0, 1) && p.u8(0) == 1) return "text";
      return entryKind(recordAdapterEntry(rec, route));
    case RecordRoute::kHexDump: return "hex";
    case RecordRoute::kPpp: return "ppp";
    case RecordRoute::kUnknown: break;
  }
  return "unknown";
}

bool jsonExportOpen(JsonExport& j, const char* name) {
  j.name = name;
  j.records = 0;
  j.textDone = 0;
  j.toStdout = std::strcmp(name, "-") == 0;
  auto* s = new (std::nothrow) JsonExportState;
  if (!s) {
    printDiagnostic("open(%s) ==> %ld\n", SafeName(name).str(), asLong32(kErrorNotEnoughMemory));
    return false;
  }
  s->text = open_memstream(&s->textData, &s->textSize);
  if (!s->text) {
    printDiagnostic("open_memstream() ==> %ld\n", asLong32(static_cast<unsigned long>(errno)));
    delete s;
    return false;
  }
  uint32_t error = 0;
  if (!streamOpen(s->file, name, error)) {
    printDiagnostic("open(%s) ==> %ld\n", SafeName(name).str(), asLong32(error));
    std::fclose(s->text);
    std::free(s->textData);
    delete s;
    return false;
  }
  s->events.Put('[');
  j.state = s;
  j.sink.event = takeEvent;
  j.sink.self = s;
  return true;
}

bool jsonExportActive(const JsonExport& j) { return j.state != nullptr; }

FILE* jsonExportTextStream(JsonExport& j) { return j.state->text; }

const char* jsonExportText(JsonExport& j, size_t& length) {
  JsonExportState& s = *j.state;
  // A flush sets the size to the stream's position.
  std::fflush(s.text);
  length = s.textSize;
  return length ? s.textData : "";
}

void jsonExportTextReset(JsonExport& j) { std::fseek(j.state->text, 0, SEEK_SET); }

void jsonExportEventsBegin(JsonExport& j) {
  JsonExportState& s = *j.state;
  s.events.Clear();
  s.events.Put('[');
  s.eventCount = 0;
  j.sink.origin = EventOrigin{};
}

void jsonExportBegin(JsonExport& j, const DebugRecord& rec) {
  jsonExportEventsBegin(j);
  EventOrigin& o = j.sink.origin;
  o.seq = rec.sequence;
  o.driver = rec.driverId;
  o.driverClass = static_cast<uint8_t>(rec.driverClass());
  o.proc = static_cast<int8_t>(rec.processor());
  o.time.present = true;
  o.time.isFileTime = rec.timeHigh != 0;
  o.time.fileTime = (static_cast<uint64_t>(rec.timeHigh) << 32) | rec.timeLow;
  o.time.uptimeMs = rec.timeHigh == 0 ? rec.timeLow : 0;
}

void jsonExportRecord(JsonExport& j, const DebugRecord& rec, const JsonRecordText& t) {
  JsonExportState& s = *j.state;
  JsonWriter& w = s.writer;
  w.Reset(s.batch);
  // The record's fields in one block: they come with every record.
  const size_t bound = 256 + jsonNameBound(w, t.kind);
  char* const start = w.beginRaw(bound);
  JsonCursor c{start};
  c.lit("{\"seq\":");
  c.uint(rec.sequence);
  c.lit(",\"driver\":");
  c.uint(rec.driverId);
  c.lit(",\"class\":");
  c.uint(static_cast<unsigned>(rec.driverClass()));
  c.lit(",\"letter\":");
  const uint8_t letter = static_cast<uint8_t>(t.letter);  // a class letter, or '?'
  if ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') || letter == '?') {
    *c.p++ = '"';
    *c.p++ = t.letter;
    *c.p++ = '"';
  } else {
    c.text(&t.letter, 1);
  }
  c.lit(",\"proc\":");
  if (rec.processor() >= 0) c.uint(static_cast<unsigned>(rec.processor()));
  else c.lit("null");
  putRecordTime(s, c, rec);
  c.lit(",\"kind\":");
  c.name(w, t.kind);
  w.endRaw(bound, static_cast<size_t>(c.p - start));
  w.continueObject();
  if (t.notesLength) {
    w.name("notes");
    jsonLines(w, t.notes, t.notesLength);
  }
  w.name("text");
  jsonLines(w, t.text, t.textLength);
  writeEvents(s, w);
  ++j.records;
  // A buffer of records can give many megabytes of lines: whole lines go
  // out whenever this much is composed, so memory stays flat.
  if (s.batch.GetSize() >= kBatchFlush) jsonExportBufferEnd(j);
}

void jsonExportEventsObject(JsonExport& j, const char* kind) {
  JsonExportState& s = *j.state;
  if (!s.eventCount) return;
  JsonWriter& w = s.writer;
  w.Reset(s.batch);
  w.StartObject();
  w.name("kind");
  jsonName(w, kind);
  writeEvents(s, w);
}

void jsonExportBufferEnd(JsonExport& j) {
  if (!j.state) return;
  JsonExportState& s = *j.state;
  const bool ok = writeOut(s, s.batch.GetString(), s.batch.GetSize());
  s.batch.Clear();
  if (ok) return;
  reportWriteError(j);
  terminate(1);
}

bool jsonExportFinish(JsonExport& j) {
  if (!j.state) return true;
  JsonExportState& s = *j.state;
  const bool reported = s.error != 0;  // reported when the buffer failed
  const bool ok = writeOut(s, s.batch.GetString(), s.batch.GetSize());
  s.batch.Clear();
  streamClose(s.file);
  if (!ok && !reported) reportWriteError(j);
  std::fclose(s.text);
  std::free(s.textData);
  delete j.state;
  j.state = nullptr;
  return ok;
}
