/*
 * Supplies millisecond ticks from the steady clock and a blocking thread sleep.
 */
#include "platform/ticks.h"

#include <chrono>
#include <thread>

namespace qx418 {

std::uint32_t GetTickCount() {
    using namespace std::chrono;
    auto now = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // The conversion keeps the low 32 bits, so ticks wrap.
    return static_cast<std::uint32_t>(now);
}

void Sleep(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace qx418
