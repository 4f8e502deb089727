#include "app/json_option.h"

#include <cstring>

#include "base/diag.h"
#include "dispatch/json_export.h"
#include "dispatch/session.h"
#include "modes/input/interpret_file.h"

namespace {

// The end of the run, bound to the main thread like the pcapng export's:
// every buffer's lines are written when the buffer ends, so a signal's
// termination loses no whole line. With the call ledger the calls still
// open close the file, as one object of kind "calls_open".
void finishJson(int) {
  Session& session = runSession();
  JsonExport& j = session.json;
  if (jsonExportActive(j) && session.calls.events) {
    jsonExportEventsBegin(j);
    callLedgerOpenEvents(session.calls, &j.sink);
    jsonExportEventsObject(j, "calls_open");
  }
  jsonExportFinish(j);
}

}  // namespace

void jsonOptionCheck(const Settings& settings, const ModeCounts& counts) {
  const char* file = settings.jsonFile;
  if (!file) return;
  if (settings.monitor || !(counts.i || counts.a || counts.p)) {
    printDiagnostic("--json needs -i, -a or -p (and no -moni)\n");
    terminate(1);
  }
  if (std::strcmp(file, "-") == 0 && settings.pcapngFile && std::strcmp(settings.pcapngFile, "-") == 0) {
    printDiagnostic("--json - and --pcapng - cannot both write to standard output\n");
    terminate(1);
  }
}

void jsonOptionStart(const Settings& settings) {
  const char* file = settings.jsonFile;
  if (!file) return;
  if (!jsonExportOpen(runSession().json, file)) terminate(1);
  registerCleanup(kCleanupJson, finishJson, true);
}
