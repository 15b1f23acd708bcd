#pragma once

namespace qx418::cli {

// While it lives, Ctrl+C, SIGTERM and SIGHUP (a closed terminal; on Windows
// a closed console window) no longer kill the program (CatchInterrupts): the signal is noted, and
// the radio commands end their exchanges in good order (worker stopped between blocks, port closed
// and released, nothing half-read written) before they report and exit
// with status 1. Guards may nest: the outermost one installs the handlers,
// so a command that runs several exchanges under one guard loses no signal
// between them.
class InterruptGuard {
public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    // True once one of the signals has come while the guard stands.
    static bool Interrupted();
};

} // namespace qx418::cli
