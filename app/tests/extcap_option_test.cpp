// A capture request of Wireshark turned into the run it asks for, before
// anything opens.
#include "app/extcap_option.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The command line of a capture as Wireshark gives it, plus extra steps of
// -wmp or -capi already parsed.
CommandLine captureLine(const char* driver, std::vector<ParseStepKind> lookups = {}) {
  CommandLine line;
  line.settings.extcap.capture = true;
  line.settings.extcap.interface = "marlog";
  line.settings.extcap.fifo = "/tmp/fifo";
  line.settings.extcap.driver = driver;
  for (ParseStepKind k : lookups) line.steps.push_back({k, std::string()});
  return line;
}

// The lookups left to run that still decide the driver id.
std::vector<ParseStepKind> decidingLookups(const CommandLine& line) {
  std::vector<ParseStepKind> kinds;
  for (const ParseStep& s : line.steps)
    if ((s.kind == ParseStepKind::kLookupWan || s.kind == ParseStepKind::kLookupCapi) && !s.overridden)
      kinds.push_back(s.kind);
  return kinds;
}

}  // namespace

// The dialog's driver becomes a lookup or the driver id, over what -wmp or
// -capi on the same line asked; the capture is a -p run into the FIFO.
TEST(ExtcapOption, CaptureBecomesAPRunWithTheDialogsDriver) {
  struct Case {
    const char* driver;
    std::vector<ParseStepKind> before;
    std::vector<ParseStepKind> deciding;
    uint16_t driverId;
  } cases[] = {
      {nullptr, {}, {}, kNoDriver},
      {"all", {ParseStepKind::kLookupWan}, {ParseStepKind::kLookupWan}, kNoDriver},
      {"wmp", {}, {ParseStepKind::kLookupWan}, kNoDriver},
      {"capi", {ParseStepKind::kLookupWan}, {ParseStepKind::kLookupCapi}, kNoDriver},
      {"12", {ParseStepKind::kLookupCapi}, {}, 12},
      {"0", {}, {}, 0},
  };
  for (const Case& k : cases) {
    CommandLine line = captureLine(k.driver, k.before);
    line.settings.remarksTag = "tag";
    extcapTakeCapture(line);
    const char* name = k.driver ? k.driver : "(none)";
    EXPECT_EQ(decidingLookups(line), k.deciding) << name;
    EXPECT_EQ(line.settings.driverId, k.driverId) << name;
    EXPECT_EQ(line.counts.p, 1u) << name;
    EXPECT_STREQ(line.settings.pcapngFile, "/tmp/fifo") << name;
    EXPECT_FALSE(line.settings.pcapngText) << name;
    EXPECT_EQ(line.settings.remarksTag, nullptr) << name;
  }
}

TEST(ExtcapOption, NoCaptureLeavesTheLineAlone) {
  CommandLine line;
  line.counts.i = 1;
  line.steps.push_back({ParseStepKind::kLookupWan, std::string()});
  extcapTakeCapture(line);
  EXPECT_EQ(line.counts.p, 0u);
  EXPECT_EQ(line.settings.pcapngFile, nullptr);
  EXPECT_EQ(decidingLookups(line).size(), 1u);
}

using ExtcapOptionDeathTest = ::testing::Test;

// A request that cannot run is one line and code 1, decided before the
// device or the FIFO is opened.
TEST_F(ExtcapOptionDeathTest, RefusedRequestsEndWithOneLine) {
  struct Case {
    void (*spoil)(CommandLine&);
    const char* line;
  } cases[] = {
      {[](CommandLine& l) { l.settings.extcap.interface = "eth0"; }, "--capture needs --extcap-interface marlog"},
      {[](CommandLine& l) { l.settings.extcap.fifo = nullptr; }, "--capture needs --fifo PATH"},
      {[](CommandLine& l) { l.counts.i = 1; }, "--capture takes no other run mode"},
      {[](CommandLine& l) { l.settings.monitor = 1; }, "--capture takes no other run mode"},
      {[](CommandLine& l) { l.settings.pcapngFile = "x"; }, "--pcapng is not taken with it"},
  };
  for (const Case& k : cases) {
    CommandLine line = captureLine("wmp");
    k.spoil(line);
    EXPECT_EXIT(extcapTakeCapture(line), ::testing::ExitedWithCode(1), k.line) << k.line;
  }
}
