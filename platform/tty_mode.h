// The modes of the terminal on standard input as the program found them.
//
// Both the capture's key reading and the line monitor's screen change the
// modes, in either order. Whichever changes them first records the original
// here, and every restore puts back that original, so that no order of start
// and end can leave the terminal in a mode the other one set.
#pragma once

#include <termios.h>

// Records the original modes once; false when standard input is no terminal.
// mode receives the modes in force now, to be changed by the caller.
bool ttyModeTake(termios* mode);
// Puts back the original modes; harmless when none were recorded.
void ttyModeRestore();
