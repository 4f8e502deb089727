// Frames of the records as pcapng packets. The exporter follows the record
// loop's dispatch: adapter entries (driver class 5 or driver id 12, and the
// entries embedded in class-6 records) give D-channel frames, signalling
// messages and B-channel PPP frames; binary records of the WAN-side drivers
// give PPP frames. Everything else is counted and left out.
#include "dispatch/pcap_export.h"

#include <cstdio>
#include <cstring>

#include "base/diag.h"
#include "decode/adapter/xlog.h"
#include "base/pcapng_writer.h"
#include "base/safetext.h"
#include "base/textbuf.h"
#include "platform/syserror.h"

namespace {

constexpr PcapngInterface kInterfaces[kPcapKindCount] = {
    {kLinkTypeLapd, "D-channel", "ISDN D-channel frames (LAPD), adapter trace codes 3 and 4", nullptr},
    {kLinkTypeUpperPdu, "signalling",
     "Layer-3 signalling messages (Q.931) collected from adapter trace code 21", nullptr},
    {kLinkTypePpp, "WAN PPP", "PPP frames of the WAN-side driver records", nullptr},
    {kLinkTypePpp, "B-channel PPP", "PPP frames on the B channels, adapter trace codes 1 and 2",
     nullptr},
};

constexpr const char* kSectionComment =
    "Exported by marlog. Records with file-time stamps carry their UTC time; records with "
    "millisecond stamps carry the counter's time as seconds from its origin, shown as from "
    "1970-01-01 00:00:00. Every packet's comment names the driver id, the record's sequence "
    "number and the adapter trace code.";

// Adapter trace codes.
constexpr uint8_t kCodeBSent = 1, kCodeBReceived = 2;
constexpr uint8_t kCodeDSent = 3, kCodeDReceived = 4;
constexpr uint8_t kCodeSignalling = 21, kCodeSignallingEvent = 22;

// Entries longer than this reach the xlog decoder cut to it (the entry copy).
constexpr size_t kEntryLimit = kEntryCopySize - 1;

// Exported-PDU tags (Wireshark's exported_pdu format, big-endian TLVs).
constexpr uint16_t kExpPduDissectorName = 12;
constexpr uint16_t kExpPduEnd = 0;
constexpr char kQ931Dissector[] = "q931";

// 100-ns intervals from 1601-01-01 to 1970-01-01.
constexpr uint64_t kFileTimeUnixEpoch = 116444736000000000ULL;

uint64_t packetTime(const DebugRecord& rec) {
  if (rec.timeHigh == 0) return static_cast<uint64_t>(rec.timeLow) * 1000000ULL;
  uint64_t ft = (static_cast<uint64_t>(rec.timeHigh) << 32) | rec.timeLow;
  if (ft < kFileTimeUnixEpoch) return 0;
  uint64_t ticks = ft - kFileTimeUnixEpoch;
  if (ticks > UINT64_MAX / 100) ticks = UINT64_MAX / 100;
  return ticks * 100;
}

// The provenance comment: driver id, sequence number and code or record kind.
struct Provenance {
  FixedText<128> text;
  Provenance(const DebugRecord& rec, int code) {
    text.add("driver %u, sequence %lu", static_cast<unsigned>(rec.driverId),
             static_cast<unsigned long>(rec.sequence));
    if (code >= 0)
      text.add(", xlog code %d", code);
    else
      text.addText(", WAN binary record");
  }
};

void emit(PcapExporter& x, const DebugRecord& rec, PcapExportKind kind, const uint8_t* data, size_t captured,
          size_t original, PacketDirection dir, const char* comment) {
  PcapngPacket p;
  p.interfaceId = kind;
  p.timeNs = packetTime(rec);
  p.data = data;
  p.capturedLength = static_cast<uint32_t>(captured);
  p.originalLength = static_cast<uint32_t>(original > captured ? original : captured);
  p.direction = dir;
  p.comment = comment;
  pcapngPacket(x.writer, p);
  ++x.counts.exported[kind];
  if (original > captured) ++x.counts.cutShort;
}

// The asynchronous-HDLC prefix forms of a PPP frame (0xFF 0x7D 0x23 and
// 0x7D 0xDF 0x7D 0x23) are brought back to 0xFF 0x03; the rest stands as it
// was logged. hasPrefix tells whether one of the three prefix forms was there.
void pppUnescape(ByteView d, PcapPppFrame& f) {
  size_t prefix = 0;
  if (d.has(0, 2) && d.u8(0) == 0xFF && d.u8(1) == 0x03)
    prefix = 2;
  else if (d.has(0, 3) && d.u8(0) == 0xFF && d.u8(1) == 0x7D && d.u8(2) == 0x23)
    prefix = 3;
  else if (d.has(0, 4) && d.u8(0) == 0x7D && d.u8(1) == 0xDF && d.u8(2) == 0x7D && d.u8(3) == 0x23)
    prefix = 4;
  f.hasPrefix = prefix != 0;
  f.length = 0;
  if (f.hasPrefix) {
    f.bytes[f.length++] = 0xFF;
    f.bytes[f.length++] = 0x03;
    f.skipped = prefix - 2;
  }
  ByteView rest = d.sub(prefix);
  if (rest.size > sizeof f.bytes - f.length) rest.size = sizeof f.bytes - f.length;
  if (rest.size) std::memcpy(f.bytes + f.length, rest.data, rest.size);
  f.length += rest.size;
}

// A frame whose protocol field, behind the optional prefix, follows PPP's
// rule: two bytes, the first even and the second odd, or one odd byte
// (compressed).
bool pppProtocolFieldValid(const PcapPppFrame& f) {
  size_t at = f.hasPrefix ? 2 : 0;
  if (f.length <= at) return false;
  uint8_t first = f.bytes[at];
  if (first & 1) return first != 0xFF;
  return f.length >= at + 2 && (f.bytes[at + 1] & 1);
}

bool exportWanPpp(PcapExporter& x, const DebugRecord& rec) {
  PcapPppFrame& f = x.frame;
  pppUnescape(rec.view(), f);
  if (!pppProtocolFieldValid(f)) return false;
  Provenance note(rec, -1);
  emit(x, rec, kPcapWanPpp, f.bytes, f.length, f.length, PacketDirection::kUnknown, note.text.str());
  return true;
}

bool exportBChannel(PcapExporter& x, const DebugRecord& rec, ByteView e) {
  // Frame length L (signed 16 bits) and the bytes present from offset 4.
  int16_t frameLength = static_cast<int16_t>(e.le16(2));
  ByteView data = e.sub(4);
  size_t present = data.size;
  if (frameLength >= 0 && static_cast<size_t>(frameLength) < present) present = frameLength;
  data.size = present;
  PcapPppFrame& f = x.frame;
  pppUnescape(data, f);
  if (!f.hasPrefix || !pppProtocolFieldValid(f)) return false;
  size_t original = frameLength > 0 ? static_cast<size_t>(frameLength) : present;
  original = original > f.skipped ? original - f.skipped : f.length;
  Provenance note(rec, e.u8(0));
  int channel = e.s8(1);
  if (channel) note.text.add(", B%d", channel);
  PacketDirection dir = e.u8(0) == kCodeBSent ? PacketDirection::kOutbound : PacketDirection::kInbound;
  emit(x, rec, kPcapBChannelPpp, f.bytes, f.length, original, dir, note.text.str());
  return true;
}

bool exportDChannel(PcapExporter& x, const DebugRecord& rec, ByteView e) {
  size_t claimed = e.le16(2);
  ByteView frame = e.sub(4, claimed);
  if (frame.empty()) return false;
  Provenance note(rec, e.u8(0));
  PacketDirection dir = e.u8(0) == kCodeDSent ? PacketDirection::kOutbound : PacketDirection::kInbound;
  emit(x, rec, kPcapDChannel, frame.data, frame.size, claimed, dir, note.text.str());
  return true;
}

// A completed code-21 message of kind 1 with a decoded message kind T: the
// layer-3 message behind the exported-PDU header.
bool exportSignalling(PcapExporter& x, const DebugRecord& rec, ByteView e, uint64_t missing) {
  XlogCollection& c = x.collection;
  uint16_t w1 = e.le16(2);
  if ((w1 & 0xFF) != 1 || c.length <= 4) return false;
  uint16_t kind = static_cast<uint16_t>(c.bytes[0] | (c.bytes[1] << 8));
  PacketDirection dir;
  switch (kind) {
    case 0x00: dir = PacketDirection::kUnknown; break;
    case 0x10: case 0x13: dir = PacketDirection::kInbound; break;
    case 0x20: dir = PacketDirection::kOutbound; break;
    default: return false;  // a signalling event, no layer-3 message
  }
  uint8_t* pdu = x.pdu;
  size_t n = 0;
  auto tag = [&](uint16_t t, const void* value, uint16_t len) {
    pdu[n++] = static_cast<uint8_t>(t >> 8);
    pdu[n++] = static_cast<uint8_t>(t);
    pdu[n++] = static_cast<uint8_t>(len >> 8);
    pdu[n++] = static_cast<uint8_t>(len);
    if (len) std::memcpy(pdu + n, value, len);
    n += len;
  };
  tag(kExpPduDissectorName, kQ931Dissector, sizeof kQ931Dissector - 1);
  tag(kExpPduEnd, nullptr, 0);
  size_t message = c.length - 4u;
  std::memcpy(pdu + n, c.bytes + 4, message);
  n += message;
  size_t original = n + c.dropped + missing;
  Provenance note(rec, e.u8(0));
  if (x.segments > 1)
    note.text.add(", %llu segments", static_cast<unsigned long long>(x.segments));
  emit(x, rec, kPcapSignalling, pdu, n, original, dir, note.text.str());
  return true;
}

// Codes 21 and 22 share one collector, as in the decoder. Returns the
// number of records that the packet written (if any) stands for.
uint64_t collectSegment(PcapExporter& x, const DebugRecord& rec, ByteView e) {
  XlogCollection& c = x.collection;
  uint8_t flags = e.u8(1);
  if (!(flags & 1) && (flags & 0xFE)) {  // a first segment starts over
    x.segments = 0;
    x.missing = 0;
  }
  size_t lost = 0;
  XlogSegmentResult r = xlogCollectStep(c, e, lost);
  if (r == XlogSegmentResult::kRejected) {
    x.segments = 0;
    x.missing = 0;
    return 0;
  }
  ++x.segments;
  x.missing += lost;
  if (r == XlogSegmentResult::kMore) return 0;
  uint64_t used = 0;
  if (e.u8(0) == kCodeSignalling && exportSignalling(x, rec, e, x.missing)) used = x.segments;
  xlogCollectRestart(c);
  x.segments = 0;
  x.missing = 0;
  return used;
}

// An adapter entry as the adapter record dispatch sees it; returns the
// records the packet written stands for (0 when none was written).
uint64_t exportEntry(PcapExporter& x, const DebugRecord& rec, ByteView e) {
  if (e.size < 3) return 0;  // malformed; printed as such
  if (e.size > kEntryLimit) e.size = kEntryLimit;
  uint8_t code = e.u8(0);
  switch (code) {
    case kCodeBSent:
    case kCodeBReceived:
      return e.size >= 4 && exportBChannel(x, rec, e) ? 1 : 0;
    case kCodeDSent:
    case kCodeDReceived:
      return exportDChannel(x, rec, e) ? 1 : 0;
    case kCodeSignalling:
    case kCodeSignallingEvent:
      return collectSegment(x, rec, e);
    default:
      return 0;
  }
}

uint64_t exportRecord(PcapExporter& x, const DebugRecord& rec) {
  if (rec.messageType() != kMsgBinary) return 0;
  int cls = rec.driverClass();
  ByteView p = rec.view();
  if (rec.driverId == 12 || cls == 5) return exportEntry(x, rec, p);
  if (cls == 6) return p.u8(0) == 2 ? exportEntry(x, rec, p.sub(6)) : 0;
  if (cls == 14) return 0;  // undecoded binary records
  return exportWanPpp(x, rec) ? 1 : 0;
}

void printSummaryLine(const PcapExporter& x) {
  const PcapExportCounts& k = x.counts;
  std::fprintf(stderr,
               "Marlog: pcapng %s: %llu D-channel, %llu signalling, %llu WAN PPP, %llu B-channel PPP "
               "packets (%llu cut short); %llu of %llu records not exported\n",
               SafeName(x.name).str(), static_cast<unsigned long long>(k.exported[kPcapDChannel]),
               static_cast<unsigned long long>(k.exported[kPcapSignalling]),
               static_cast<unsigned long long>(k.exported[kPcapWanPpp]),
               static_cast<unsigned long long>(k.exported[kPcapBChannelPpp]),
               static_cast<unsigned long long>(k.cutShort),
               static_cast<unsigned long long>(k.notExported),
               static_cast<unsigned long long>(k.records));
  std::fflush(stderr);
}

}  // namespace

bool pcapExportOpen(PcapExporter& x, const char* name) {
  x.counts = PcapExportCounts();
  x.collection = XlogCollection();
  x.segments = 0;
  x.missing = 0;
  x.reported = false;
  x.brokenPipe = false;
  uint32_t error = 0;
  if (!pcapngOpen(x.writer, name, error)) {
    printDiagnostic("open(%s) ==> %ld\n", SafeName(name).str(), asLong32(error));
    return false;
  }
  x.open = true;
  x.name = name;
  pcapngSectionHeader(x.writer, kSectionComment, "marlog");
  for (const PcapngInterface& i : kInterfaces) pcapngInterface(x.writer, i);
  // The headers go out at once, so that a reader of a FIFO sees the
  // interfaces before the first packet arrives.
  pcapExportBufferEnd(x);
  return true;
}

bool pcapExportActive(const PcapExporter& x) { return x.open; }

void pcapExportRecord(PcapExporter& x, const DebugRecord& rec) {
  if (!x.open) return;
  ++x.counts.records;
  // Segments stand for no packet until their message completes; they are
  // counted as not exported then, or when the message is not exported.
  uint64_t used = exportRecord(x, rec);
  if (used > 1) {
    // A multi-segment message: its earlier segments were counted as not
    // exported while they were collected.
    x.counts.notExported -= used - 1;
  } else if (used == 0) {
    ++x.counts.notExported;
  }
}

void pcapExportBufferEnd(PcapExporter& x) {
  if (!x.open || pcapngFlush(x.writer)) return;
  x.reported = true;
  // A reader that has gone (head, a closed Wireshark) ends the run as it
  // ends the text output: quietly, with the code of SIGPIPE.
  if (x.writer.error == kErrorBrokenPipe) {
    x.brokenPipe = true;
    terminate(kExitBrokenPipe);
  }
  printDiagnostic("write(%s) ==> %ld\n", SafeName(x.name).str(), asLong32(x.writer.error));
  terminate(1);
}

bool pcapExportFinish(PcapExporter& x) {
  if (!x.open) return true;
  x.open = false;
  bool ok = pcapngClose(x.writer);
  if (!ok && !x.reported && x.writer.error == kErrorBrokenPipe) x.brokenPipe = true;
  if (!ok && !x.reported && !x.brokenPipe) {
    x.reported = true;
    std::fprintf(stderr, "Marlog: write(%s) ==> %ld\n", SafeName(x.name).str(),
                 asLong32(x.writer.error));
  }
  if (!x.brokenPipe) printSummaryLine(x);
  return ok;
}

void pcapExportSummary(const PcapExporter& x) {
  if (x.name) printSummaryLine(x);
}

RecordTap pcapExportTap(PcapExporter& x) {
  RecordTap tap;
  tap.record = [](void* self, const DebugRecord& rec) { pcapExportRecord(*static_cast<PcapExporter*>(self), rec); };
  tap.bufferEnd = [](void* self) { pcapExportBufferEnd(*static_cast<PcapExporter*>(self)); };
  tap.self = &x;
  return tap;
}
