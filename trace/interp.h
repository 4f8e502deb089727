// The interpreter: the -i file reader and the record loop.
#pragma once

#include <cstddef>
#include <cstdint>

// -i mode: reads raw debug data from the file (or standard input when name is
// nullptr) in buffer-size chunks and interprets it. Returns true at the end of
// the input; false, after the message, when the input cannot be opened (a
// directory counts as that) or a read fails; what came before stays printed.
bool interpretFile(const char* name);

// Consumes and prints every whole record at the start of buf. On return count
// holds the bytes not consumed, moved to the start of buf. Flushes stdout.
void recordLoop(uint8_t* buf, size_t& count);

// Record loop state, kept for the whole run. Exposed for tests.
struct InterpState {
  uint32_t lastSequence = 0;
  long previousTimeOfDay = 0;
  uint64_t consumed = 0;  // bytes consumed over the run: the input offset of the next record
};
InterpState& interpState();
