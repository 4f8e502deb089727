// printf-style composition without the C library's stream machinery: the
// conversions the decoders use (d i u x X o c s %, flags "-+ #0", width,
// precision, '*', length hh h l ll z j t) are composed here; a format with
// anything else goes to vsnprintf whole, so the text is always the same.
#pragma once

#include <cstdarg>
#include <cstddef>

// Writes what vsnprintf(out, size, fmt, ap) writes and returns what it
// returns: the full length of the text, of which at most size - 1
// characters and the zero are stored.
int formatText(char* out, size_t size, const char* fmt, va_list ap) __attribute__((format(printf, 3, 0)));
// The same with a second list of the same arguments, which is read only
// when the format goes to vsnprintf (a caller with the arguments at hand
// starts both and saves the copy).
int formatText(char* out, size_t size, const char* fmt, va_list ap, va_list again)
    __attribute__((format(printf, 3, 0)));
