// The call ledger of a run (--calls): it lives in the run's session
// (dispatch/session.h) and is fed through the record loop's tap; here its end
// is hooked into termination.
#pragma once

// Registers the ledger's finish (open calls and summary) with termination.
void callsModeStart();

// Writes the open calls and the summary (once), holding the stream's lock.
void callsModeFinish();
