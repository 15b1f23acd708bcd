#pragma once

#include <cstdint>

namespace qx418 {

// Milliseconds since an arbitrary start, wrapping like the radio link's
// time-out arithmetic expects (unsigned 32-bit differences stay correct).
std::uint32_t GetTickCount();

// What is left of a time-out of `timeoutMs` that began at the tick count
// `start`: never negative, 0 once it has passed.
int RemainingMs(std::uint32_t start, int timeoutMs);

// Blocks the calling thread for the given number of milliseconds.
void Sleep(std::uint32_t milliseconds);

} // namespace qx418
