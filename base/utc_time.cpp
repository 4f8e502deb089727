#include "base/utc_time.h"

namespace {

// 100-ns intervals from 1601-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochMs = 11644473600000LL;

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's
// civil_from_days).
void civilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
}

char* put(char* p, unsigned v, int digits) {
  for (int k = digits - 1; k >= 0; --k) {
    p[k] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  return p + digits;
}

}  // namespace

int64_t fileTimeToUnixMs(uint64_t fileTime) {
  // fileTime / 10000 fits int64 for every 64-bit file time.
  return static_cast<int64_t>(fileTime / 10000ULL) - kUnixEpochMs;
}

bool fileTimeToRfc3339(uint64_t fileTime, char (&out)[kRfc3339Size]) {
  const int64_t ms = fileTimeToUnixMs(fileTime);
  int64_t days = ms / 86400000;
  int64_t inDay = ms % 86400000;
  if (inDay < 0) {
    inDay += 86400000;
    --days;
  }
  int64_t year;
  unsigned month, day;
  civilFromDays(days, year, month, day);
  out[0] = 0;
  if (year < 0 || year > 9999) return false;
  const unsigned t = static_cast<unsigned>(inDay);
  char* p = put(out, static_cast<unsigned>(year), 4);
  *p++ = '-';
  p = put(p, month, 2);
  *p++ = '-';
  p = put(p, day, 2);
  *p++ = 'T';
  p = put(p, t / 3600000, 2);
  *p++ = ':';
  p = put(p, t / 60000 % 60, 2);
  *p++ = ':';
  p = put(p, t / 1000 % 60, 2);
  *p++ = '.';
  p = put(p, t % 1000, 3);
  *p++ = 'Z';
  *p = 0;
  return true;
}
