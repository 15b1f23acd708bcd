#include "interrupt_guard.h"

namespace qx418::cli {

namespace {

volatile std::sig_atomic_t interrupted = 0;
int depth = 0; // guards standing; only the main thread makes them

extern "C" void OnInterrupt(int) {
    interrupted = 1;
}

} // namespace

InterruptGuard::InterruptGuard() {
    if (depth++ > 0)
        return;
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i)
        sigaction(kSignals[i], &action, &previous_[i]);
}

InterruptGuard::~InterruptGuard() {
    if (--depth > 0)
        return;
    for (int i = 0; i < 3; ++i)
        sigaction(kSignals[i], &previous_[i], nullptr);
}

bool InterruptGuard::Interrupted() {
    return interrupted != 0;
}

} // namespace qx418::cli
