// Arbitrary bytes as one record for the pcapng export: the first two bytes
// pick the driver class and driver id, the rest is the payload. The export's
// segment collector keeps its state from input to input, as it does from
// record to record; the packets go to /dev/null.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "dispatch/pcap_export.h"

static PcapExporter g_export;  // lives from input to input

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!pcapExportOpen(g_export, "/dev/null")) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size - 2 > 0xFFFF) return 0;
  // A heap copy of exactly the payload, so that ASan sees any read past it.
  size_t n = size - 2;
  uint8_t* payload = static_cast<uint8_t*>(std::malloc(n ? n : 1));
  if (n) std::memcpy(payload, data + 2, n);
  DebugRecord rec;
  rec.typeWord = static_cast<uint16_t>(((data[0] % 32 + 1) << 8) | kMsgBinary);
  rec.driverId = data[1] & 1 ? 12 : data[1];
  rec.sequence = data[1];
  rec.timeHigh = data[0] & 0x80 ? 0x01D8 : 0;
  rec.timeLow = 0x12345678;
  rec.length = static_cast<uint16_t>(n);
  rec.payload = payload;
  pcapExportRecord(g_export, rec);
  static unsigned inputs = 0;
  if (++inputs % 64 == 0) pcapExportBufferEnd(g_export);
  std::free(payload);
  return 0;
}
