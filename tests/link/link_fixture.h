#pragma once

#include "link/sim_process.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qx418::test {

// A program directory with setting.ini, a port folder ($QX418_PORT_DIR) and
// simulated radios linked into it as COM ports.
class LinkFixture {
public:
    LinkFixture();
    ~LinkFixture();

    std::filesystem::path settings() const { return dir_ / "setting.ini"; }
    std::filesystem::path portDir() const { return dir_ / "ports"; }
    const TempDir& dir() const { return dir_; }

    // Writes setting.ini with [setup] com and searchcom.
    void WriteSettings(int com, const std::string& searchcom);

    // Starts a radio on COM n whose memory is `image` (kept in radioN.bin) and
    // whose received frames go to radioN.log; `extra` adds simulator options.
    SimProcess& StartRadio(int n, const std::vector<std::uint8_t>& image,
                           std::vector<std::string> extra = {});
    std::filesystem::path RadioImage(int n) const;
    std::filesystem::path RadioLog(int n) const;
    // Stops every radio, so their logs and memory files are complete.
    void StopRadios();

private:
    TempDir dir_;
    std::vector<std::unique_ptr<SimProcess>> radios_;
};

// Block and calibration frames of a log that begin with `command`. The
// one-byte identification key is never counted, even when the radio's random
// key happens to equal the command byte.
std::vector<std::vector<std::uint8_t>> FramesOf(const std::vector<std::vector<std::uint8_t>>& log,
                                                std::uint8_t command);
// How many wake-up strings a log holds.
int WakeUps(const std::vector<std::vector<std::uint8_t>>& log);

} // namespace qx418::test
