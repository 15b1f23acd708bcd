#pragma once

#include "support/temp_dir.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace qx418::test {

// What a run of qx418-cli left: its exit status and its two output streams.
struct CliResult {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the built qx418-cli with `args` (as the shell takes them) in the
// folder `home`, which is also its installation folder (QX418_HOME) and holds
// its data folder (XDG_DATA_HOME=home/data, where the backups of reads go);
// the output streams are caught in files there.
inline CliResult RunCli(const TempDir& home, const std::string& args) {
    const std::filesystem::path out = home / "cli.out";
    const std::filesystem::path err = home / "cli.err";
    const std::string folder = home.path().string();
    const std::string line = "cd '" + folder + "' && QX418_HOME='" + folder + "' XDG_DATA_HOME='" +
                             folder + "/data' '" QX418_BIN_DIR "/qx418-cli' " + args + " >'" +
                             out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempDir::Read(out), TempDir::Read(err)};
}

// qx418-cli running in the background with its output in files, for runs
// that are stopped from outside (a station, Ctrl+C).
class CliProcess {
public:
    CliProcess(const std::filesystem::path& home, const std::vector<std::string>& args,
               const std::filesystem::path& out, const std::filesystem::path& err) {
        std::vector<std::string> all{QX418_BIN_DIR "/qx418-cli"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::setenv("QX418_HOME", home.c_str(), 1);
        const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        ::unsetenv("QX418_HOME");
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0)
            throw std::runtime_error("cannot start qx418-cli");
    }
    ~CliProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }

    void Signal(int signal) const { ::kill(pid_, signal); }

    // The exit status, or -1 when it did not end by itself within the time;
    // it looks every `step`.
    int Wait(std::chrono::seconds limit = std::chrono::seconds(20),
             std::chrono::milliseconds step = std::chrono::milliseconds(20)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end)
                return -1;
            std::this_thread::sleep_for(step);
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
};

inline constexpr std::size_t kProgramHeaderSize = 48;
inline const std::string kProgramSignature = "QX418 Radio Program data v1.06";

// A program data file in `dir` holding `image` behind the signature header.
inline std::filesystem::path WriteProgramFile(const TempDir& dir, const char* name,
                                              const std::vector<std::uint8_t>& image) {
    std::string bytes =
        kProgramSignature + std::string(kProgramHeaderSize - kProgramSignature.size(), '\0');
    bytes.append(image.begin(), image.end());
    return dir.Write(name, bytes);
}

// The image bytes of a program data file (what follows its header).
inline std::vector<std::uint8_t> ProgramImageOf(const std::filesystem::path& file) {
    const std::string bytes = TempDir::Read(file);
    return {bytes.begin() + static_cast<long>(std::min(bytes.size(), kProgramHeaderSize)),
            bytes.end()};
}

} // namespace qx418::test
