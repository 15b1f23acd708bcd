/*
 * POSIX side of the desktop services: Num Lock from the kernel's LED files, dlopen lookups, a
 * socket pair that turns SIGTERM and SIGHUP into bytes for the event loop, and getrusage's peak
 * size.
 */
#include "platform/desktop_services.h"

#include <csignal>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qx418 {

namespace {

// A signal handler may only write to a descriptor; the event loop reads the
// other end.
int signalPipe[2] = {-1, -1};

extern "C" void OnTermination(int) {
    const char byte = 1;
    (void)!::write(signalPipe[0], &byte, 1);
}

} // namespace

std::optional<bool> SystemNumLockOn() {
    // On a text console or Wayland the kernel's keyboard LEDs tell the state.
    namespace fs = std::filesystem;
    std::error_code ec;
    // A missing LED folder leaves ec set and the loop empty; the first readable numlock LED
    // decides, and any brightness but 0 means on.
    for (const auto& entry : fs::directory_iterator("/sys/class/leds", ec)) {
        if (!entry.path().filename().string().ends_with("::numlock"))
            continue;
        std::ifstream brightness(entry.path() / "brightness");
        std::string value;
        if (brightness >> value)
            return value != "0";
    }
    return std::nullopt;
}

void* FindLibraryFunction(const char* library, const char* name) {
    void* handle = ::dlopen(library, RTLD_LAZY | RTLD_LOCAL);
    return handle != nullptr ? ::dlsym(handle, name) : nullptr;
}

int TerminationRequestDescriptor() {
    // Made once: later calls get the same end.
    if (signalPipe[1] >= 0)
        return signalPipe[1];
    // The handler writes into the other end of the pair, one byte per request for
    // TakeTerminationRequest to take.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return -1;
    struct sigaction action {};
    action.sa_handler = OnTermination;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets calls interrupted by these signals go on.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    return signalPipe[1];
}

void TakeTerminationRequest() {
    char byte = 0;
    (void)!::read(signalPipe[1], &byte, 1);
}

long PeakMemoryKb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace qx418
