#include "app/StopSignals.h"

#include <signal.h>

#include <csignal>

namespace ws::app {
namespace {

volatile std::sig_atomic_t received = 0;

void OnStopSignal(int signal) {
    received = signal;
}

}  // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted waits come back instead of hanging on: the loop looks at the flag.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int StopSignals::Received() {
    return received;
}

void StopSignals::EndByReceivedSignal() {
    const int signal = received;
    if (signal == 0) return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    ::raise(signal);
}

}  // namespace ws::app
