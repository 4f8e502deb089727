#include "app/calls_option.h"

#include <cstring>

#include "base/diag.h"
#include "modes/calls_mode.h"

void callsOptionCheck(const Settings& settings, const ModeCounts& counts) {
  if (!settings.calls) return;
  if (settings.monitor || !(counts.i || counts.a || counts.p)) {
    printDiagnostic("--calls needs -i, -a or -p (and no -moni)\n");
    terminate(1);
  }
  if (settings.pcapngFile && std::strcmp(settings.pcapngFile, "-") == 0) {
    printDiagnostic("--calls writes to standard output; --pcapng needs a file beside it\n");
    terminate(1);
  }
  if (settings.jsonFile && std::strcmp(settings.jsonFile, "-") == 0) {
    printDiagnostic("--calls writes to standard output; --json needs a file beside it\n");
    terminate(1);
  }
}

void callsOptionStart(const Settings& settings) {
  if (settings.calls) callsModeStart();
}
