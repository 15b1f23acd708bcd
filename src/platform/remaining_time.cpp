#include "platform/ticks.h"

#include <algorithm>

namespace qx418 {

// Apart from the clock itself, so that a program with a clock of its own (the
// link fuzz target runs on virtual time) can keep this and leave the
// system's clock out.
int RemainingMs(std::uint32_t start, int timeoutMs) {
    const std::uint32_t elapsed = GetTickCount() - start;
    return elapsed >= static_cast<std::uint32_t>(std::max(timeoutMs, 0))
               ? 0
               : timeoutMs - static_cast<int>(elapsed);
}

} // namespace qx418
