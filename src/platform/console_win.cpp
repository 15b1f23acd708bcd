#include "platform/console.h"
#include "platform/wide_text_win.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// windows.h first: the shell header builds on it.
#include <shellapi.h>

namespace qx418 {

namespace {

// How long the system waits for a program whose console is closed, or whose
// user logs off, before it ends it: a little less, to end in good order.
constexpr DWORD kGraceMs = 4500;

std::atomic<bool> interrupted{false};
HANDLE released = nullptr; // set when ReleaseInterrupts runs

BOOL WINAPI OnConsoleEvent(DWORD event) {
    interrupted = true;
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        // The process ends as soon as this returns: hold it until the
        // command has stopped its exchange and released the port.
        ::WaitForSingleObject(released, kGraceMs);
    }
    return TRUE;
}

bool IsConsole(DWORD which) {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(which), &mode) != 0;
}

} // namespace

std::vector<std::string> CommandArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr)
        return {argv + (argc > 0 ? 1 : 0), argv + argc};
    std::vector<std::string> words;
    for (int i = 1; i < count; ++i)
        words.push_back(Utf8(wide[i]));
    ::LocalFree(wide);
    return words;
}

bool StandardOutputIsTerminal() {
    return IsConsole(STD_OUTPUT_HANDLE);
}

bool StandardErrorIsTerminal() {
    return IsConsole(STD_ERROR_HANDLE);
}

std::size_t TerminalColumns() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(::GetStdHandle(STD_ERROR_HANDLE), &info))
        return 0;
    return static_cast<std::size_t>(info.srWindow.Right - info.srWindow.Left + 1);
}

std::size_t WriteStandardOutput(const char* data, std::size_t size, int& error) {
    const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size, 1u << 20));
    const int n = ::_write(_fileno(stdout), data, chunk);
    if (n > 0)
        return static_cast<std::size_t>(n);
    error = n < 0 ? errno : EIO;
    return 0;
}

void PrepareStandardStreams() {
    // Standard output carries bytes as they are (no CR added before LF),
    // the same on every system; a console shows UTF-8 text as such.
    ::_setmode(_fileno(stdout), _O_BINARY);
    ::SetConsoleOutputCP(CP_UTF8);
}

void CatchInterrupts() {
    interrupted = false;
    if (released == nullptr)
        released = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ::ResetEvent(released);
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

void ReleaseInterrupts() {
    ::SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    ::SetEvent(released);
}

bool InterruptRequested() {
    return interrupted;
}

} // namespace qx418
