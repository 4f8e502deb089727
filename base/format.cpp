#include "base/format.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/hexdigits.h"

namespace {

// Width and precision above this go to vsnprintf, which copes with them.
constexpr int kFieldLimit = 1 << 20;

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr size_t kShortRun = 8;

// The text so far: n characters composed, the first `room` of them stored.
struct Out {
  char* p;
  size_t room;
  size_t n = 0;

  void put(char c) {
    if (n < room) p[n] = c;
    ++n;
  }
  // Digits, signs and pads are a few characters: stored one by one, which
  // costs less than a call.
  void put(const char* s, size_t k) {
    if (k <= kShortRun && n <= room && room - n >= k) {
      for (size_t i = 0; i < k; ++i) p[n + i] = s[i];
    } else if (n < room) {
      std::memcpy(p + n, s, room - n < k ? room - n : k);
    }
    n += k;
  }
  void fill(char c, size_t k) {
    if (k <= kShortRun && n <= room && room - n >= k) {
      for (size_t i = 0; i < k; ++i) p[n + i] = c;
    } else if (n < room) {
      std::memset(p + n, c, room - n < k ? room - n : k);
    }
    n += k;
  }
};

struct Conversion {
  bool left = false, plus = false, space = false, alt = false, zero = false;
  int width = 0;
  int precision = -1;  // none
};

// Digits of v in the conversion's base, written backwards ending at end.
char* toDigits(char* end, unsigned long long v, char conv) {
  char* b = end;
  if (conv == 'x' || conv == 'X') {
    do {
      *--b = hexDigit(static_cast<unsigned>(v), conv == 'X');
      v >>= 4;
    } while (v);
  } else if (conv == 'o') {
    do {
      *--b = static_cast<char>('0' + (v & 7));
      v >>= 3;
    } while (v);
  } else {
    while (v >= 100) {
      unsigned pair = static_cast<unsigned>(v % 100) * 2;
      v /= 100;
      *--b = kDigitPairs[pair + 1];
      *--b = kDigitPairs[pair];
    }
    if (v >= 10) {
      *--b = kDigitPairs[v * 2 + 1];
      *--b = kDigitPairs[v * 2];
    } else {
      *--b = static_cast<char>('0' + v);
    }
  }
  return b;
}

void putInteger(Out& o, const Conversion& s, unsigned long long magnitude, bool negative, char conv) {
  char buf[24];
  char* end = buf + sizeof buf;
  // Precision 0 and the value 0: no digits at all.
  char* b = (magnitude == 0 && s.precision == 0) ? end : toDigits(end, magnitude, conv);
  size_t digits = static_cast<size_t>(end - b);
  char prefix[2];
  size_t prefixLength = 0;
  if (conv == 'd' || conv == 'i') {
    if (negative) prefix[prefixLength++] = '-';
    else if (s.plus) prefix[prefixLength++] = '+';
    else if (s.space) prefix[prefixLength++] = ' ';
  } else if (s.alt && magnitude != 0 && (conv == 'x' || conv == 'X')) {
    prefix[prefixLength++] = '0';
    prefix[prefixLength++] = conv;
  }
  size_t zeros = s.precision > 0 && static_cast<size_t>(s.precision) > digits
                     ? static_cast<size_t>(s.precision) - digits
                     : 0;
  // '#' with 'o' makes the first digit a zero.
  if (conv == 'o' && s.alt && zeros == 0 && (digits == 0 || *b != '0')) zeros = 1;
  size_t width = static_cast<size_t>(s.width);
  if (s.zero && !s.left && s.precision < 0 && width > prefixLength + zeros + digits)
    zeros = width - prefixLength - digits;
  size_t total = prefixLength + zeros + digits;
  size_t pad = width > total ? width - total : 0;
  if (pad && !s.left) o.fill(' ', pad);
  if (prefixLength) o.put(prefix, prefixLength);
  if (zeros) o.fill('0', zeros);
  o.put(b, digits);
  if (pad && s.left) o.fill(' ', pad);
}

void putPadded(Out& o, const Conversion& s, const char* text, size_t length) {
  size_t width = static_cast<size_t>(s.width);
  size_t pad = width > length ? width - length : 0;
  if (pad && !s.left) o.fill(' ', pad);
  o.put(text, length);
  if (pad && s.left) o.fill(' ', pad);
}

// Reads a width or precision of digits; false when it is beyond the limit.
bool readNumber(const char*& f, int& value) {
  long v = 0;
  while (*f >= '0' && *f <= '9') {
    v = v * 10 + (*f++ - '0');
    if (v > kFieldLimit) return false;
  }
  value = static_cast<int>(v);
  return true;
}

enum Length { kInt, kChar, kShort, kLong, kLongLong, kSize, kMax, kPtrdiff };

// Composes the whole format; false as soon as it meets something it leaves
// to vsnprintf (what has been written then does not count).
bool compose(Out& o, const char* f, va_list ap) {
  for (;;) {
    // Literal text up to the next conversion, and plain %s, go in as whole
    // runs: indents and names are most of the decoded text.
    const char* stop = strchrnul(f, '%');
    if (stop != f) o.put(f, static_cast<size_t>(stop - f));
    f = stop;
    if (!*f) return true;
    ++f;
    if (*f == 's') {
      ++f;
      const char* text = va_arg(ap, const char*);
      if (!text) return false;
      o.put(text, std::strlen(text));
      continue;
    }
    if (*f == '%') {
      o.put('%');
      ++f;
      continue;
    }
    // A byte as two hex digits ("%02x", "%02X", "%2.2x"), the most frequent
    // conversion of the decoders, without reading the flags one by one.
    {
      const bool zeroFilled = f[0] == '0' && f[1] == '2' && (f[2] == 'x' || f[2] == 'X');
      const bool precise =
          f[0] == '2' && f[1] == '.' && f[2] == '2' && (f[3] == 'x' || f[3] == 'X');
      if (zeroFilled || precise) {
        const char conv = zeroFilled ? f[2] : f[3];
        f += zeroFilled ? 3 : 4;
        const unsigned v = va_arg(ap, unsigned);
        if (v < 256) {
          o.put(hexDigit(v >> 4, conv == 'X'));
          o.put(hexDigit(v, conv == 'X'));
        } else {
          Conversion s;
          s.width = 2;
          if (zeroFilled) s.zero = true;
          else s.precision = 2;
          putInteger(o, s, v, false, conv);
        }
        continue;
      }
    }
    Conversion s;
    for (;; ++f) {
      if (*f == '-') s.left = true;
      else if (*f == '+') s.plus = true;
      else if (*f == ' ') s.space = true;
      else if (*f == '#') s.alt = true;
      else if (*f == '0') s.zero = true;
      else break;
    }
    if (*f == '*') {
      ++f;
      int w = va_arg(ap, int);
      if (w < -kFieldLimit || w > kFieldLimit) return false;
      if (w < 0) {
        s.left = true;
        w = -w;
      }
      s.width = w;
    } else if (!readNumber(f, s.width)) {
      return false;
    }
    if (*f == '.') {
      ++f;
      if (*f == '*') {
        ++f;
        int p = va_arg(ap, int);
        if (p > kFieldLimit) return false;
        s.precision = p < 0 ? -1 : p;
      } else if (!readNumber(f, s.precision)) {
        return false;
      }
    }
    Length length = kInt;
    switch (*f) {
      case 'h':
        length = f[1] == 'h' ? kChar : kShort;
        f += length == kChar ? 2 : 1;
        break;
      case 'l':
        length = f[1] == 'l' ? kLongLong : kLong;
        f += length == kLongLong ? 2 : 1;
        break;
      case 'z': length = kSize, ++f; break;
      case 'j': length = kMax, ++f; break;
      case 't': length = kPtrdiff, ++f; break;
      default: break;
    }
    char conv = *f++;
    switch (conv) {
      case 'd':
      case 'i': {
        long long v;
        switch (length) {
          case kChar: v = static_cast<signed char>(va_arg(ap, int)); break;
          case kShort: v = static_cast<short>(va_arg(ap, int)); break;
          case kLong: v = va_arg(ap, long); break;
          case kLongLong: v = va_arg(ap, long long); break;
          case kSize: v = static_cast<long long>(va_arg(ap, size_t)); break;
          case kMax: v = va_arg(ap, intmax_t); break;
          case kPtrdiff: v = va_arg(ap, ptrdiff_t); break;
          default: v = va_arg(ap, int); break;
        }
        unsigned long long m = v < 0 ? 0ull - static_cast<unsigned long long>(v)
                                     : static_cast<unsigned long long>(v);
        putInteger(o, s, m, v < 0, conv);
        break;
      }
      case 'u':
      case 'x':
      case 'X':
      case 'o': {
        unsigned long long v;
        switch (length) {
          case kChar: v = static_cast<unsigned char>(va_arg(ap, unsigned)); break;
          case kShort: v = static_cast<unsigned short>(va_arg(ap, unsigned)); break;
          case kLong: v = va_arg(ap, unsigned long); break;
          case kLongLong: v = va_arg(ap, unsigned long long); break;
          case kSize: v = va_arg(ap, size_t); break;
          case kMax: v = va_arg(ap, uintmax_t); break;
          case kPtrdiff: v = static_cast<unsigned long long>(va_arg(ap, ptrdiff_t)); break;
          default: v = va_arg(ap, unsigned); break;
        }
        putInteger(o, s, v, false, conv);
        break;
      }
      case 'c': {
        // A zero flag or a length on %c or %s is left to vsnprintf.
        if (s.zero || length != kInt) return false;
        char c = static_cast<char>(va_arg(ap, int));
        putPadded(o, s, &c, 1);
        break;
      }
      case 's': {
        if (s.zero || length != kInt) return false;
        const char* text = va_arg(ap, const char*);
        if (!text) return false;
        size_t n = s.precision >= 0 ? strnlen(text, static_cast<size_t>(s.precision))
                                    : std::strlen(text);
        putPadded(o, s, text, n);
        break;
      }
      default:
        return false;
    }
  }
}

}  // namespace

int formatText(char* out, size_t size, const char* fmt, va_list ap, va_list again) {
  Out o{out, size ? size - 1 : 0};
  if (!compose(o, fmt, ap) || o.n > INT_MAX) return std::vsnprintf(out, size, fmt, again);
  if (size) out[o.n < o.room ? o.n : o.room] = 0;
  return static_cast<int>(o.n);
}

int formatText(char* out, size_t size, const char* fmt, va_list ap) {
  va_list again;
  va_copy(again, ap);
  int n = formatText(out, size, fmt, ap, again);
  va_end(again);
  return n;
}
