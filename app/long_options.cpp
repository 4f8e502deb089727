#include "app/long_options.h"

#include <cstdio>
#include <cstring>

#include "base/diag.h"
#include "base/safetext.h"
#include "app/options.h"
#include "app/version.h"

static LongAction showHelp(const char*, Settings&);
static LongAction showVersion(const char*, Settings&);
static LongAction setPcapngFile(const char* value, Settings& settings);
static LongAction setDetail(const char* value, Settings& settings);
static LongAction setCalls(const char* value, Settings& settings);

// Adding a long option: one row here and its handler.
static constexpr LongOption kLongOptions[] = {
    {"help", nullptr, "print this text and end", showHelp},
    {"version", nullptr, "print the version and end", showVersion},
    {"pcapng", "FILE", "with -i, -a or -p: frames as pcapng for Wireshark ('-': stdout, no text)",
     setPcapngFile},
    {"detail", nullptr, "Q.931 element fields (with -q also charging arguments) below each element",
     setDetail},
    {"calls", nullptr, "with -i, -a or -p: one line per Q.931 call and a summary instead of the records",
     setCalls},
};

std::span<const LongOption> longOptions() { return kLongOptions; }

const LongOption* findLongOption(std::span<const LongOption> table, std::string_view name) {
  for (const LongOption& o : table)
    if (o.name == name) return &o;
  return nullptr;
}

static LongAction showHelp(const char*, Settings&) {
  std::fputs(usageText(), stdout);
  std::fputs(moreOptionsText(), stdout);
  std::fputs("long options:\n", stdout);
  for (const LongOption& o : kLongOptions) {
    // " --name VALUE" padded to the column of the texts.
    char head[64];
    std::snprintf(head, sizeof head, "--%.*s%s%s", static_cast<int>(o.name.size()), o.name.data(),
                  o.valueName ? " " : "", o.valueName ? o.valueName : "");
    std::printf(" %-16s - %s\n", head, o.help);
  }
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
    if (o->run(value, settings) == LongAction::kDone) return LongParse::kDone;
  }
  argc = kept;
  argv[kept] = nullptr;
  return LongParse::kGoOn;
}
