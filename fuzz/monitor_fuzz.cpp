// Arbitrary bytes into the line monitor's record consumer, drawn on a
// character grid instead of the terminal. The first byte selects replay
// (bit 0: fed from a file, so the pacing runs; its pauses are not slept).
// Framing the monitor cannot read ends the run with a status.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "modes/monitor/monitor.h"
#include "modes/monitor/tests/fake_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  resetMonitorWithFake();
  const char* file = (data[0] & 1) ? "replay.3" : nullptr;
  // A heap copy of exactly the input, so that ASan sees any read past it.
  std::vector<uint8_t> buf(data + 1, data + size);
  size_t left = buf.size();
  monitorRecords(file, buf.data(), left);
  if (left > buf.size()) std::abort();  // the consumer may only give bytes back
  g_fakeScreen.sleeps.clear();
  return 0;
}
