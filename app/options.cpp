#include "app/options.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/diag.h"
#include "base/safetext.h"
#include "base/textbuf.h"

static const char kUsage[] =
    "usage: Marlog  -l\n"
    "  or   Marlog  -d <driver_id> -m [<debug_mask>]\n"
    "  or   Marlog  -p [-o <output_file>] [-r <tag>] [-s <ms>] [-w <kb>]\n"
    "  or   Marlog  -i [<debug_file>] [-proc <proc_id>]\n"
    "  or   Marlog  -a [<crashdump_file>] [-o <output_file>]\n"
    "  or   Marlog  -moni [-s <ms>]\n"
    "purpose: interpret debugs from maintenance driver\n"
    "options:\n"
    " -a    - analyse NT crashdump, extract last debug buffer contents\n"
    " -l    - list driver_id / version of currently registered drivers\n"
    " -wmp  - address the WAN miniport driver (qvwan.sys)\n"
    " -capi - address the (optional) CAPI driver (capi20.sys)\n"
    " -d    - specify driver to debug / for configuration\n"
    " -m    - get/set debugmask for driver <driver_id>\n"
    " -p    - poll debug driver continuously\n"
    " -o    - file for raw debug data output (gets suffix .3)\n"
    " -r    - interactively insert remarks preceeded by <tag>\n"
    " -s    - milliseconds for periodically buffer flush\n"
    " -w    - wraparound size limit for <output_file> in kilobyte\n"
    " -i    - interpret raw debug data from <debug_file> or 'stdin'\n"
    " -proc - select only processor <proc_id> for interpreted output\n"
    " -moni - monitor WAN miniport line activities in a console window\n"
    " -stop - to stop all running instances of marlog\n";

// The short options that the usage text does not name.
static const char kMoreOptions[] =
    "more options:\n"
    " -b    - extra copy requests kept pending while polling (0 to 7)\n"
    " -c    - compact B-channel data\n"
    " -q    - decode supplementary-service facilities\n"
    " -t    - copy threshold in bytes (256 to 4194304)\n"
    " -time - select only records of the time window hh[:mm]-hh[:mm]\n";

void printUsage() { std::fputs(kUsage, stderr); }
const char* usageText() { return kUsage; }
const char* moreOptionsText() { return kMoreOptions; }

uint32_t toUnsigned32(const char* text) {
  // strtoul of a 32-bit platform: a negative number wraps, overflow gives
  // the largest value.
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = *p == '-';
  unsigned long long v = std::strtoull(text, nullptr, 0);
  if (negative) {
    unsigned long long mag = std::strtoull(p + 1, nullptr, 0);
    if (mag > 0xFFFFFFFFull) return 0xFFFFFFFFu;
    return static_cast<uint32_t>(0u - static_cast<uint32_t>(mag));
  }
  return v > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(v);
}

long toSigned32(const char* text) {
  long long v = std::strtoll(text, nullptr, 0);
  if (v > 0x7FFFFFFFLL) return 0x7FFFFFFFL;
  if (v < -0x80000000LL) return -0x7FFFFFFFL - 1;
  return static_cast<long>(v);
}

// One bound of a time window: hours, then minutes after a ':'. An empty
// part reads as 0; minutes change only where a ':' is given. False, changing
// nothing, for anything but digits or a value out of range.
static bool parseTime(const char* t, const char* end, uint16_t& hour, uint16_t& minute) {
  auto digits = [&](unsigned limit, unsigned& value) {
    value = 0;
    for (; t < end && std::isdigit(static_cast<unsigned char>(*t)); ++t) {
      value = value * 10 + static_cast<unsigned>(*t - '0');
      if (value > limit) return false;
    }
    return true;
  };
  unsigned h = 0, m = 0;
  if (!digits(23, h)) return false;
  bool minutes = t < end && *t == ':';
  if (minutes) {
    ++t;
    if (!digits(59, m)) return false;
  }
  if (t != end) return false;
  hour = static_cast<uint16_t>(h);
  if (minutes) minute = static_cast<uint16_t>(m);
  return true;
}

bool parseTimeWindow(const char* value, Settings& s) {
  const char* end = value + std::strlen(value);
  const char* dash = std::strchr(value, '-');
  Settings w = s;
  bool ok;
  if (dash && (dash == value || dash[1] != 0))
    ok = parseTime(value, dash, w.timeStartHour, w.timeStartMinute) &&
         parseTime(dash + 1, end, w.timeEndHour, w.timeEndMinute);
  else
    ok = parseTime(value, end, w.timeStartHour, w.timeStartMinute);
  if (!ok) return false;
  s.timeStartHour = w.timeStartHour;
  s.timeStartMinute = w.timeStartMinute;
  s.timeEndHour = w.timeEndHour;
  s.timeEndMinute = w.timeEndMinute;
  return true;
}

// Case-insensitive test whether text begins with word.
static bool startsWith(const char* text, const char* word) {
  for (; *word; ++text, ++word)
    if (std::tolower(static_cast<unsigned char>(*text)) != *word) return false;
  return true;
}

// On this platform only "-" introduces an option: absolute paths begin with
// "/" and must be usable as values.
static bool isOption(const char* arg) { return arg[0] == '-'; }

bool optionTakesDashValue(const char* arg) {
  return isOption(arg) && std::tolower(static_cast<unsigned char>(arg[1])) == 't' && startsWith(arg + 2, "ime");
}

// True when the runtime's conversion reads the whole value as a number; a
// value it would read only in part (or not at all) is refused, not taken as 0.
static bool wholeNumber(const char* value, bool isSigned) {
  char* end = nullptr;
  if (isSigned)
    (void)std::strtoll(value, &end, 0);
  else
    (void)std::strtoull(value, &end, 0);
  return end != value && *end == 0;
}

// Checks a numeric option's value; prints the complaint when it is no number.
static bool numberOk(const char* value, const char* option, bool isSigned = false) {
  if (wholeNumber(value, isSigned)) return true;
  printDiagnostic("invalid number '%s' for option %s\n", SafeName(value).str(), option);
  return false;
}

namespace {

// Collects the lines of one parse for the run mode.
struct StepList {
  std::vector<ParseStep>& steps;

  __attribute__((format(printf, 2, 3))) void diagnostic(const char* fmt, ...) {
    FixedText<1024> text;
    va_list ap;
    va_start(ap, fmt);
    text.vadd(fmt, ap);
    va_end(ap);
    steps.push_back({ParseStepKind::kDiagnostic, std::string(text.str(), text.len)});
  }
  // A value set to the bound of its setting: one line, with the value as given.
  void bounded(const char* option, const char* value, const char* what, unsigned long bound,
               const char* unit, bool raised) {
    diagnostic("%s %s: %s %s to %lu%s\n", option, SafeName(value).str(), what, raised ? "raised" : "lowered",
               bound, unit);
  }
  void lookup(ParseStepKind kind) { steps.push_back({kind, std::string()}); }
  // A -d with a value decides the driver id over every lookup before it.
  void driverIdGiven() {
    for (ParseStep& step : steps)
      if (step.kind == ParseStepKind::kLookupWan || step.kind == ParseStepKind::kLookupCapi) step.overridden = true;
  }
};

// An unsigned value bounded to [low, high], with its line when it changed.
uint32_t bound(StepList& steps, const char* option, const char* value, const char* what, uint32_t low,
               uint32_t high, const char* unit) {
  uint32_t n = toUnsigned32(value);
  if (n < low) {
    steps.bounded(option, value, what, low, unit, true);
    return low;
  }
  if (n > high) {
    steps.bounded(option, value, what, high, unit, false);
    return high;
  }
  return n;
}

}  // namespace

ParseResult parseOptions(int argc, char** argv, CommandLine& line) {
  Settings& s = line.settings;
  ModeCounts& counts = line.counts;
  StepList steps{line.steps};
  for (int k = 1; k < argc; ++k) {
    const char* arg = argv[k];
    if (!isOption(arg)) return ParseResult::kUsage;
    const char* rest = arg + 1;
    // The value of an option that takes one: the next argument, unless it is
    // missing or an option itself.
    auto takeValue = [&]() -> const char* {
      if (k + 1 < argc && !isOption(argv[k + 1])) return argv[++k];
      return nullptr;
    };
    // The file of -i and -a, where "-" is standard input.
    auto takeFile = [&]() -> const char* {
      if (k + 1 < argc && std::strcmp(argv[k + 1], "-") == 0) return argv[++k];
      return takeValue();
    };
    const char* v = nullptr;
    switch (std::tolower(static_cast<unsigned char>(rest[0]))) {
      case 'a':
        ++counts.a;
        if ((v = takeFile())) s.crashDumpFile = v;
        break;
      case 'b':
        if ((v = takeValue())) {
          if (!numberOk(v, "-b")) return ParseResult::kUsage;
          s.extraCopies = bound(steps, "-b", v, "extra copy requests", 0, 7, "");
        }
        break;
      case 'c':
        if (startsWith(rest + 1, "api"))
          steps.lookup(ParseStepKind::kLookupCapi);
        else
          s.compactBChannel = true;
        break;
      case 'd':
        if ((v = takeValue())) {
          if (!numberOk(v, "-d")) return ParseResult::kUsage;
          s.driverId = static_cast<uint16_t>(toUnsigned32(v));
          steps.driverIdGiven();
        }
        break;
      case 'i':
        ++counts.i;
        if ((v = takeFile())) s.inputFile = std::strcmp(v, "-") == 0 ? nullptr : v;
        break;
      case 'l':
        ++counts.l;
        break;
      case 'm':
        if (startsWith(rest + 1, "oni")) {
          ++s.monitor;
          s.period = 100;
        } else {
          ++counts.m;
          if ((v = takeValue())) {
            if (!numberOk(v, "-m")) return ParseResult::kUsage;
            uint32_t given = toUnsigned32(v);
            s.debugMask = given & 0x7FFFFFFFu;
            // Bit 31 of a given mask would make it read as "get".
            if (given & 0x80000000u)
              steps.diagnostic("-m %s: debug mask cut to its low 31 bits, 0x%08lX\n", SafeName(v).str(),
                               static_cast<unsigned long>(s.debugMask));
          }
        }
        break;
      case 'o':
        if ((v = takeValue())) s.rawOutputFile = v;
        break;
      case 'p':
        if (startsWith(rest + 1, "roc")) {
          if ((v = takeValue())) {
            if (!numberOk(v, "-proc", true)) return ParseResult::kUsage;
            long n = toSigned32(v);
            if (n < 0 || n > 7) {
              steps.steps.push_back({ParseStepKind::kMessage, "processor argument out of range, ignored\n"});
              s.processorFilter = -1;
            } else {
              s.processorFilter = static_cast<int>(n);
            }
          }
        } else {
          ++counts.p;
        }
        break;
      case 'q':
        s.facilityDecoding = true;
        break;
      case 'r':
        if ((v = takeValue())) s.remarksTag = v;
        break;
      case 's':
        if ((v = takeValue())) {
          if (!numberOk(v, "-s")) return ParseResult::kUsage;
          s.period = bound(steps, "-s", v, "period", 100, 0xFFFFFFFFu, " ms");
        }
        break;
      case 't':
        if (startsWith(rest + 1, "ime")) {
          // -time takes any next argument that is not empty ("-10:30" too).
          if (k + 1 < argc && argv[k + 1][0] != 0 && !parseTimeWindow(argv[++k], s)) {
            printDiagnostic("invalid time window '%s' for option -time\n", SafeName(argv[k]).str());
            return ParseResult::kUsage;
          }
        } else if ((v = takeValue())) {
          if (!numberOk(v, "-t")) return ParseResult::kUsage;
          s.copyThreshold = bound(steps, "-t", v, "copy threshold", 256, 0x400000, " bytes");
        }
        break;
      case 'w':
        if (startsWith(rest + 1, "mp")) {
          steps.lookup(ParseStepKind::kLookupWan);
        } else if ((v = takeValue())) {
          if (!numberOk(v, "-w")) return ParseResult::kUsage;
          s.wrapLimit = bound(steps, "-w", v, "wraparound limit", 128, 0x40000, " kilobytes") * 1024u;
        }
        break;
      default:
        return ParseResult::kUsage;
    }
  }
  unsigned start = s.timeStartHour * 60u + s.timeStartMinute;
  unsigned end = s.timeEndHour * 60u + s.timeEndMinute;
  if (start > end)
    steps.diagnostic("time window %02u:%02u-%02u:%02u starts after it ends: no record with a time of day passes\n",
                     start / 60, start % 60, end / 60, end % 60);
  return ParseResult::kOk;
}
