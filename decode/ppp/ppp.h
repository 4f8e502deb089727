// PPP frames of the WAN-side drivers, and undecoded binary records.
#pragma once

#include <cstdio>

#include "base/record.h"

struct EventSink;

// With a sink, the frame's control packets go to it as events too.
void pppDecodeRecord(FILE* out, const DebugRecord& rec, EventSink* events = nullptr);

// The control packets of a frame (payload as logged) as events.
void pppNoteEvents(EventSink* sink, ByteView payload);
// "%d bytes", the hex dump of the payload, "\n".
void printBinaryRecord(FILE* out, const DebugRecord& rec);
