// pcapng export of the frames in the records the record loop sees: D-channel
// frames (LAPD), collected layer-3 signalling messages (exported PDUs for the
// "q931" dissector) and PPP frames of the WAN-side records and the B channels.
#pragma once

#include <cstdint>

#include "decode/adapter/xlog_collection.h"
#include "dispatch/record_tap.h"
#include "base/pcapng_writer.h"
#include "base/record.h"

// Interfaces of the exported file, in the order of their descriptions.
enum PcapExportKind : uint32_t {
  kPcapDChannel = 0,
  kPcapSignalling = 1,
  kPcapWanPpp = 2,
  kPcapBChannelPpp = 3,
  kPcapKindCount = 4,
};

struct PcapExportCounts {
  uint64_t exported[kPcapKindCount] = {};
  uint64_t cutShort = 0;     // packets whose captured length is below the original
  uint64_t records = 0;      // records seen
  uint64_t notExported = 0;  // records that gave no packet and are part of none
};

// A PPP frame, its asynchronous-HDLC prefix forms brought back to 0xFF 0x03.
struct PcapPppFrame {
  uint8_t bytes[kMaxPayload + 2];
  size_t length = 0;
  size_t skipped = 0;  // bytes of the logged prefix beyond the plain two
  bool hasPrefix = false;
};

// One export: its file, its counts and what it remembers between records.
struct PcapExporter {
  bool open = false;
  bool reported = false;  // the write error has been reported
  bool brokenPipe = false;  // the reader went away: the run ends without a word
  const char* name = nullptr;
  PcapngWriter writer;
  PcapExportCounts counts;  // of the current or last export
  // The exporter's own segment collector: it sees the same entries as the
  // decoder's, so it joins the same messages whether text is printed or not.
  XlogCollection collection;
  uint64_t segments = 0;  // records in the collection so far
  uint64_t missing = 0;   // bytes its segments claim beyond their entries
  PcapPppFrame frame;     // the PPP frame being exported
  uint8_t pdu[16 + kXlogCollectCapacity] = {};  // the signalling PDU being exported
};

// Opens the file ("-" is standard output) and writes the section header and
// the interface descriptions. False, after a diagnostic, when it cannot be
// opened.
bool pcapExportOpen(PcapExporter& x, const char* name);
bool pcapExportActive(const PcapExporter& x);

// Exports the frame of one record, if it carries one.
void pcapExportRecord(PcapExporter& x, const DebugRecord& rec);

// End of a buffer of records: what was composed is written out. A write
// error prints a diagnostic and ends the program with code 1.
void pcapExportBufferEnd(PcapExporter& x);

// Writes the rest, closes the file and prints the summary line on standard
// error. Returns false when a write failed; the diagnostic has been printed
// and the blocks in the file are complete. Nothing when not open.
bool pcapExportFinish(PcapExporter& x);

// The record loop's tap that feeds x.
RecordTap pcapExportTap(PcapExporter& x);

// Prints the summary line only (the program ends by a signal).
void pcapExportSummary(const PcapExporter& x);
