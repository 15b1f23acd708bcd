#pragma once

#include "support/temp_dir.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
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
