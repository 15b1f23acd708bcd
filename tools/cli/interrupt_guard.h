#pragma once

#include <csignal>

namespace qx418::cli {

// While it lives, Ctrl+C (SIGINT) no longer kills the program: it is noted,
// and the radio commands end their exchanges in good order (worker stopped,
// port closed, nothing half-read written) before they report.
class InterruptGuard {
public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    // True once Ctrl+C has been pressed while the guard stands.
    static bool Interrupted();

private:
    struct sigaction previous_ {};
};

} // namespace qx418::cli
