#include "app/long_options.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "app/options.h"

namespace {

std::vector<std::string> g_seen;  // what the test options' handlers received

LongAction recordFlag(const char*, Settings&) {
  g_seen.push_back("flag");
  return LongAction::kGoOn;
}
LongAction recordValue(const char* v, Settings&) {
  g_seen.push_back(std::string("value:") + v);
  return LongAction::kGoOn;
}
LongAction finish(const char*, Settings&) {
  g_seen.push_back("done");
  return LongAction::kDone;
}

constexpr LongOption kTestTable[] = {
    {"flag", nullptr, "a flag", recordFlag},
    {"file", "FILE", "takes a value", recordValue},
    {"stop-here", nullptr, "does all its work", finish},
};

struct Outcome {
  LongParse result;
  std::vector<std::string> left;  // arguments left for the short options
  std::string diagnostic;
};

Outcome takeArgs(std::vector<std::string> args, std::span<const LongOption> table = kTestTable) {
  static std::vector<std::string> keep;
  keep = std::move(args);
  keep.insert(keep.begin(), "marlog");
  std::vector<char*> argv;
  for (auto& a : keep) argv.push_back(a.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(keep.size());
  Settings s;
  g_seen.clear();
  testing::internal::CaptureStderr();
  Outcome r;
  r.result = takeLongOptionsFrom(table, argc, argv.data(), s);
  r.diagnostic = testing::internal::GetCapturedStderr();
  if (r.result == LongParse::kGoOn) {
    EXPECT_EQ(argv[argc], nullptr);
    for (int k = 1; k < argc; ++k) r.left.push_back(argv[k]);
  }
  return r;
}

struct TakeCase {
  std::vector<std::string> args;
  std::vector<std::string> left;
  std::vector<std::string> seen;
};

TEST(LongOptions, TakenOutAnywhereWithTheirValues) {
  const TakeCase cases[] = {
      {{"-i", "trace.3"}, {"-i", "trace.3"}, {}},
      {{"--flag", "-i", "trace.3"}, {"-i", "trace.3"}, {"flag"}},
      {{"-i", "--flag", "trace.3"}, {"-i", "trace.3"}, {"flag"}},
      {{"-p", "--file", "out.x", "-o", "cap"}, {"-p", "-o", "cap"}, {"value:out.x"}},
      {{"--file=out.x", "-l"}, {"-l"}, {"value:out.x"}},
      {{"--file="}, {}, {"value:"}},
      {{"--file=a=b"}, {}, {"value:a=b"}},
      // A value is the next argument whatever it looks like.
      {{"--file", "--flag"}, {}, {"value:--flag"}},
      {{"--file", "-i"}, {}, {"value:-i"}},
      {{"--flag", "--flag"}, {}, {"flag", "flag"}},
  };
  for (const TakeCase& c : cases) {
    Outcome r = takeArgs(c.args);
    SCOPED_TRACE(c.args.front());
    ASSERT_EQ(r.result, LongParse::kGoOn) << r.diagnostic;
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(g_seen, c.seen);
    EXPECT_EQ(r.diagnostic, "");
  }
}

TEST(LongOptions, TheValueOfTimeStaysAShortOptionValue) {
  // -time is the one short option whose value may begin with "-": such a
  // value is never a long option, so command lines without long options keep
  // their meaning.
  const TakeCase cases[] = {
      {{"-time", "--flag"}, {"-time", "--flag"}, {}},
      {{"-TIMEx", "--stop-here", "-i"}, {"-TIMEx", "--stop-here", "-i"}, {}},
      {{"-time", "-time", "--flag"}, {"-time", "-time"}, {"flag"}},
      {{"-i", "-time"}, {"-i", "-time"}, {}},
      // Not -time: the next argument is an option of its own.
      {{"-t", "--flag"}, {"-t"}, {"flag"}},
      {{"-tim", "--flag"}, {"-tim"}, {"flag"}},
      {{"-time", "", "--flag"}, {"-time", ""}, {"flag"}},
  };
  for (const TakeCase& c : cases) {
    Outcome r = takeArgs(c.args);
    SCOPED_TRACE(c.args.front() + " " + c.args[1]);
    ASSERT_EQ(r.result, LongParse::kGoOn) << r.diagnostic;
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(g_seen, c.seen);
  }
}

TEST(LongOptions, AnOptionThatDidItsWorkEndsTheWalk) {
  Outcome r = takeArgs({"--flag", "--stop-here", "--flag", "--unknown"});
  EXPECT_EQ(r.result, LongParse::kDone);
  EXPECT_EQ(g_seen, (std::vector<std::string>{"flag", "done"}));
  EXPECT_EQ(r.diagnostic, "");
}

struct BadCase {
  std::vector<std::string> args;
  const char* diagnostic;
};

TEST(LongOptions, BadLongOptionsGiveADiagnosticAndUsage) {
  const BadCase cases[] = {
      {{"--x"}, "Marlog: unrecognized option '--x'\n"},
      {{"-l", "--bogus=1"}, "Marlog: unrecognized option '--bogus=1'\n"},
      {{"--"}, "Marlog: unrecognized option '--'\n"},
      {{"--FLAG"}, "Marlog: unrecognized option '--FLAG'\n"},
      {{"--fla"}, "Marlog: unrecognized option '--fla'\n"},  // no abbreviations
      // What the user typed is shown escaped, never sent to the terminal.
      {{"--\x1b]2;owned\x07"}, "Marlog: unrecognized option '--\\x1B]2;owned\\x07'\n"},
      {{"--file"}, "Marlog: option '--file' requires an argument\n"},
      {{"--flag=on"}, "Marlog: option '--flag' doesn't allow an argument\n"},
  };
  for (const BadCase& c : cases) {
    Outcome r = takeArgs(c.args);
    EXPECT_EQ(r.result, LongParse::kUsage) << c.args.back();
    EXPECT_EQ(r.diagnostic, c.diagnostic);
  }
  // Options before the bad one have run; nothing after it does.
  Outcome r = takeArgs({"--flag", "--nope", "--flag"});
  EXPECT_EQ(r.result, LongParse::kUsage);
  EXPECT_EQ(g_seen, (std::vector<std::string>{"flag"}));
}

TEST(LongOptions, TableRowsAreWellFormed) {
  std::set<std::string_view> names;
  for (const LongOption& o : longOptions()) {
    EXPECT_FALSE(o.name.empty());
    for (char ch : o.name)
      EXPECT_TRUE(std::islower(static_cast<unsigned char>(ch)) || std::isdigit(static_cast<unsigned char>(ch)) ||
                  ch == '-')
          << o.name;
    EXPECT_EQ(o.name.find('='), std::string_view::npos);
    EXPECT_TRUE(names.insert(o.name).second) << "twice: " << o.name;
    EXPECT_NE(o.help, nullptr);
    EXPECT_NE(o.run, nullptr);
    EXPECT_EQ(findLongOption(longOptions(), o.name), &o);
  }
  EXPECT_NE(findLongOption(longOptions(), "help"), nullptr);
  EXPECT_NE(findLongOption(longOptions(), "version"), nullptr);
}

TEST(LongOptions, HelpListsUsageMoreOptionsAndEveryLongOption) {
  testing::internal::CaptureStdout();
  Outcome r = takeArgs({"-i", "--help", "--bogus"}, longOptions());
  std::fflush(stdout);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(r.result, LongParse::kDone);
  EXPECT_EQ(out.rfind(usageText(), 0), 0u) << "the usage text comes first, unchanged";
  EXPECT_NE(out.find(moreOptionsText()), std::string::npos);
  for (const char* opt : {"\n -b ", "\n -c ", "\n -q ", "\n -t ", "\n -time "})
    EXPECT_NE(out.find(opt), std::string::npos) << opt;
  for (const LongOption& o : longOptions())
    EXPECT_NE(out.find(" --" + std::string(o.name)), std::string::npos) << o.name;
}

TEST(LongOptions, VersionLine) {
  testing::internal::CaptureStdout();
  Settings s;
  EXPECT_EQ(findLongOption(longOptions(), "version")->run(nullptr, s), LongAction::kDone);
  std::fflush(stdout);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(testing::internal::RE::FullMatch(out, testing::internal::RE("marlog [0-9]+\\.[0-9]+\\.[0-9]+( \\(git [0-9a-f]+\\))?\n")))
      << out;
}

}  // namespace
