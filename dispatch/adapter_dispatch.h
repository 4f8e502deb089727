// Dispatch of binary adapter records (class 5 / driver id 12) and class-6
// secondary trace records.
#pragma once

#include <cstdio>

#include "decode/decode_context.h"
#include "base/record.h"

// Both print to out; the decoders remember in ctx and follow ctx.options.
void adapterRecordDispatch(FILE* out, DecodeContext& ctx, const DebugRecord& rec);
void class6RecordDispatch(FILE* out, DecodeContext& ctx, const DebugRecord& rec);
