// Arbitrary bytes into the record loop. The first byte selects the options
// that change decoding (bit 0 the compact B-channel form, bit 1 facility
// decoding); the rest is raw debug data. Corrupt framing ends the run with a
// status, so every input returns here.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dispatch/interp.h"
#include "dispatch/session.h"

static Session g_session;  // lives from input to input, as from buffer to buffer

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  g_session.out = stdout;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  RecordLoopOptions options;
  options.decode.compactBChannel = (data[0] & 1) != 0;
  options.decode.facilityDecoding = (data[0] & 2) != 0;
  // A heap copy of exactly the input, so that ASan sees any read past it.
  std::vector<uint8_t> buf(data + 1, data + size);
  size_t left = buf.size();
  RecordLoopStatus status = recordLoop(g_session, buf.data(), left, options);
  if (left > buf.size()) std::abort();  // the loop may only give bytes back
  if (status.corrupt && left < 20) std::abort();  // it stops at a whole header
  return 0;
}
