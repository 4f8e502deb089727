// The program's end may not run in signal context, so a thread waits for the
// signals synchronously, as the original's console-control thread did.
#include "platform/signals.h"

#include <csignal>
#include <pthread.h>


static sigset_t handledSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGQUIT);
  return set;
}

void signalsBlock() {
  sigset_t set = handledSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  // A closed output pipe shows as a failed write (EPIPE), so that the
  // program ends through terminate() and restores the console.
  std::signal(SIGPIPE, SIG_IGN);
}

static SignalAction g_action = nullptr;  // signals are process-wide: one action for them

static void* waitForSignal(void*) {
  sigset_t set = handledSignals();
  for (;;) {
    int sig = 0;
    if (sigwait(&set, &sig) != 0) continue;
    switch (sig) {
      case SIGINT: g_action(2); break;
      case SIGTERM: g_action(15); break;
      case SIGQUIT: g_action(21); break;
      default: break;
    }
  }
  return nullptr;
}

void signalsStartHandler(SignalAction action) {
  g_action = action;
  pthread_t t;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_create(&t, &attr, waitForSignal, nullptr);
  pthread_attr_destroy(&attr);
}
