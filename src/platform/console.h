#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qx418 {

// The standard streams of a command-line program, and the requests to stop
// that reach it from its terminal or the system.

// The words the program was started with, after its own name, in UTF-8 as
// every file name in this program. On Windows `argv` holds them in the ANSI
// code page, which cannot hold every name (a Chinese one on a Western
// system), so they are taken from the system's wide command line instead.
std::vector<std::string> CommandArguments(int argc, char** argv);

// Whether standard output, or standard error, goes to a terminal (a console
// window on Windows) rather than to a file or pipe.
bool StandardOutputIsTerminal();
bool StandardErrorIsTerminal();

// The width in columns of the terminal standard error writes to, 0 when it
// writes to none or the width is unknown.
std::size_t TerminalColumns();

// Writes to standard output's descriptor, past every buffer. Returns the
// number of bytes taken (at least one), or 0 with `error` set to the reason
// (an errno value).
std::size_t WriteStandardOutput(const char* data, std::size_t size, int& error);

// Makes the standard streams safe to use: a write to a closed pipe fails
// with an error instead of ending the program, a standard descriptor that
// was closed is taken by the null device (so no file opened later lands
// there), and text reaches a console as UTF-8.
void PrepareStandardStreams();

// While caught, a request to stop (Ctrl+C; SIGTERM and SIGHUP, a closed
// terminal, on POSIX; Ctrl+Break, a closed console window, log-off and
// shut-down on Windows) no longer ends the program: it is only noted, for
// InterruptRequested. Calls pair up and do not nest; Release gives the
// requests back to whatever handled them before.
void CatchInterrupts();
void ReleaseInterrupts();
bool InterruptRequested();

} // namespace qx418
