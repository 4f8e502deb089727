#include "base/utc_time.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  uint64_t fileTime;
  const char* text;  // "" when beyond what RFC 3339 can write
  int64_t unixMs;
};

// Milliseconds are cut, never rounded up (9999 ticks below the next one stay
// in this millisecond); leap days and the ends of the file-time range.
constexpr Case kCases[] = {
    {134129420421180000ULL + 9999, "2026-01-15T09:14:02.118Z", 1768468442118LL},
    {133537247999990000ULL, "2024-02-29T23:59:59.999Z", 1709251199999LL},
    {125963424000000000ULL, "2000-03-01T00:00:00.000Z", 951868800000LL},
    {116444736000000000ULL, "1970-01-01T00:00:00.000Z", 0},
    {116444735999990000ULL, "1969-12-31T23:59:59.999Z", -1},
    {0, "1601-01-01T00:00:00.000Z", -11644473600000LL},
    {2650467743999990000ULL, "9999-12-31T23:59:59.999Z", 253402300799999LL},
    {2650467744000000000ULL, "", 253402300800000LL},
    {UINT64_MAX, "", 1833029933770955LL},
};

TEST(UtcTime, Rfc3339AndUnixMilliseconds) {
  for (const Case& c : kCases) {
    char out[kRfc3339Size];
    const bool written = fileTimeToRfc3339(c.fileTime, out);
    EXPECT_EQ(written, c.text[0] != 0) << c.fileTime;
    EXPECT_STREQ(out, c.text) << c.fileTime;
    EXPECT_EQ(fileTimeToUnixMs(c.fileTime), c.unixMs) << c.fileTime;
  }
}

}  // namespace
