// Command-line parsing into the process-wide settings.
#pragma once

#include "modes/settings.h"

// Mode counters of one parse.
struct ModeCounts {
  unsigned a = 0, i = 0, l = 0, m = 0, p = 0;
};

enum class ParseResult { kOk, kUsage };

// Parses argv[1..argc-1] into settings and counts. -wmp and -capi look their
// driver up at once (this may open the device). A numeric option whose value
// is not wholly a number gives kUsage after "invalid number 'VALUE' for
// option -X", before any lookup.
ParseResult parseOptions(int argc, char** argv, Settings& settings, ModeCounts& counts);

// Prints the usage text to standard error.
void printUsage();

// The usage text, and the lines of the short options it leaves out (same
// layout), for --help.
const char* usageText();
const char* moreOptionsText();

// Whether arg is the one short option whose value may begin with "-" (-time).
bool optionTakesDashValue(const char* arg);

// The runtime's number conversions of the original platform (32-bit long):
// base 0, text that is not a number reads as 0, overflow saturates.
uint32_t toUnsigned32(const char* text);
long toSigned32(const char* text);

// The -time window value.
void parseTimeWindow(const char* value, Settings& settings);
