// Program entry: stop event, -stop, command line, run-mode selection.
#include "app/control.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "base/diag.h"
#include "app/extcap_option.h"
#include "app/json_option.h"
#include "app/long_options.h"
#include "app/options.h"
#include "app/calls_option.h"
#include "app/pcapng_option.h"
#include "modes/settings.h"
#include "modes/crashdump/crashdump.h"
#include "modes/driver/driver.h"
#include "modes/input/interpret_file.h"
#include "platform/signals.h"
#include "platform/stop_event.h"

// Asks the driver for its buffer size; keeps the default when the answer is
// not usable.
static void requestBufferSize() {
  const uint32_t in[4] = {kDbgGetBufsize, 0, 0, 0};
  RequestBlock* b = driverRequest(4, in, "DBG_GET_BUFSIZE");
  if (!b) return;  // rejected: the default stays, without a message
  uint32_t value = 0;
  bool ok = requestLength(b) == 4;
  if (ok) {
    const uint8_t* d = requestData(b);
    value = static_cast<uint32_t>(d[0] | (d[1] << 8) | (d[2] << 16) | (static_cast<uint32_t>(d[3]) << 24));
    ok = value >= 0x8000 && value <= 0x400000;
  }
  if (ok) {
    g_settings.bufferSize = value;
  } else {
    printDiagnostic("ioctl(DBG_GET_BUFSIZE) ==> bad val\n");
    printDiagnostic("assume bufsize %ld\n", asLong32(g_settings.bufferSize));
  }
  queFree(b);
}

static void runDriverModes(const ModeCounts& counts) {
  Settings& s = g_settings;
  openDevice(s.deviceName);
  requestBufferSize();
  if (s.copyThreshold > s.bufferSize) {
    s.copyThreshold = s.bufferSize;
    printDiagnostic("copy threshold lowered to the driver's buffer size, %lu bytes\n",
                    static_cast<unsigned long>(s.bufferSize));
  }
  if (s.rawOutputFile && !rawFileOpen(s.overlappedWrites)) {
    printDiagnostic("printing debugs to stdout !\n");
    s.rawOutputFile = nullptr;
  }
  if (s.monitor) {
    captureLoop();
    return;
  }
  if (counts.l || counts.m || counts.p) {
    if (counts.l) listDrivers();
    if (counts.m) maskCommand();
    if (counts.p) {
      if (s.remarksTag) startRemarks();
      captureLoop();
    }
    return;
  }
  oneShotCopy();
}

// What the parse left to do, in command-line order: its lines about changed
// values, and the driver lookups of -wmp and -capi, which open the device. A
// lookup that finds nothing leaves the driver id as it is.
static void runParseSteps(const std::vector<ParseStep>& steps) {
  static const char* const wan[] = {"QVWAN:"};
  static const char* const capi[] = {"CAPI20:", "QVCAPI:"};
  for (const ParseStep& step : steps) {
    uint16_t id = kNoDriver;
    switch (step.kind) {
      case ParseStepKind::kMessage:
        std::fputs(step.text.c_str(), stderr);
        break;
      case ParseStepKind::kDiagnostic:
        printDiagnostic("%s", step.text.c_str());
        break;
      case ParseStepKind::kLookupWan:
        id = selectDriverByName(wan, 1);
        break;
      case ParseStepKind::kLookupCapi:
        id = selectDriverByName(capi, 2);
        break;
    }
    if (id != kNoDriver && !step.overridden) g_settings.driverId = id;
  }
}

// --duration ends a capture, --count any run that prints or exports records.
// Checked before anything opens.
static void checkRunLimits(const CommandLine& line) {
  const Settings& s = line.settings;
  const ModeCounts& counts = line.counts;
  if (s.durationSeconds && (!counts.p || s.monitor)) {
    printDiagnostic("--duration needs -p\n");
    terminate(1);
  }
  if (s.recordCount && (s.monitor || !(counts.i || counts.a || counts.p))) {
    printDiagnostic("--count needs -i, -a or -p (and no -moni)\n");
    terminate(1);
  }
}

int marlogMain(int argc, char** argv) {
  signalsBlock();
  // Output is redirected to files more often than not: buffer it fully.
  // The process has one standard output, so one buffer for the whole run.
  static char outBuf[1 << 16];
  std::setvbuf(stdout, outBuf, _IOFBF, sizeof outBuf);

  bool haveStopEvent = stopEventOpen();
  if (haveStopEvent) registerCleanup(kCleanupStopEvent, [](int) { stopEventClose(); });
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "-stop") == 0) {
      if (haveStopEvent) {
        stopEventSignal();
        stopEventClose();
        ::usleep(3000 * 1000);
      }
      std::exit(0);
    }
  }
  // Platform check: never of the Windows 95 family here, so the device name
  // and overlapped file writes keep their defaults.

  // A capture for Wireshark shows one line of standard error: no usage text.
  bool forWireshark = extcapCaptureAsked(argc, argv);
  switch (takeLongOptions(argc, argv, g_settings)) {
    case LongParse::kGoOn:
      break;
    case LongParse::kDone:
      terminate(0);
    case LongParse::kUsage:
      if (!forWireshark) printUsage();
      terminate(1);
  }
  extcapAnswer();
  CommandLine line;
  line.settings = g_settings;
  if (parseOptions(argc, argv, line) == ParseResult::kUsage) {
    if (!forWireshark) printUsage();
    terminate(1);
  }
  // What the whole line asks for is checked before anything opens.
  extcapTakeCapture(line);
  checkRunLimits(line);
  pcapngOptionCheck(line.settings, line.counts);
  jsonOptionCheck(line.settings, line.counts);
  callsOptionCheck(line.settings, line.counts);
  g_settings = line.settings;
  const ModeCounts& counts = line.counts;
  // The device is found through the environment; the lookups of -wmp and
  // -capi already look in this directory.
  if (g_settings.deviceDir) ::setenv("MARLOG_DEVICE_DIR", g_settings.deviceDir, 1);
  bool forCapture = g_settings.extcap.capture;
  if (forCapture) extcapOpenDevice(g_settings);
  runParseSteps(line.steps);
  if (forCapture) {
    extcapStartToolbar(g_settings);
    // Wireshark may end a capture before it opens the FIFO, whose opening
    // waits for it: its signal is served from here on.
    signalsStartHandler(extcapStopOnSignal);
  }
  pcapngOptionStart(g_settings.pcapngFile);
  jsonOptionStart(g_settings);
  callsOptionStart(g_settings);
  if (!forCapture) signalsStartHandler(terminate);

  Settings& s = g_settings;
  if (counts.i) {
    if (!interpretFile(s.inputFile)) terminate(1);
  } else if (counts.a) {
    if (s.rawOutputFile && !rawFileOpen(false)) {
      printDiagnostic("printing debugs to stdout !\n");
      s.rawOutputFile = nullptr;
    }
    if (!analyseCrashDump(s.crashDumpFile)) terminate(1);
  } else {
    runDriverModes(counts);
  }
  terminate(0);
}
