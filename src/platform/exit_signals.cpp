/*
 * Stores the number of a signal that asks the process to end and leaves it to the caller to poll
 * for it, so the handler itself does no other work.
 */
#include "platform/exit_signals.hpp"

#include <signal.h>

#include <initializer_list>

namespace rt {

namespace {
volatile sig_atomic_t asked = 0;

#ifndef __EMSCRIPTEN__
void ask_to_end(int signal) {
  asked = signal;
}
#endif
}  // namespace

// A page gets no signals.
void catch_exit_signals() {
#ifndef __EMSCRIPTEN__
  struct sigaction on_end {};
  on_end.sa_handler = ask_to_end;
  sigemptyset(&on_end.sa_mask);
  on_end.sa_flags = SA_RESETHAND;  // a second signal ends the program at once
  for (const int s : {SIGTERM, SIGINT, SIGHUP})
    sigaction(s, &on_end, nullptr);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // Writing to a pipe whose reader has gone then fails with EPIPE instead of ending the process.
  sigaction(SIGPIPE, &ignore, nullptr);
#endif
}

// Zero until a signal has been caught.
int exit_signal() {
  return asked;
}

const char* signal_name(int signal) {
  switch (signal) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "a signal";
  }
}

}  // namespace rt
