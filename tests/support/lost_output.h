#pragma once

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace qx418::test {

// How standard output is lost in RunLosingOutput.
enum class LostOutput { DiskFull, Closed, BrokenPipe };

// Runs a shell command line with its standard output going nowhere: to
// /dev/full, closed before the start, or into a pipe whose reader is gone
// before the first byte. Returns the exit status (-1 when ended by a signal).
inline int RunLosingOutput(const std::string& command, LostOutput lost) {
    int pipeEnds[2] = {-1, -1};
    if (lost == LostOutput::BrokenPipe) {
        if (::pipe(pipeEnds) != 0)
            return -1;
        ::close(pipeEnds[0]); // nobody will ever read
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::signal(SIGPIPE, SIG_DFL); // as a shell starts a program
        if (lost == LostOutput::DiskFull)
            ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO);
        else if (lost == LostOutput::Closed)
            ::close(STDOUT_FILENO);
        else
            ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (pipeEnds[1] >= 0)
        ::close(pipeEnds[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The one line qx418-cli writes when `lost` took its output.
inline std::string LostOutputLine(LostOutput lost) {
    const char* reason = lost == LostOutput::DiskFull ? "No space left on device"
                         : lost == LostOutput::Closed ? "Bad file descriptor"
                                                      : "Broken pipe";
    return std::string("qx418-cli: cannot write to standard output: ") + reason +
           "; the output is incomplete\n";
}

} // namespace qx418::test
