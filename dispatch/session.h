// One run's decoding: everything the record loop, the decoders and the pcapng
// exporter remember from one record to the next, and the stream the text goes
// to. The run mode owns it and hands it to the record loop with every buffer;
// a fresh one has seen no record.
#pragma once

#include <cstdint>
#include <cstdio>

#include "decode/decode_context.h"
#include "dispatch/json_export.h"
#include "dispatch/call_ledger.h"
#include "dispatch/pcap_export.h"
#include "base/record.h"

// The record loop's memory of the records before.
struct RecordLoopState {
  uint32_t lastSequence = 0;
  long previousTimeOfDay = 0;
  uint64_t consumed = 0;  // bytes consumed over the run: the input offset of the next record
  uint64_t passed = 0;    // records that passed the filters over the run (--count)
};

struct Session {
  FILE* out = nullptr;     // the decoded text; the run mode chooses the stream
  DecodeContext decode;    // the decoders' state; its options are the loop's
  RecordLoopState loop;
  uint8_t scratch[kMaxRecordSize] = {};  // an old-form record in the current form
  PcapExporter exporter;   // --pcapng
  RecordTap exportTap{};   // the tap that feeds exporter
  JsonExport json;         // --json
  CallLedger calls;        // --calls
  RecordTap callsTap{};    // the tap that feeds calls (and then exportTap)
};
