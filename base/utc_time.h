// File times (100-ns intervals since 1601-01-01 UTC) as UTC calendar time
// for machine-readable output: RFC 3339 with milliseconds and Unix
// milliseconds. Computed arithmetically, independent of TZ.
#pragma once

#include <cstddef>
#include <cstdint>

// "YYYY-MM-DDTHH:MM:SS.mmmZ" and its terminating zero.
constexpr size_t kRfc3339Size = 25;

// Writes the time into out (kRfc3339Size bytes). False (out holds "") when
// the year lies beyond 9999, which RFC 3339 cannot write.
bool fileTimeToRfc3339(uint64_t fileTime, char (&out)[kRfc3339Size]);

// Milliseconds since 1970-01-01 UTC, negative before it (rounded down).
int64_t fileTimeToUnixMs(uint64_t fileTime);
