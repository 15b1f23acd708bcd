/*
 * Sets up a per-test program directory and the simulated radios in it. The constructor creates the
 * ports folder and exports it as QX418_PORT_DIR. StartRadio stores a radio's memory image and
 * launches a SimProcess linked at portDir/comN. The destructor stops every radio before clearing
 * the variable, and FramesOf and WakeUps filter a frame log held as one byte vector per frame.
 */
#include "link/link_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace qx418::test {

LinkFixture::LinkFixture() {
    std::filesystem::create_directory(portDir());
    ::setenv("QX418_PORT_DIR", portDir().c_str(), 1);
}

LinkFixture::~LinkFixture() {
    // The destructor body runs before dir_ is destroyed, so the radios finish writing their files
    // while the directory still exists.
    StopRadios();
    ::unsetenv("QX418_PORT_DIR");
}

void LinkFixture::WriteSettings(int com, const std::string& searchcom) {
    std::ofstream out(settings());
    out << "[setup]\nlanguage=english\ncom=" << com << "\nsearchcom=" << searchcom << "\n";
}

std::filesystem::path LinkFixture::RadioImage(int n) const {
    return dir_ / ("radio" + std::to_string(n) + ".bin");
}

std::filesystem::path LinkFixture::RadioLog(int n) const {
    return dir_ / ("radio" + std::to_string(n) + ".log");
}

SimProcess& LinkFixture::StartRadio(int n, const std::vector<std::uint8_t>& image,
                                    std::vector<std::string> extra) {
    WriteBytes(RadioImage(n), image);
    std::vector<std::string> args{"--image", RadioImage(n).string(),
                                  "--log",   RadioLog(n).string(),
                                  "--link",  (portDir() / ("com" + std::to_string(n))).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    // Holding each SimProcess by unique_ptr keeps the returned reference valid when radios_ grows.
    radios_.push_back(std::make_unique<SimProcess>(args));
    return *radios_.back();
}

void LinkFixture::StopRadios() {
    for (auto& radio : radios_) {
        radio->Stop();
    }
}

std::vector<std::vector<std::uint8_t>> FramesOf(const std::vector<std::vector<std::uint8_t>>& log,
                                                std::uint8_t command) {
    std::vector<std::vector<std::uint8_t>> frames;
    std::copy_if(log.begin(), log.end(), std::back_inserter(frames),
                 [command](const auto& f) { return f.size() >= 4 && f[0] == command; });
    return frames;
}

int WakeUps(const std::vector<std::vector<std::uint8_t>>& log) {
    const std::vector<std::uint8_t> wakeUp{'P', 'R', 'O', 'G', 'R', 'A', 'M'};
    return static_cast<int>(std::count(log.begin(), log.end(), wakeUp));
}

} // namespace qx418::test
