#include "control/pcapng_option.h"

#include <cstring>

#include "control/diag.h"
#include "control/settings.h"
#include "pcapng/pcap_export.h"
#include "trace/interp.h"

namespace {

const RecordTap kExportTap = {pcapExportRecord, pcapExportBufferEnd};

// The end of the run: the main thread's ways out (0 and 1) write what is
// left; a signal, which may arrive while the main thread is writing, only
// has the summary printed. A failed final write turns code 0 into 1.
bool finishExport(int code) {
  if (code != 0 && code != 1) {
    pcapExportSummary();
    return true;
  }
  return pcapExportFinish();
}

}  // namespace

void pcapngOptionStart(const char* file, const ModeCounts& counts) {
  if (!file) return;
  if (g_settings.monitor || !(counts.i || counts.a || counts.p)) {
    printDiagnostic("--pcapng needs -i, -a or -p (and no -moni)\n");
    terminate(1);
  }
  if (!pcapExportOpen(file)) terminate(1);
  if (std::strcmp(file, "-") == 0) recordLoopSetText(false);
  recordLoopSetTap(&kExportTap);
  setTerminateFinish(finishExport);
}
