// Where a record goes: the one rule that the record loop (which decoder
// prints it) and the pcapng export (which packets it can give) share.
#pragma once

#include "base/byteview.h"
#include "base/record.h"

enum class RecordRoute {
  kText,       // message type 1: a line of text
  kFlags,      // message type 2: the active debug flags
  kWan,        // message type 3: a WAN-miniport event text
  kAdapter,    // binary, driver id 12 or class 5: one adapter trace entry
  kClass6,     // binary, class 6: the secondary trace's record
  kHexDump,    // binary, class 14: undecoded, a hex dump
  kPpp,        // binary, any other class: a PPP frame of a WAN-side driver
  kUnknown,    // any other message type
};

RecordRoute recordRoute(const DebugRecord& rec);

// The adapter trace entry a record carries: the whole payload of a kAdapter
// record, the embedded entry of a class-6 record of kind 2 (behind its
// 6-byte head); an empty view for every other record.
ByteView recordAdapterEntry(const DebugRecord& rec, RecordRoute route);
