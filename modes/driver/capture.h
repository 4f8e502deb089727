// The capture loop's request routines, exposed for tests.
#pragma once

#include <cstdint>

#include "modes/driver/request_block.h"

// Issues a copy request: -1 on failure, the byte count when the reply came
// at once, 0 when it is pending or the driver lacked resources.
int startCopy(CompletionRoutine completion, uint32_t capacity);
// Asks the driver to complete pending copies with what it has collected.
void startFlush();
// Completion of a copy: issues the next copy, then prints or stores the reply.
void copyCompleted(RequestBlock* block, uint32_t bytes);

// Asks the capture loop to end as Escape would, from any thread (a signal's
// or a control thread's): the loop's wait wakes, the loop returns, and the
// run ends on the main thread with everything written.
void captureRequestStop();
