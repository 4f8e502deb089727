#include "app/options.h"

#include "base/diag.h"
#include "base/safetext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Parsed {
  ParseResult result;
  Settings s;
  ModeCounts c;
  std::vector<ParseStep> steps;
};

Parsed parse(std::vector<std::string> args) {
  std::vector<char*> argv;
  static std::vector<std::string> keep;
  keep = std::move(args);
  keep.insert(keep.begin(), "marlog");
  for (auto& a : keep) argv.push_back(a.data());
  CommandLine line;
  Parsed p;
  p.result = parseOptions(static_cast<int>(argv.size()), argv.data(), line);
  p.s = line.settings;
  p.c = line.counts;
  p.steps = std::move(line.steps);
  return p;
}

// The lines the parse leaves for the run, as they will be printed.
std::string stepText(const Parsed& p) {
  std::string text;
  for (const ParseStep& step : p.steps) {
    if (step.kind == ParseStepKind::kDiagnostic) text += "Marlog: ";
    if (step.kind == ParseStepKind::kLookupWan) text += "<wmp>";
    if (step.kind == ParseStepKind::kLookupCapi) text += "<capi>";
    if (step.overridden) text += "(overridden)";
    text += step.text;
  }
  return text;
}

TEST(Options, UnknownAndBareArgumentsGiveUsage) {
  for (auto args : std::vector<std::vector<std::string>>{
           {"trace.3"}, {"-x"}, {"-"}, {"-i", "a", "b"}, {"-e"}, {"-1"}}) {
    EXPECT_EQ(parse(args).result, ParseResult::kUsage) << args.back();
  }
}

TEST(Options, AbsolutePathsAreValuesNotOptions) {
  Parsed p = parse({"-i", "/var/tmp/trace.3"});
  ASSERT_EQ(p.result, ParseResult::kOk);
  EXPECT_STREQ(p.s.inputFile, "/var/tmp/trace.3");
  EXPECT_EQ(p.c.i, 1u);
  p = parse({"-o", "/tmp/out", "-p"});
  ASSERT_EQ(p.result, ParseResult::kOk);
  EXPECT_STREQ(p.s.rawOutputFile, "/tmp/out");
  // Where no option takes it, a path is a bare argument.
  EXPECT_EQ(parse({"-l", "/tmp/x"}).result, ParseResult::kUsage);
}

TEST(Options, IdentificationByLettersAnyCase) {
  Parsed p = parse({"-LIST", "-cap", "-Q", "-moniX", "-PROCESSOR", "3", "-Poll"});
  ASSERT_EQ(p.result, ParseResult::kOk);
  EXPECT_EQ(p.c.l, 1u);
  EXPECT_TRUE(p.s.compactBChannel);  // -cap is the compact flag, not -capi
  EXPECT_TRUE(p.s.facilityDecoding);
  EXPECT_EQ(p.s.monitor, 1u);
  EXPECT_EQ(p.s.processorFilter, 3);
  EXPECT_EQ(p.c.p, 1u);
  EXPECT_EQ(p.c.m, 0u);
}

TEST(Options, ValueOptionWithoutValue) {
  Parsed p = parse({"-d", "-m"});
  ASSERT_EQ(p.result, ParseResult::kOk);
  EXPECT_EQ(p.s.driverId, kNoDriver);
  EXPECT_EQ(p.c.m, 1u);
  EXPECT_EQ(p.s.debugMask, 0xFFFFFFFFu);
  p = parse({"-i"});
  EXPECT_EQ(p.c.i, 1u);
  EXPECT_EQ(p.s.inputFile, nullptr);
}

struct Conversion {
  std::vector<std::string> args;
  uint32_t Settings::*field;
  uint32_t expected;
};

TEST(Options, ConversionsAndBounds) {
  const Conversion cases[] = {
      {{"-s", "50"}, &Settings::period, 100},
      {{"-s", "0x200"}, &Settings::period, 512},
      {{"-s", "50", "-moni"}, &Settings::period, 100},
      {{"-moni", "-s", "500"}, &Settings::period, 500},
      {{"-moni"}, &Settings::period, 100},
      {{"-t", "10"}, &Settings::copyThreshold, 256},
      {{"-t", "0x500000"}, &Settings::copyThreshold, 0x400000},
      {{"-t", "010000"}, &Settings::copyThreshold, 4096},  // octal
      {{"-w", "1"}, &Settings::wrapLimit, 128 * 1024},
      {{"-w", "1000000"}, &Settings::wrapLimit, 0x40000u * 1024u},
      {{"-w", "200"}, &Settings::wrapLimit, 200 * 1024},
      {{"-m", "0xFFFFFFFF"}, &Settings::debugMask, 0x7FFFFFFF},
      {{"-m", "0"}, &Settings::debugMask, 0},
      {{"-m", " 0x10"}, &Settings::debugMask, 0x10},
      {{"-m", "0x123456789"}, &Settings::debugMask, 0x7FFFFFFF},
  };
  for (const auto& c : cases) {
    Parsed p = parse(c.args);
    ASSERT_EQ(p.result, ParseResult::kOk);
    EXPECT_EQ(p.s.*c.field, c.expected) << c.args[0] << " " << c.args[1];
  }
  EXPECT_EQ(parse({"-b", "9"}).s.extraCopies, 7u);
  EXPECT_EQ(parse({"-b", "2"}).s.extraCopies, 2u);
  EXPECT_EQ(parse({"-d", "0x12345"}).s.driverId, 0x2345);
}

TEST(Options, ProcessorOutOfRangeIsConsumedAndIgnored) {
  testing::internal::CaptureStderr();
  Parsed p = parse({"-proc", "9", "-i"});
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(p.result, ParseResult::kOk);
  EXPECT_EQ(p.s.processorFilter, -1);
  EXPECT_EQ(p.c.i, 1u);
  // Printed by the run, not by the parse.
  EXPECT_EQ(err, "");
  EXPECT_EQ(stepText(p), "processor argument out of range, ignored\n");
}

// Every value set to its bound leaves one line naming the value as given and
// the value used; values within their bounds leave none.
TEST(Options, ValuesSetToTheirBoundsSaySo) {
  struct Case {
    std::vector<std::string> args;
    const char* lines;
  };
  const Case cases[] = {
      {{"-w", "10"}, "Marlog: -w 10: wraparound limit raised to 128 kilobytes\n"},
      {{"-w", "0x50000"}, "Marlog: -w 0x50000: wraparound limit lowered to 262144 kilobytes\n"},
      {{"-b", "99"}, "Marlog: -b 99: extra copy requests lowered to 7\n"},
      {{"-s", "50"}, "Marlog: -s 50: period raised to 100 ms\n"},
      {{"-t", "10"}, "Marlog: -t 10: copy threshold raised to 256 bytes\n"},
      {{"-t", "0x500000"}, "Marlog: -t 0x500000: copy threshold lowered to 4194304 bytes\n"},
      {{"-m", "0x80000010"}, "Marlog: -m 0x80000010: debug mask cut to its low 31 bits, 0x00000010\n"},
      {{"-m", "0x123456789"}, "Marlog: -m 0x123456789: debug mask cut to its low 31 bits, 0x7FFFFFFF\n"},
      {{"-w", "\x1b]0;x", "-p"}, ""},  // not a number: refused before any line
      {{"-w", "128", "-b", "7", "-s", "100", "-t", "256", "-m", "0x7FFFFFFF"}, ""},
      {{"-b", "8", "-proc", "8", "-w", "1"},
       "Marlog: -b 8: extra copy requests lowered to 7\n"
       "processor argument out of range, ignored\n"
       "Marlog: -w 1: wraparound limit raised to 128 kilobytes\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    Parsed p = parse(c.args);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(stepText(p), c.lines) << c.args[0] << " " << c.args[1];
  }
}

// The parse opens nothing: -wmp and -capi become steps in command-line order,
// and a -d with a value after a lookup decides the driver id.
TEST(Options, DriverLookupsAreStepsForTheRun) {
  Parsed p = parse({"-wmp", "-proc", "9", "-capi", "-m"});
  ASSERT_EQ(p.result, ParseResult::kOk);
  EXPECT_EQ(stepText(p), "<wmp>processor argument out of range, ignored\n<capi>");
  EXPECT_EQ(p.s.driverId, kNoDriver);
  p = parse({"-wmp", "-d", "5", "-capi"});
  EXPECT_EQ(stepText(p), "<wmp>(overridden)<capi>");
  EXPECT_EQ(p.s.driverId, 5);
  EXPECT_EQ(stepText(parse({"-capi", "-d"})), "<capi>");  // -d without a value decides nothing
}

// A value that is not wholly a number is refused with a message naming it and
// the option, and nothing after it is parsed.
TEST(Options, ValuesThatAreNotWholeNumbers) {
  struct Bad {
    std::vector<std::string> args;
    const char* message;
  };
  const Bad cases[] = {
      {{"-d", "2", "-m", "garbage"}, "Marlog: invalid number 'garbage' for option -m\n"},
      {{"-d", "x"}, "Marlog: invalid number 'x' for option -d\n"},
      {{"-proc", "1x"}, "Marlog: invalid number '1x' for option -proc\n"},
      {{"-s", "abc"}, "Marlog: invalid number 'abc' for option -s\n"},
      {{"-t", "4k"}, "Marlog: invalid number '4k' for option -t\n"},
      {{"-w", "0x"}, "Marlog: invalid number '0x' for option -w\n"},
      {{"-b", ""}, "Marlog: invalid number '' for option -b\n"},
      {{"-p", "-s", "100 "}, "Marlog: invalid number '100 ' for option -s\n"},
      {{"-d", "\x1b[2J"}, "Marlog: invalid number '\\x1B[2J' for option -d\n"},
      // Checked before -proc's range message and before the lookups of -wmp
      // and -capi, which would open the device.
      {{"-proc", "9", "-d", "z"}, "Marlog: invalid number 'z' for option -d\n"},
      {{"-wmp", "-capi", "-m", "q"}, "Marlog: invalid number 'q' for option -m\n"},
  };
  for (const Bad& c : cases) {
    forgetDiagnostics();
    testing::internal::CaptureStderr();
    Parsed p = parse(c.args);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(p.result, ParseResult::kUsage) << c.message;
    EXPECT_EQ(err, c.message);
  }
}

TEST(Options, WholeNumbersOfEveryBase) {
  EXPECT_EQ(parse({"-d", "0x1F"}).s.driverId, 0x1F);
  EXPECT_EQ(parse({"-d", "017"}).s.driverId, 017);
  EXPECT_EQ(parse({"-d", "+9"}).s.driverId, 9);
  EXPECT_EQ(parse({"-proc", "07"}).s.processorFilter, 7);
  EXPECT_EQ(parse({"-s", "99999999999"}).s.period, 0xFFFFFFFFu);
}

struct Window {
  const char* value;
  int sh, sm, eh, em;
};

TEST(Options, TimeWindow) {
  const Window cases[] = {
      {"8-17", 8, 0, 17, 59},   {"-10:30", 0, 0, 10, 30}, {"10:30", 10, 30, 23, 59},
      {"8:5-9:", 8, 5, 9, 0},   {":30", 0, 30, 23, 59},   {"23:59-0", 23, 59, 0, 59},
      {"0008:007", 8, 7, 23, 59}, {"-", 0, 0, 0, 59},
  };
  for (const auto& w : cases) {
    Parsed p = parse({"-time", w.value});
    ASSERT_EQ(p.result, ParseResult::kOk) << w.value;
    EXPECT_EQ(p.s.timeStartHour, w.sh) << w.value;
    EXPECT_EQ(p.s.timeStartMinute, w.sm) << w.value;
    EXPECT_EQ(p.s.timeEndHour, w.eh) << w.value;
    EXPECT_EQ(p.s.timeEndMinute, w.em) << w.value;
  }
  // A later window changes only the parts it gives.
  Parsed p = parse({"-time", "8:30-17:15", "-time", "9"});
  EXPECT_EQ(p.s.timeStartHour, 9);
  EXPECT_EQ(p.s.timeStartMinute, 30);
  EXPECT_EQ(p.s.timeEndHour, 17);
}

// Parts that are not digits or out of range are refused with the value named,
// never kept at an earlier value; the settings stay as they were.
TEST(Options, TimeWindowsThatMeanNothing) {
  for (const char* value : {"25-26", "9:61", "abc", "9-", "25:10", "x:y", "7:75-8:15", "8-17-3", "8 - 9",
                            "65560", "8:00:00", "24", "+8", "8-\x1b[2J"}) {
    forgetDiagnostics();
    testing::internal::CaptureStderr();
    Parsed p = parse({"-time", value, "-i"});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(p.result, ParseResult::kUsage) << value;
    EXPECT_EQ(err, "Marlog: invalid time window '" + std::string(SafeName(value).str()) + "' for option -time\n");
  }
  EXPECT_TRUE(std::string(SafeName("8-\x1b[2J").str()).find('\x1b') == std::string::npos);
}

// A window that starts after it ends lets no dated record through; the run
// says so once, whatever the number of -time options.
TEST(Options, WindowStartingAfterItsEnd) {
  EXPECT_EQ(stepText(parse({"-time", "22-6"})),
            "Marlog: time window 22:00-06:59 starts after it ends: no record with a time of day passes\n");
  EXPECT_EQ(stepText(parse({"-time", "8-17", "-time", "18"})),
            "Marlog: time window 18:00-17:59 starts after it ends: no record with a time of day passes\n");
  EXPECT_EQ(stepText(parse({"-time", "22-6", "-time", "-23"})), "");
  EXPECT_EQ(stepText(parse({"-time", "12:30-12:30"})), "");
}

// "-" names standard input for -i and -a and stays a bare argument elsewhere.
TEST(Options, DashIsStandardInputOfIAndA) {
  Parsed p = parse({"-i", "-", "-c"});
  ASSERT_EQ(p.result, ParseResult::kOk);
  EXPECT_EQ(p.c.i, 1u);
  EXPECT_EQ(p.s.inputFile, nullptr);
  EXPECT_TRUE(p.s.compactBChannel);
  p = parse({"-a", "-"});
  ASSERT_EQ(p.result, ParseResult::kOk);
  EXPECT_STREQ(p.s.crashDumpFile, "-");
  EXPECT_EQ(parse({"-o", "-", "-p"}).result, ParseResult::kUsage);
  EXPECT_EQ(parse({"-l", "-"}).result, ParseResult::kUsage);
}

TEST(Options, NumberConversionOfTheOriginalPlatform) {
  EXPECT_EQ(toUnsigned32("0x10"), 16u);
  EXPECT_EQ(toUnsigned32("010"), 8u);
  EXPECT_EQ(toUnsigned32("abc"), 0u);
  EXPECT_EQ(toUnsigned32("-1"), 0xFFFFFFFFu);
  EXPECT_EQ(toUnsigned32("99999999999"), 0xFFFFFFFFu);
  EXPECT_EQ(toSigned32("-3"), -3);
  EXPECT_EQ(toSigned32("0x7"), 7);
}

}  // namespace
