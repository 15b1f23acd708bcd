/*
 * POSIX side of the console layer: argv as it is, terminal tests through isatty and the window
 * size, raw writes to descriptor 1, and stop requests that only set the flag InterruptRequested
 * reads.
 */
#include "platform/console.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <sys/ioctl.h>
#include <unistd.h>

namespace qx418 {

namespace {

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous[3]{};
volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) {
    interrupted = 1;
}

} // namespace

std::vector<std::string> CommandArguments(int argc, char** argv) {
    // Skips the program's name; argc 0 gives an empty list.
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

bool StandardOutputIsTerminal() {
    return ::isatty(STDOUT_FILENO) != 0;
}

bool StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) != 0;
}

std::size_t TerminalColumns() {
    winsize size{};
    // A failed ioctl gives 0.
    return ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

std::size_t WriteStandardOutput(const char* data, std::size_t size, int& error) {
    for (;;) {
        const ssize_t n = ::write(STDOUT_FILENO, data, size);
        if (n > 0)
            return static_cast<std::size_t>(n);
        if (n < 0 && errno == EINTR)
            continue;
        // Nothing written without an error counts as EIO, so 0 always comes with a reason.
        error = n < 0 ? errno : EIO;
        return 0;
    }
}

void PrepareStandardStreams() {
    std::signal(SIGPIPE, SIG_IGN);
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // Opened for reading only, so that a write to it fails (EBADF).
        const int held = ::open("/dev/null", O_RDONLY);
        // open takes the lowest free descriptor, usually fd itself, which then needs no move.
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

void CatchInterrupts() {
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // Without SA_RESTART a blocking call returns EINTR when a request comes; previous keeps the
    // old handlers for ReleaseInterrupts.
    for (int i = 0; i < 3; ++i)
        sigaction(kInterrupts[i], &action, &previous[i]);
}

void ReleaseInterrupts() {
    for (int i = 0; i < 3; ++i)
        sigaction(kInterrupts[i], &previous[i], nullptr);
}

bool InterruptRequested() {
    return interrupted != 0;
}

} // namespace qx418
