// pcapng export of the frames in the records the record loop sees: D-channel
// frames (LAPD), collected layer-3 signalling messages (exported PDUs for the
// "q931" dissector) and PPP frames of the WAN-side records and the B channels.
#pragma once

#include <cstdint>

#include "dispatch/interp.h"
#include "base/record.h"

// Interfaces of the exported file, in the order of their descriptions.
enum PcapExportKind : uint32_t {
  kPcapDChannel = 0,
  kPcapSignalling = 1,
  kPcapWanPpp = 2,
  kPcapBChannelPpp = 3,
  kPcapKindCount = 4,
};
constexpr uint32_t kPcapAllKinds = (1u << kPcapKindCount) - 1;

struct PcapExportCounts {
  uint64_t exported[kPcapKindCount] = {};
  uint64_t cutShort = 0;     // packets whose captured length is below the original
  uint64_t records = 0;      // records seen
  uint64_t notExported = 0;  // records that gave no packet and are part of none
};

// How an export behaves beyond its file.
struct PcapExportSetup {
  // Only the kinds whose bits are set give packets; every interface is still
  // described, so interface numbers do not depend on the choice. Frames of
  // the other kinds count as not exported.
  uint32_t kinds = kPcapAllKinds;
  // The summary line at the end (off for a capture for Wireshark, which
  // takes anything on standard error for an error).
  bool summary = true;
  // A reader that goes away (a closed FIFO) ends the program quietly with 0
  // instead of a write error.
  bool readerMayLeave = false;
};

// Opens the file ("-" is standard output) and writes the section header and
// the interface descriptions. False, after a diagnostic, when it cannot be
// opened.
bool pcapExportOpen(const char* name, const PcapExportSetup& setup = {});
bool pcapExportActive();

// Exports the frame of one record, if it carries one.
void pcapExportRecord(const DebugRecord& rec);

// End of a buffer of records: what was composed is written out. A write
// error prints a diagnostic and ends the program with code 1.
void pcapExportBufferEnd();

// Writes the rest, closes the file and prints the summary line on standard
// error. Returns false when a write failed; the diagnostic has been printed
// and the blocks in the file are complete. Nothing when not open.
bool pcapExportFinish();

// The record loop's tap that feeds the export.
extern const RecordTap kPcapExportTap;

// Prints the summary line only (the program ends by a signal).
void pcapExportSummary();

// Counts of the current or last export (for tests).
const PcapExportCounts& pcapExportCounts();
