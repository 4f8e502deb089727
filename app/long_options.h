// Long options ("--name"): the one place where the command line grows. They
// are taken out of the argument list before the short options are parsed.
#pragma once

#include <span>
#include <string_view>

#include "modes/settings.h"

// What the caller does after an option's handler ran.
enum class LongAction {
  kGoOn,  // the option set something; parse on
  kDone,  // the option did all its work (for example --help); end with 0
  kUsage, // the value is unusable; the handler printed why; end with 1
};

struct LongOption {
  std::string_view name;  // without the leading "--"
  const char* valueName;  // name of its value in the help text; nullptr: takes no value
  const char* help;       // one line of --help, without newline
  LongAction (*run)(const char* value, Settings& settings);
};

// Every long option, in the order --help lists them.
std::span<const LongOption> longOptions();

// The option of that exact name in table (no abbreviations: a new row must
// never change what an existing command line means), or nullptr.
const LongOption* findLongOption(std::span<const LongOption> table, std::string_view name);

enum class LongParse {
  kGoOn,   // argc/argv now hold the arguments left for the short options
  kDone,   // an option did all its work; end with 0
  kUsage,  // a diagnostic was printed; show the usage text and end with 1
};

// Runs the long options of argv[1..argc-1] from left to right, in either
// form "--name value" or "--name=value", and removes them and their values
// from argv. The value of -time may begin with "-" and stays where it is.
LongParse takeLongOptions(int& argc, char** argv, Settings& settings);

// The same with another table (tests).
LongParse takeLongOptionsFrom(std::span<const LongOption> table, int& argc, char** argv, Settings& settings);

// The value of --pcapng-kinds: comma-separated names of lapd, signalling,
// ppp and bchannel, as bits of the export kinds. False, after a diagnostic,
// for a name that is none of them (an empty list included).
bool parsePcapngKinds(const char* list, uint32_t& kinds);
