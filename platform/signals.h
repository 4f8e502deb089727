// Signals end the program through an action given by the caller: SIGINT
// with 2, SIGTERM with 15, SIGQUIT (the break signal here) with 21. A window
// resize (SIGWINCH) is noted for signalsTakeResize and ends nothing.
#pragma once

// Blocks these signals in the calling thread (and so in every thread
// started later) and ignores SIGPIPE. Call first thing in main.
void signalsBlock();
// Starts the thread that waits for them and calls action with the code; the
// action is expected to end the process.
using SignalAction = void (*)(int code);
void signalsStartHandler(SignalAction action);
// True once after each window resize since the last call (only while the
// handler thread runs).
bool signalsTakeResize();
