// Command-line parsing: decides what the run does and opens nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modes/settings.h"

// Mode counters of one parse.
struct ModeCounts {
  unsigned a = 0, i = 0, l = 0, m = 0, p = 0;
};

enum class ParseResult { kOk, kUsage };

// What the parse leaves for the run mode to do before the mode starts, in
// command-line order: lines about values it changed, and the driver lookups
// of -wmp and -capi (which open the device).
enum class ParseStepKind { kMessage, kDiagnostic, kLookupWan, kLookupCapi };
struct ParseStep {
  ParseStepKind kind;
  std::string text;         // kMessage: as it is; kDiagnostic: after "Marlog: "
  bool overridden = false;  // lookups: a later -d names the driver anyway
};

// The outcome of parsing the command line.
struct CommandLine {
  Settings settings;  // start from the settings the long options left
  ModeCounts counts;
  std::vector<ParseStep> steps;
};

// Parses argv[1..argc-1] into line. Opens nothing, prints only the complaint
// about a bad value (before kUsage): "invalid number 'VALUE' for option -X"
// or "invalid time window 'VALUE' for option -time".
ParseResult parseOptions(int argc, char** argv, CommandLine& line);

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

// The -time window value: false, changing nothing, when an hour or minute
// part holds anything but digits or is out of range. An empty part reads as
// 0; minutes change only where a ':' is given.
bool parseTimeWindow(const char* value, Settings& settings);
