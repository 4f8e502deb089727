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

void pcapngOptionStart(const char* file, const ModeCounts& counts) {
  if (!file) return;
  if (g_settings.monitor || !(counts.i || counts.a || counts.p)) {
    printDiagnostic("--pcapng needs -i, -a or -p (and no -moni)\n");
    terminate(1);
  }
  if (!pcapExportOpen(runSession().exporter, file)) terminate(1);
  registerCleanup(kCleanupPcapng, finishExport, true);
}
