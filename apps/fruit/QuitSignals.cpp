#include "QuitSignals.h"

#include <csignal>

namespace Fruit {

namespace {
volatile std::sig_atomic_t sRequested = 0;
extern "C" void OnQuitSignal(int) { sRequested = 1; }
} // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignals::requested() { return sRequested != 0; }

} // namespace Fruit
