#include "program/signals.h"

#include <signal.h>
#include <unistd.h>

namespace {

void HangUp(int) {
  // Async-signal-safe: the window's own SIGTERM handling takes it from here.
  ::kill(::getpid(), SIGTERM);
}

bool Ignored(int signal) {
  struct sigaction now {};
  return ::sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN;
}

}  // namespace

void SetUpProgramSignals() {
  ::signal(SIGPIPE, SIG_IGN);
  if (!Ignored(SIGHUP)) {
    struct sigaction hangUp {};
    hangUp.sa_handler = HangUp;
    sigemptyset(&hangUp.sa_mask);
    ::sigaction(SIGHUP, &hangUp, nullptr);
  }
}
