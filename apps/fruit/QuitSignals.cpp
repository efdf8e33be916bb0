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
    // The first signal asks for a clean quit; a second one (a stuck frame) ends the process.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignals::requested() { return sRequested != 0; }

} // namespace Fruit
