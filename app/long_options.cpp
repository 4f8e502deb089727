#include "app/long_options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/diag.h"
#include "base/safetext.h"
#include "app/options.h"
#include "app/version.h"

static LongAction showHelp(const char*, Settings&);
static LongAction showVersion(const char*, Settings&);
static LongAction setPcapngFile(const char* value, Settings& settings);
static LongAction setPcapngKinds(const char* value, Settings& settings);
static LongAction setJsonFile(const char* value, Settings& settings);
static LongAction setDetail(const char* value, Settings& settings);
static LongAction setCalls(const char* value, Settings& settings);
static LongAction setDuration(const char* value, Settings& settings);
static LongAction setCount(const char* value, Settings& settings);
static LongAction setDeviceDir(const char* value, Settings& settings);
static LongAction askInterfaces(const char*, Settings& settings);
static LongAction setExtcapVersion(const char* value, Settings& settings);
static LongAction setExtcapInterface(const char* value, Settings& settings);
static LongAction askDlts(const char*, Settings& settings);
static LongAction askConfig(const char*, Settings& settings);
static LongAction askCapture(const char*, Settings& settings);
static LongAction setFifo(const char* value, Settings& settings);
static LongAction setControlIn(const char* value, Settings& settings);
static LongAction setControlOut(const char* value, Settings& settings);
static LongAction setExtcapDriver(const char* value, Settings& settings);
static LongAction setCaptureFilter(const char* value, Settings& settings);

// Adding a long option: one row here and its handler.
static constexpr LongOption kLongOptions[] = {
    {"help", nullptr, "print this text and end", showHelp},
    {"version", nullptr, "print the version and end", showVersion},
    {"pcapng", "FILE", "with -i, -a or -p: frames as pcapng for Wireshark ('-': stdout, no text)",
     setPcapngFile},
    {"pcapng-kinds", "LIST", "frames the export gives: lapd,signalling,ppp,bchannel (default all)",
     setPcapngKinds},
    {"json", "FILE", "with -i, -a or -p: one JSON object per record ('-': stdout, no text)", setJsonFile},
    {"detail", nullptr, "Q.931 element fields (with -q also charging arguments) below each element",
     setDetail},
    {"calls", nullptr, "with -i, -a or -p: one line per Q.931 call and a summary instead of the records",
     setCalls},
    {"duration", "SECONDS", "with -p: end the capture after this many seconds", setDuration},
    {"count", "N", "with -i, -a or -p: end after N records that passed the filters", setCount},
    {"device-dir", "DIR", "directory of the maintenance driver's socket (as MARLOG_DEVICE_DIR)",
     setDeviceDir},
    {"extcap-interfaces", nullptr, "Wireshark: list the capture interface and end", askInterfaces},
    {"extcap-version", "VERSION", "Wireshark: its version (taken and not used)", setExtcapVersion},
    {"extcap-interface", "NAME", "Wireshark: the interface asked about (marlog)", setExtcapInterface},
    {"extcap-dlts", nullptr, "Wireshark: list the interface's link type and end", askDlts},
    {"extcap-config", nullptr, "Wireshark: list the capture's settings and end", askConfig},
    {"capture", nullptr, "Wireshark: capture (-p) into the --fifo as pcapng, no text", askCapture},
    {"fifo", "PATH", "Wireshark: where --capture writes", setFifo},
    {"extcap-control-in", "PIPE", "Wireshark: the toolbar's messages to marlog", setControlIn},
    {"extcap-control-out", "PIPE", "Wireshark: marlog's messages to the toolbar", setControlOut},
    {"extcap-driver", "WHICH", "with --capture: all, wmp (-wmp), capi (-capi) or a driver id (-d)",
     setExtcapDriver},
    {"extcap-capture-filter", "FILTER", "Wireshark: a capture filter (refused: none can be applied)",
     setCaptureFilter},
};

std::span<const LongOption> longOptions() { return kLongOptions; }

const LongOption* findLongOption(std::span<const LongOption> table, std::string_view name) {
  for (const LongOption& o : table)
    if (o.name == name) return &o;
  return nullptr;
}

// One option's help: " --name VALUE" in a column of 16, then its text
// wrapped at 79 columns; a head wider than the column has its text on the
// lines below it.
static void printOptionHelp(const LongOption& o) {
  constexpr int kColumn = 16;
  constexpr size_t kWidth = 79 - (kColumn + 4);  // after " " + column + " - "
  char head[64];
  std::snprintf(head, sizeof head, "--%.*s%s%s", static_cast<int>(o.name.size()), o.name.data(),
                o.valueName ? " " : "", o.valueName ? o.valueName : "");
  if (std::strlen(head) > kColumn) std::printf(" %s\n %-*s   ", head, kColumn, "");
  else std::printf(" %-*s - ", kColumn, head);
  std::string_view text = o.help;
  while (text.size() > kWidth) {
    size_t cut = text.rfind(' ', kWidth);
    if (cut == std::string_view::npos || cut == 0) cut = kWidth;
    std::printf("%.*s\n %-*s   ", static_cast<int>(cut), text.data(), kColumn, "");
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  std::printf("%.*s\n", static_cast<int>(text.size()), text.data());
}

static LongAction showHelp(const char*, Settings&) {
  std::fputs(usageText(), stdout);
  std::fputs(moreOptionsText(), stdout);
  std::fputs("long options:\n", stdout);
  for (const LongOption& o : kLongOptions) printOptionHelp(o);
  return LongAction::kDone;
}

static LongAction showVersion(const char*, Settings&) {
  std::printf("%s\n", marlogVersionText());
  return LongAction::kDone;
}

static LongAction setPcapngFile(const char* value, Settings& settings) {
  settings.pcapngFile = value;
  return LongAction::kGoOn;
}

static LongAction setPcapngKinds(const char* value, Settings& settings) {
  return parsePcapngKinds(value, settings.pcapngKinds) ? LongAction::kGoOn : LongAction::kUsage;
}

// A whole decimal number from 1 to most; prints why not.
static bool positiveNumber(const char* value, const char* option, unsigned long long most,
                           unsigned long long& out) {
  char* end = nullptr;
  errno = 0;
  unsigned long long v = std::strtoull(value, &end, 10);
  if (end == value || *end != 0 || value[0] == '-' || errno == ERANGE || v == 0 || v > most) {
    printDiagnostic("invalid value '%s' for option --%s (1 to %llu)\n", SafeName(value).str(), option, most);
    return false;
  }
  out = v;
  return true;
}

static LongAction setDuration(const char* value, Settings& settings) {
  unsigned long long v = 0;
  // A year at most: the deadline stays far inside the clock's range.
  if (!positiveNumber(value, "duration", 366ull * 24 * 3600, v)) return LongAction::kUsage;
  settings.durationSeconds = static_cast<uint32_t>(v);
  return LongAction::kGoOn;
}

static LongAction setCount(const char* value, Settings& settings) {
  unsigned long long v = 0;
  if (!positiveNumber(value, "count", UINT64_MAX, v)) return LongAction::kUsage;
  settings.recordCount = v;
  return LongAction::kGoOn;
}

static LongAction setDeviceDir(const char* value, Settings& settings) {
  // An empty value (Wireshark's empty field) keeps the usual lookup.
  settings.deviceDir = value[0] ? value : nullptr;
  return LongAction::kGoOn;
}

static LongAction askInterfaces(const char*, Settings& settings) {
  settings.extcap.interfaces = true;
  return LongAction::kGoOn;
}
static LongAction setExtcapVersion(const char* value, Settings& settings) {
  settings.extcap.version = value;
  return LongAction::kGoOn;
}
static LongAction setExtcapInterface(const char* value, Settings& settings) {
  settings.extcap.interface = value;
  return LongAction::kGoOn;
}
static LongAction askDlts(const char*, Settings& settings) {
  settings.extcap.dlts = true;
  return LongAction::kGoOn;
}
static LongAction askConfig(const char*, Settings& settings) {
  settings.extcap.config = true;
  return LongAction::kGoOn;
}
static LongAction askCapture(const char*, Settings& settings) {
  settings.extcap.capture = true;
  return LongAction::kGoOn;
}
static LongAction setFifo(const char* value, Settings& settings) {
  settings.extcap.fifo = value;
  return LongAction::kGoOn;
}
static LongAction setControlIn(const char* value, Settings& settings) {
  settings.extcap.controlIn = value;
  return LongAction::kGoOn;
}
static LongAction setControlOut(const char* value, Settings& settings) {
  settings.extcap.controlOut = value;
  return LongAction::kGoOn;
}

static LongAction setExtcapDriver(const char* value, Settings& settings) {
  if (std::strcmp(value, "all") != 0 && std::strcmp(value, "wmp") != 0 && std::strcmp(value, "capi") != 0) {
    unsigned long long id = 0;
    char* end = nullptr;
    if (value[0] >= '0' && value[0] <= '9') id = std::strtoull(value, &end, 10);
    if (!end || *end != 0 || id >= kNoDriver) {
      printDiagnostic("invalid driver '%s' for option --extcap-driver (all, wmp, capi or an id below %u)\n",
                      SafeName(value).str(), static_cast<unsigned>(kNoDriver));
      return LongAction::kUsage;
    }
  }
  settings.extcap.driver = value;
  return LongAction::kGoOn;
}

static LongAction setCaptureFilter(const char* value, Settings&) {
  if (value[0] == 0) return LongAction::kGoOn;
  printDiagnostic("capture filters are not supported; use a display filter\n");
  return LongAction::kUsage;
}

bool parsePcapngKinds(const char* list, uint32_t& kinds) {
  // The names, by the bit of their export kind.
  static constexpr const char* kNames[kPcapKindCount] = {"lapd", "signalling", "ppp", "bchannel"};
  uint32_t chosen = 0;
  const char* p = list;
  for (;;) {
    const char* comma = std::strchr(p, ',');
    size_t n = comma ? static_cast<size_t>(comma - p) : std::strlen(p);
    std::string_view word(p, n);
    int bit = -1;
    for (int k = 0; k < static_cast<int>(kPcapKindCount); ++k)
      if (word == kNames[k]) bit = k;
    if (bit < 0) {
      printDiagnostic("invalid kind '%s' for option --pcapng-kinds (lapd, signalling, ppp, bchannel)\n",
                      SafeName(std::string(word).c_str()).str());
      return false;
    }
    chosen |= 1u << bit;
    if (!comma) break;
    p = comma + 1;
  }
  kinds = chosen;
  return true;
}

static LongAction setJsonFile(const char* value, Settings& settings) {
  settings.jsonFile = value;
  return LongAction::kGoOn;
}

static LongAction setDetail(const char*, Settings& settings) {
  settings.detail = true;
  return LongAction::kGoOn;
}

static LongAction setCalls(const char*, Settings& settings) {
  settings.calls = true;
  return LongAction::kGoOn;
}

LongParse takeLongOptions(int& argc, char** argv, Settings& settings) {
  return takeLongOptionsFrom(kLongOptions, argc, argv, settings);
}

LongParse takeLongOptionsFrom(std::span<const LongOption> table, int& argc, char** argv, Settings& settings) {
  int kept = 1;
  for (int k = 1; k < argc; ++k) {
    const char* arg = argv[k];
    if (optionTakesDashValue(arg) && k + 1 < argc && argv[k + 1][0] != 0) {
      argv[kept++] = argv[k++];
      argv[kept++] = argv[k];
      continue;
    }
    if (std::strncmp(arg, "--", 2) != 0) {
      argv[kept++] = argv[k];
      continue;
    }
    const char* eq = std::strchr(arg + 2, '=');
    std::string_view name(arg + 2, eq ? static_cast<size_t>(eq - arg - 2) : std::strlen(arg + 2));
    const LongOption* o = findLongOption(table, name);
    if (!o) {
      printDiagnostic("unrecognized option '%s'\n", SafeName(arg).str());
      return LongParse::kUsage;
    }
    const char* value = nullptr;
    if (o->valueName) {
      if (eq) {
        value = eq + 1;
      } else if (k + 1 < argc) {
        value = argv[++k];
      } else {
        printDiagnostic("option '--%.*s' requires an argument\n", static_cast<int>(name.size()), name.data());
        return LongParse::kUsage;
      }
    } else if (eq) {
      printDiagnostic("option '--%.*s' doesn't allow an argument\n", static_cast<int>(name.size()),
                      name.data());
      return LongParse::kUsage;
    }
    LongAction action = o->run(value, settings);
    if (action == LongAction::kDone) return LongParse::kDone;
    if (action == LongAction::kUsage) return LongParse::kUsage;
  }
  argc = kept;
  argv[kept] = nullptr;
  return LongParse::kGoOn;
}
