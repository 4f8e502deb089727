// Raw debug data into the record loop or the line monitor: the -i file
// reader, and the one consumer choice that every source of records uses.
#pragma once

#include <cstddef>
#include <cstdint>

#include "modes/settings.h"
#include "dispatch/interp.h"
#include "dispatch/session.h"

// The run's decoding session: every source of records in a run (the -i file,
// the driver's replies, the crash dump) feeds this one, so that sequence
// numbers, collected messages and the pcapng export run on across buffers.
Session& runSession();

// The record loop's filters and decoding options from the settings; the
// export's tap when the settings ask for one (the export lives in session).
RecordLoopOptions recordLoopOptions(const Settings& settings, Session& session);

// Hands buf to the line monitor (with -moni) or to the record loop; same
// contract as recordLoop. file names the replayed file, nullptr for live
// data. Corrupt framing is reported and ends the program with 1, and so does
// a failed write of the printed records (endOnOutputError).
void feedRecords(const char* file, uint8_t* buf, size_t& count);

// For buffers written raw: hands their records to the record loop's tap (the
// pcapng export) without printing anything and without changing buf.
void tapRecords(const uint8_t* buf, size_t count);

// The diagnostic of the bytes of an incomplete record left at the end of
// the input: "last record incomplete: N of M bytes at byte offset X".
void reportIncompleteRecord(const uint8_t* bytes, size_t count, uint64_t offset);

// -i mode: reads raw debug data from the file (or standard input when name is
// nullptr) in buffer-size chunks and interprets it. Returns true at the end of
// the input; false, after the message, when the input cannot be opened (a
// directory counts as that) or a read fails; what came before stays printed.
// An incomplete record at the end is reported, not shown.
bool interpretFile(const char* name);
