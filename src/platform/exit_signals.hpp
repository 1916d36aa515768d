// The signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) end it the way its own end does:
// they only raise a flag that the main loop looks at between steps, so that every save asked for
// is stored and every output written before it goes. A second one ends it at once. SIGPIPE is
// ignored: a write to a pipe whose reader has gone fails as any failed write does, and is said.
#pragma once

namespace rt {

void catch_exit_signals();
// The signal that asked the program to end, or 0.
int exit_signal();
// Its name ("SIGTERM"), for the message that says why the run stopped.
const char* signal_name(int signal);

}  // namespace rt
