#include "app/pcapng_option.h"

#include <cstring>

#include "base/diag.h"
#include "modes/settings.h"
#include "dispatch/pcap_export.h"
#include "modes/input/interpret_file.h"

namespace {

// The end of the run. Bound to the main thread: a signal's termination,
// which may come while the main thread writes, leaves the file as the last
// buffer left it. Every buffer's packets are written when the buffer ends,
// so normally nothing is left to write here.
void finishExport(int) { pcapExportFinish(runSession().exporter); }

}  // namespace

void pcapngOptionCheck(const Settings& settings, const ModeCounts& counts) {
  if (!settings.pcapngFile) {
    if (settings.pcapngKinds != kPcapAllKinds) {
      printDiagnostic("--pcapng-kinds needs --pcapng\n");
      terminate(1);
    }
    return;
  }
  if (settings.monitor || !(counts.i || counts.a || counts.p)) {
    printDiagnostic("--pcapng needs -i, -a or -p (and no -moni)\n");
    terminate(1);
  }
}

void pcapngOptionStart(const char* file) {
  if (!file) return;
  PcapExportSetup setup;
  setup.kinds = g_settings.pcapngKinds;
  // Wireshark reads the capture from a FIFO, shows standard error as an
  // error, and ends the capture by closing the FIFO.
  bool forWireshark = g_settings.extcap.capture;
  setup.summary = !forWireshark;
  setup.readerMayLeave = forWireshark;
  if (!pcapExportOpen(runSession().exporter, file, setup)) terminate(1);
  registerCleanup(kCleanupPcapng, finishExport, true);
}
