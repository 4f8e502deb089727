#include "dispatch/record_route.h"

namespace {

constexpr uint16_t kAdapterDriverId = 12;
constexpr int kClassAdapter = 5, kClassSecondary = 6, kClassHexDump = 14;
constexpr uint8_t kClass6Entry = 2;   // class-6 record kind carrying an entry
constexpr size_t kClass6Head = 6;     // kind, processor, millisecond time

}  // namespace

RecordRoute recordRoute(const DebugRecord& rec) {
  switch (rec.messageType()) {
    case kMsgText: return RecordRoute::kText;
    case kMsgFlags: return RecordRoute::kFlags;
    case kMsgWan: return RecordRoute::kWan;
    case kMsgBinary: break;
    default: return RecordRoute::kUnknown;
  }
  int cls = rec.driverClass();
  if (rec.driverId == kAdapterDriverId || cls == kClassAdapter) return RecordRoute::kAdapter;
  if (cls == kClassSecondary) return RecordRoute::kClass6;
  if (cls == kClassHexDump) return RecordRoute::kHexDump;
  return RecordRoute::kPpp;
}

ByteView recordAdapterEntry(const DebugRecord& rec, RecordRoute route) {
  ByteView p = rec.view();
  if (route == RecordRoute::kAdapter) return p;
  if (route == RecordRoute::kClass6 && p.u8(0) == kClass6Entry) return p.sub(kClass6Head);
  return ByteView();
}
