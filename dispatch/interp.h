// The record loop: framing, filters, time field and dispatch of every record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "decode/decode_options.h"
#include "dispatch/record_tap.h"
#include "base/record.h"

struct JsonExport;
struct Session;

// What the loop shows: the filters of the command line and the decoders'
// options.
struct RecordLoopOptions {
  int processor = -1;              // only this processor's records; -1 all
  uint16_t driverId = kNoDriver;   // only this driver's records
  uint32_t debugMask = 0xFFFFFFFF; // mask bits shown
  uint16_t startHour = 0, startMinute = 0;  // time window of records with a
  uint16_t endHour = 23, endMinute = 59;    // time of day, bounds included
  DecodeOptions decode;
  const RecordTap* tap = nullptr;  // gets the records that pass the filters
  bool text = true;                // off: filter and tap only, print nothing
  uint64_t recordLimit = 0;        // stop once this many records passed the filters; 0 never
  JsonExport* json = nullptr;      // gets one object per record the loop shows
};

// How a run of the loop ended. On corrupt framing the loop stops at the
// record whose length field is impossible; driverId and length are that
// record's.
struct RecordLoopStatus {
  bool corrupt = false;
  uint16_t driverId = 0;
  uint64_t length = 0;
  uint64_t offset = 0;  // where the record begins in the input (RecordLoopState::consumed)
};

// Consumes and prints every whole record at the start of buf to session.out,
// the decoders remembering in session. On return count holds the bytes not
// consumed, moved to the start of buf. Flushes session.out.
RecordLoopStatus recordLoop(Session& session, uint8_t* buf, size_t& count, const RecordLoopOptions& options);

// Hands the whole records at the start of buf to options.tap, filtered as
// the loop filters them, without printing and without changing buf (for
// buffers that are written raw), and counts them against the record limit.
// Stops at corrupt framing. Nothing without a tap or a limit.
void recordLoopTapOnly(Session& session, const uint8_t* buf, size_t count, const RecordLoopOptions& options);

// The diagnostic of corrupt framing, "corrupted input, msg_id .. / size ..".
void recordLoopReportCorrupt(const RecordLoopStatus& status);

// True once options.recordLimit records have passed the filters in session:
// the loop takes no further record, and its callers end the run.
bool recordLoopLimitReached(const Session& session, const RecordLoopOptions& options);
