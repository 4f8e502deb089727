// Dispatch of binary adapter records (class 5 / driver id 12) and class-6
// secondary trace records.
#pragma once

#include <cstdio>

#include "decode/decode_options.h"
#include "base/record.h"

void adapterRecordDispatch(FILE* out, const DebugRecord& rec, const DecodeOptions& options);
void class6RecordDispatch(FILE* out, const DebugRecord& rec, const DecodeOptions& options = {});

// Only the B-channel form chosen (tests and fuzz targets).
inline void adapterRecordDispatch(FILE* out, const DebugRecord& rec, bool compact) {
  DecodeOptions options;
  options.compactBChannel = compact;
  adapterRecordDispatch(out, rec, options);
}
