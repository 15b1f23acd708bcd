/*
 * Runs the qx418-sim binary from the build's bin folder as a child process with its stdout on a
 * pipe, and waits until it prints its pseudo-terminal path. Stop sends SIGTERM and reaps the
 * child, and the destructor calls Stop. The free functions read hex frame logs, read and write
 * whole byte files, and build a 1024-byte test image.
 */
#include "link/sim_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qx418::test {

SimProcess::SimProcess(const std::vector<std::string>& args) {
    int out[2];
    // O_CLOEXEC keeps the read end out of the child. The dup2 onto stdout gives the child a copy
    // without that flag.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    std::vector<std::string> all{QX418_BIN_DIR "/qx418-sim"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into all's strings, so all must outlive posix_spawn.
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start qx418-sim");
    }
    // The simulator prints its terminal's path once it answers on it.
    char c = 0;
    pollfd p = {out[0], POLLIN, 0};
    // Collects one character at a time until a newline, end-of-file, a read error, or 20 seconds
    // without output.
    while (::poll(&p, 1, 20000) > 0 && ::read(out[0], &c, 1) == 1 && c != '\n') {
        pty_ += c;
    }
    ::close(out[0]);
    if (pty_.empty()) {
        // Stop reaps the child before the throw, since a throwing constructor never runs the
        // destructor.
        Stop();
        throw std::runtime_error("qx418-sim did not start");
    }
}

SimProcess::~SimProcess() {
    Stop();
}

int SimProcess::Stop() {
    // pid_ is -1 before a successful spawn and after a Stop, so repeated calls do nothing.
    if (pid_ < 0) {
        return 0;
    }
    ::kill(pid_, SIGTERM);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    // Returns the exit code if the child exited normally, otherwise -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::vector<std::uint8_t>> ReadFrameLog(const std::filesystem::path& log) {
    std::vector<std::vector<std::uint8_t>> frames;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream hex(line);
        std::vector<std::uint8_t> frame;
        unsigned value = 0;
        // Tokens are whitespace-separated hex and keep only their low 8 bits, so "1a 2" gives
        // {0x1A, 0x02}. A blank line gives an empty frame.
        while (hex >> std::hex >> value) {
            frame.push_back(static_cast<std::uint8_t>(value));
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> PatternImage(std::uint8_t seed) {
    std::vector<std::uint8_t> image(1024);
    for (std::size_t i = 0; i < image.size(); ++i) {
        // For example, with seed 0, index 16 gives 16*7 + 1*13 = 125, or 0x7D.
        image[i] = static_cast<std::uint8_t>((i * 7 + (i >> 4) * 13 + seed) & 0xFF);
    }
    return image;
}

} // namespace qx418::test
