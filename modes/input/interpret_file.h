// Raw debug data into the record loop or the line monitor: the -i file
// reader, and the one consumer choice that every source of records uses.
#pragma once

#include <cstddef>
#include <cstdint>

#include "modes/settings.h"
#include "dispatch/interp.h"

// The record loop's filters and decoding options from the settings.
RecordLoopOptions recordLoopOptions(const Settings& settings);

// Hands buf to the line monitor (with -moni) or to the record loop; same
// contract as recordLoop. file names the replayed file, nullptr for live
// data. Corrupt framing is reported and ends the program with 1, and so does
// a failed write of the printed records (endOnOutputError).
void feedRecords(const char* file, uint8_t* buf, size_t& count);

// True once --count records have passed the filters.
bool recordCountReached();

// For buffers written raw: hands their records to the record loop's tap (the
// pcapng export) without printing anything and without changing buf.
void tapRecords(const uint8_t* buf, size_t count);

// -i mode: reads raw debug data from the file (or standard input when name is
// nullptr) in buffer-size chunks and interprets it. Returns true at the end of
// the input; false, after the message, when the input cannot be opened (a
// directory counts as that) or a read fails; what came before stays printed.
bool interpretFile(const char* name);
