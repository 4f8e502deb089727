// The extcap options: marlog as a capture source that Wireshark starts.
#pragma once

#include "app/options.h"

// True when the arguments ask for a capture for Wireshark (--capture): its
// errors are one line on standard error, without the usage text.
bool extcapCaptureAsked(int argc, char** argv);

// Answers Wireshark's questions (--extcap-interfaces, --extcap-dlts,
// --extcap-config) and ends the program: 0, or 1 after a one-line
// diagnostic. Nothing when none was asked.
void extcapAnswer();

// With --capture: checks the request, turns it into a -p capture whose
// pcapng goes to the FIFO without text, opens the device (a failure is one
// line and code 1), picks the driver and starts the toolbar's control pipes.
// Then the capture runs as -p does. Nothing without --capture.
void extcapPrepareCapture(ModeCounts& counts);

// The signal action of a capture for Wireshark, which ends a capture with
// SIGTERM: the capture stops as Escape would stop it (everything written,
// the driver's requests released) and the program ends with 0.
void extcapStopOnSignal(int code);
