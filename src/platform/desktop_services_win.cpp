/*
 * Windows side of the desktop services: key state, LoadLibrary lookups and working-set size, with
 * no termination descriptor.
 */
#include "platform/desktop_services.h"

#include <windows.h>
// windows.h first: the process status header builds on it.
#include <psapi.h>

namespace qx418 {

std::optional<bool> SystemNumLockOn() {
    // The low bit of GetKeyState is the key's toggle, so an answer is always given.
    return (::GetKeyState(VK_NUMLOCK) & 1) != 0;
}

void* FindLibraryFunction(const char* library, const char* name) {
    HMODULE module = ::LoadLibraryA(library);
    return module != nullptr ? reinterpret_cast<void*>(::GetProcAddress(module, name)) : nullptr;
}

int TerminationRequestDescriptor() {
    return -1;
}

void TakeTerminationRequest() {}

long PeakMemoryKb() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    // Bytes to KiB; a failed query gives 0.
    return static_cast<long>(counters.PeakWorkingSetSize / 1024);
}

} // namespace qx418
