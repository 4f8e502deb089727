// Observer of the records the record loop lets through.
#pragma once

#include "base/record.h"

// Gets every record that passes the loop's filters and the end of every
// buffer; the pcapng export is fed through it. self is handed back to both.
struct RecordTap {
  void (*record)(void* self, const DebugRecord& rec);
  void (*bufferEnd)(void* self);
  void* self;
};
