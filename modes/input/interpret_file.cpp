#include "modes/input/interpret_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/byteview.h"
#include "base/diag.h"
#include "base/record.h"
#include "base/safetext.h"
#include "modes/monitor/monitor.h"
#include "dispatch/json_export.h"
#include "dispatch/pcap_export.h"

Session& runSession() {
  // One per process: termination finishes its export, and the capture and
  // crash-dump paths reach it through feedRecords and tapRecords.
  static Session session;
  session.out = stdout;
  return session;
}

RecordLoopOptions recordLoopOptions(const Settings& s, Session& session) {
  RecordLoopOptions o;
  o.processor = s.processorFilter;
  o.driverId = s.driverId;
  o.debugMask = s.debugMask;
  o.startHour = s.timeStartHour;
  o.startMinute = s.timeStartMinute;
  o.endHour = s.timeEndHour;
  o.endMinute = s.timeEndMinute;
  o.decode.compactBChannel = s.compactBChannel;
  o.decode.facilityDecoding = s.facilityDecoding;
  if (s.pcapngFile) {
    session.exportTap = pcapExportTap(session.exporter);
    o.tap = &session.exportTap;
    o.text = s.pcapngText && std::strcmp(s.pcapngFile, "-") != 0;  // "-": the stream is on stdout
  }
  o.recordLimit = s.recordCount;
  if (jsonExportActive(session.json)) {
    o.json = &session.json;
    if (session.json.toStdout) o.text = false;  // "-": the lines are on stdout
  }
  o.decode.detail = s.detail;
  if (s.calls) {
    // The ledger's lines instead of the records'; it hands every record on
    // to the export's tap.
    session.callsTap = callLedgerTap(session.calls, session.out, o.tap);
    o.tap = &session.callsTap;
    // Each call that ends is an event of the record that ended it.
    session.calls.events = o.json ? &session.json.sink : nullptr;
    o.text = false;
  }
  return o;
}

bool recordCountReached() {
  RecordLoopOptions limit;
  limit.recordLimit = g_settings.recordCount;
  return recordLoopLimitReached(runSession(), limit);
}

void tapRecords(const uint8_t* buf, size_t count) {
  if (g_settings.monitor) return;
  Session& session = runSession();
  recordLoopTapOnly(session, buf, count, recordLoopOptions(g_settings, session));
}

void feedRecords(const char* file, uint8_t* buf, size_t& count) {
  if (g_settings.monitor) {
    MonitorStatus status = monitorRecords(file, buf, count);
    if (status.failed()) {
      monitorReportStatus(status);
      terminate(1);
    }
    return;
  }
  Session& session = runSession();
  RecordLoopStatus status = recordLoop(session, buf, count, recordLoopOptions(g_settings, session));
  if (status.corrupt) {
    recordLoopReportCorrupt(status);
    // The framing is lost from here on; the crash-dump scan finds the
    // records after the damage by their headers.
    if (file) printDiagnostic("the records after it can be recovered with: marlog -a %s\n", SafeName(file).str());
    terminate(1);
  }
  endOnOutputError();  // no use going on when nothing can be written
  // --count: the run ends here, everything printed so far flushed.
  if (recordCountReached()) terminate(0);
}

void reportIncompleteRecord(const uint8_t* bytes, size_t count, uint64_t offset) {
  // The length field and the format marker lie in the first 12 bytes.
  if (count < 12) {
    printDiagnosticAt(offset, "last record incomplete: %zu of at least %zu bytes\n", count, kRecordHeaderSize);
    return;
  }
  ByteView head(bytes, count);
  size_t length = head.le16(10) == kFormatMarker ? recordLength(head.le16(8)) : oldRecordLength(head.le32(8));
  printDiagnosticAt(offset, "last record incomplete: %zu of %zu bytes\n", count, length);
}

bool interpretFile(const char* name) {
  int fd = 0;
  if (name) {
    fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      printFileError("fopen", name, errno);
      return false;
    }
    // A directory opens here and fails only on the first read; it is
    // reported as the open failing.
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      printFileError("fopen", name, EISDIR);
      ::close(fd);
      return false;
    }
  }
  // Standard input is binary on this platform; nothing to switch.
  size_t capacity = g_settings.bufferSize;
  uint8_t* buf = static_cast<uint8_t*>(std::malloc(capacity));
  if (!buf) {
    printDiagnostic("queAlloc() returns %ld\n", static_cast<long>(errno));
    if (name) ::close(fd);
    return false;
  }
  size_t kept = 0;
  uint64_t total = 0;  // bytes read
  bool ok = true;
  for (;;) {
    ssize_t got = ::read(fd, buf + kept, capacity - kept);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      printFileError("fread", name ? name : "stdin", errno);
      ok = false;
      break;
    }
    if (got == 0) break;
    total += static_cast<uint64_t>(got);
    size_t count = kept + static_cast<size_t>(got);
    feedRecords(name, buf, count);
    kept = count;
  }
  // A ring file read while it is written ends inside a record: the piece
  // cannot be shown, but its loss is told (not over the monitor's screen).
  if (ok && kept && !g_settings.monitor) reportIncompleteRecord(buf, kept, total - kept);
  std::free(buf);
  if (name) ::close(fd);
  return ok;
}
