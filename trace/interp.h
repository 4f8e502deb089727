// The interpreter: the -i file reader and the record loop.
#pragma once

#include <cstddef>
#include <cstdint>

#include "trace/record.h"

// -i mode: reads raw debug data from the file (or standard input when name is
// nullptr) in buffer-size chunks and interprets it. Returns at end of input or
// when the input cannot be opened.
void interpretFile(const char* name);

// Consumes and prints every whole record at the start of buf. On return count
// holds the bytes not consumed, moved to the start of buf. Flushes stdout.
void recordLoop(uint8_t* buf, size_t& count);

// Observer of every record that passes the loop's filters and of the end of
// every buffer; the pcapng export is fed through it.
struct RecordTap {
  void (*record)(const DebugRecord& rec);
  void (*bufferEnd)();
};
void recordLoopSetTap(const RecordTap* tap);

// With text off the loop filters records and hands them to the tap, but
// prints nothing and calls no decoder.
void recordLoopSetText(bool on);

// Hands the whole records at the start of buf to the tap, filtered as the
// loop filters them, without printing and without changing buf (for buffers
// that are written raw). Nothing without a tap.
void recordLoopTapOnly(const uint8_t* buf, size_t count);

// Record loop state, kept for the whole run. Exposed for tests.
struct InterpState {
  uint32_t lastSequence = 0;
  long previousTimeOfDay = 0;
};
InterpState& interpState();
