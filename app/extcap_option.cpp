#include "app/extcap_option.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "base/diag.h"
#include "base/safetext.h"
#include "modes/driver/capture.h"
#include "modes/driver/driver.h"
#include "modes/extcap/extcap.h"
#include "modes/settings.h"

namespace {

// Version of the extcap interface marlog speaks.
constexpr char kExtcapVersion[] = "1.0.0";
// Tag of the toolbar's remarks when -r gives none.
constexpr char kToolbarRemarkTag[] = "Wireshark";
// How long a signal waits for the capture to end on the main thread before
// it ends the program itself.
constexpr useconds_t kStopGraceMicroseconds = 3000 * 1000;

[[noreturn]] void fail(const char* message) {
  printDiagnostic("%s\n", message);
  terminate(1);
}

}  // namespace

void extcapStopOnSignal(int) {
  captureRequestStop();
  ::usleep(kStopGraceMicroseconds);
  terminate(0);
}

bool extcapCaptureAsked(int argc, char** argv) {
  for (int k = 1; k < argc; ++k)
    if (std::strcmp(argv[k], "--capture") == 0) return true;
  return false;
}

void extcapAnswer() {
  const ExtcapRequest& x = g_settings.extcap;
  if (!x.any() || x.capture) return;
  if (x.interfaces) extcapPrintInterfaces(stdout, kExtcapVersion);
  if (x.dlts || x.config) {
    if (!x.interface) fail("--extcap-dlts and --extcap-config need --extcap-interface");
    if ((x.dlts && !extcapPrintDlts(stdout, x.interface)) || (x.config && !extcapPrintConfig(stdout, x.interface))) {
      std::fflush(stdout);
      printDiagnostic("unknown extcap interface '%s' (marlog offers '%s')\n", SafeName(x.interface).str(),
                      kExtcapInterface);
      terminate(1);
    }
  }
  terminate(0);
}

void extcapTakeCapture(CommandLine& line) {
  Settings& s = line.settings;
  ModeCounts& counts = line.counts;
  const ExtcapRequest& x = s.extcap;
  if (!x.capture) return;
  if (!x.interface || std::strcmp(x.interface, kExtcapInterface) != 0)
    fail("--capture needs --extcap-interface marlog");
  if (!x.fifo) fail("--capture needs --fifo PATH");
  if (counts.a || counts.i || counts.l || counts.m || s.monitor) fail("--capture takes no other run mode");
  if (s.pcapngFile) fail("--capture writes its pcapng to --fifo; --pcapng is not taken with it");
  counts.p = 1;
  s.pcapngFile = x.fifo;
  s.pcapngText = false;
  // Standard output is nobody's here; keyboard and -r need a console.
  s.remarksTag = nullptr;

  if (!x.driver || std::strcmp(x.driver, "all") == 0) return;
  // The dialog's choice stands over the lookups of the command line.
  for (ParseStep& step : line.steps)
    if (step.kind == ParseStepKind::kLookupWan || step.kind == ParseStepKind::kLookupCapi) step.overridden = true;
  if (std::strcmp(x.driver, "wmp") == 0)
    line.steps.push_back({ParseStepKind::kLookupWan, std::string()});
  else if (std::strcmp(x.driver, "capi") == 0)
    line.steps.push_back({ParseStepKind::kLookupCapi, std::string()});
  else
    s.driverId = static_cast<uint16_t>(std::strtoul(x.driver, nullptr, 10));  // checked by its option
}

void extcapOpenDevice(const Settings& settings) { openDevice(settings.deviceName, true); }

void extcapStartToolbar(const Settings& settings) {
  const ExtcapRequest& x = settings.extcap;
  extcapControlStart(x.controlIn, x.controlOut, kToolbarRemarkTag);
}
