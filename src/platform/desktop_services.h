#pragma once

#include <optional>

namespace qx418 {

// What the desktop program asks of the system beside its window toolkit.

// Whether Num Lock is on, as the system tells it without a window system
// (the kernel's keyboard LEDs on Linux, the key's state on Windows);
// nothing when it cannot tell.
std::optional<bool> SystemNumLockOn();

// A function of a shared library the program does not link, found at run
// time; null when the library or the function is not there.
void* FindLibraryFunction(const char* library, const char* name);

// A descriptor that becomes readable when the system asks the program to end
// (SIGTERM, SIGHUP), for the event loop to watch; -1 where requests to end
// reach a program with windows as window messages instead (Windows).
// TakeTerminationRequest takes one request off it.
int TerminationRequestDescriptor();
void TakeTerminationRequest();

// The most memory the process has held at once, in KiB.
long PeakMemoryKb();

} // namespace qx418
