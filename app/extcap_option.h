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

// With --capture: checks the request and turns it into a -p capture whose
// pcapng goes to the FIFO without text; the driver it names becomes the
// driver id or a lookup among line's steps, over any -d, -wmp or -capi.
// Opens nothing; a request that cannot be run ends the program with a
// one-line diagnostic and code 1. Nothing without --capture.
void extcapTakeCapture(CommandLine& line);

// The capture's device, opened before the driver lookups so that a failure
// is one line and code 1.
void extcapOpenDevice(const Settings& settings);

// Starts the toolbar's control pipes (after the device is open).
void extcapStartToolbar(const Settings& settings);

// The signal action of a capture for Wireshark, which ends a capture with
// SIGTERM: the capture stops as Escape would stop it (everything written,
// the driver's requests released) and the program ends with 0.
void extcapStopOnSignal(int code);
