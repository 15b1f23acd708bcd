#include "interrupt_guard.h"

#include "platform/console.h"

namespace qx418::cli {

namespace {

int depth = 0; // guards standing; only the main thread makes them

} // namespace

InterruptGuard::InterruptGuard() {
    if (depth++ == 0)
        CatchInterrupts();
}

InterruptGuard::~InterruptGuard() {
    if (--depth == 0)
        ReleaseInterrupts();
}

bool InterruptGuard::Interrupted() {
    return InterruptRequested();
}

} // namespace qx418::cli
