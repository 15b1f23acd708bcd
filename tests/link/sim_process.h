#pragma once

#include "support/temp_dir.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qx418::test {

// One qx418-sim process: started with the given options, ready once it has
// announced its pseudo-terminal, stopped (SIGTERM, waited for) on Stop or
// destruction.
class SimProcess {
public:
    explicit SimProcess(const std::vector<std::string>& args);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    const std::string& pty() const { return pty_; }
    // Stops the simulator; returns its exit status (or -1 if it died of a
    // signal other than the one sent).
    int Stop();

private:
    int pid_ = -1;
    std::string pty_;
};

// The lines of a simulator log, each a received frame as bytes.
std::vector<std::vector<std::uint8_t>> ReadFrameLog(const std::filesystem::path& log);

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

// A 1024-byte image in which every block differs from every other.
std::vector<std::uint8_t> PatternImage(std::uint8_t seed);

} // namespace qx418::test
