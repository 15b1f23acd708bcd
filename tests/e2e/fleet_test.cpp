// qx418-cli driving several programming cables at once, end to end: the built
// program against radios simulated by qx418-sim, one per port, and a clone
// station that writes radio after radio on one port until Ctrl+C.

#include "e2e/cli_run.h"
#include "link/link_fixture.h"
#include "platform/profile.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace qx418 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using test::CliProcess;
using test::FramesOf;
using test::PatternImage;
using test::ReadBytes;
using test::ReadFrameLog;
using test::SimProcess;
using test::TempDir;

using test::kProgramSignature;
using test::ProgramImageOf;
using Result = test::CliResult;

const std::vector<std::uint8_t> kErased(1024, 0xFF);

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class FleetTest : public ::testing::Test, public test::LinkFixture {
protected:
    void SetUp() override {
        for (const char* name : {"setting.ini", "english.lang"})
            fs::copy_file(fs::path(QX418_DIST_DIR) / name, dir() / name);
        // A configured port without a radio and the port search on: a run
        // with --port must use neither, nor rewrite the file.
        WriteProfileString("setup", "language", "english", settings());
        WriteProfileString("setup", "com", "9", settings());
        WriteProfileString("setup", "searchcom", "1", settings());
        settingsBefore_ = ReadBytes(settings());
    }

    Result Cli(const std::string& args) { return test::RunCli(dir(), args); }

    fs::path ProgramFile(const char* name, const std::vector<std::uint8_t>& image) {
        return test::WriteProgramFile(dir(), name, image);
    }

    std::string Text(const char* key) const {
        return ReadProfileString("String", key, "", 1024, dir() / "english.lang");
    }

    // The summary's lines after its heading.
    static std::vector<std::string> SummaryRows(const std::string& out) {
        std::vector<std::string> lines = Lines(out);
        const auto heading = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.starts_with("Port") && l.find("Result") != std::string::npos;
        });
        return heading == lines.end() ? std::vector<std::string>{}
                                      : std::vector<std::string>(heading + 1, lines.end());
    }

    std::vector<std::uint8_t> settingsBefore_;
};

TEST_F(FleetTest, WritesThreeRadiosAtOnceByteIdenticalToTheFile) {
    StartRadio(1, kErased);
    StartRadio(2, kErased);
    // The third port named by its device, as /dev/ttyUSB2 would be.
    const std::string device = StartRadio(3, kErased).pty();
    const auto image = PatternImage(51);
    ProgramFile("fleet.pgm", image);
    Result r = Cli("write fleet.pgm --port COM1 --port 2 --port " + device + " --log fleet.csv");
    StopRadios();

    EXPECT_EQ(r.code, 0) << r.err;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("COM" + std::to_string(n));
        EXPECT_EQ(ReadBytes(RadioImage(n)), image);
        EXPECT_EQ(FramesOf(ReadFrameLog(RadioLog(n)), 0x77).size(), 64u);
    }
    const auto rows = SummaryRows(r.out);
    ASSERT_EQ(rows.size(), 3u) << r.out;
    // Every radio is read back: verification is on unless turned off.
    for (const std::string& row : rows)
        EXPECT_NE(row.find("verified"), std::string::npos) << row;
    EXPECT_EQ(Lines(TempDir::Read(dir() / "fleet.csv")).size(), 4u);
    EXPECT_EQ(ReadBytes(settings()), settingsBefore_);
}

TEST_F(FleetTest, ASilentRadioFailsAloneAndTheSummaryNamesItsPort) {
    StartRadio(1, kErased);
    StartRadio(2, kErased, {"--no-answer"});
    StartRadio(3, kErased);
    const auto image = PatternImage(52);
    ProgramFile("fleet.pgm", image);
    Result r = Cli("write fleet.pgm --no-verify --port COM1 --port COM2 --port COM3");
    StopRadios();

    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(ReadBytes(RadioImage(1)), image);
    EXPECT_EQ(ReadBytes(RadioImage(2)), kErased);
    EXPECT_EQ(ReadBytes(RadioImage(3)), image);
    const auto rows = SummaryRows(r.out);
    ASSERT_EQ(rows.size(), 3u) << r.out;
    const auto failed = std::find_if(rows.begin(), rows.end(), [](const std::string& row) {
        return row.find("failed") != std::string::npos;
    });
    ASSERT_NE(failed, rows.end()) << r.out;
    EXPECT_TRUE(failed->starts_with("COM2 ")) << *failed;
    EXPECT_NE(failed->find(Text("IDS_ERROR_PORTCONN")), std::string::npos) << *failed;
    EXPECT_EQ(std::count_if(
                  rows.begin(), rows.end(),
                  [](const std::string& row) { return row.find("written") != std::string::npos; }),
              2);
    EXPECT_EQ(ReadBytes(settings()), settingsBefore_);
}

TEST_F(FleetTest, VerifyReadsEveryRadioBackAndNamesTheOneThatKeptABlockWrongly) {
    StartRadio(1, kErased);
    StartRadio(2, kErased, {"--corrupt-write", "0x1A0"});
    ProgramFile("fleet.pgm", PatternImage(54));
    Result r = Cli("write fleet.pgm --port COM1 --port COM2");
    StopRadios();

    EXPECT_EQ(r.code, 1) << r.err;
    const auto rows = SummaryRows(r.out);
    ASSERT_EQ(rows.size(), 2u) << r.out;
    EXPECT_TRUE(rows[0].starts_with("COM1 ")) << rows[0];
    EXPECT_NE(rows[0].find("verified"), std::string::npos) << rows[0];
    EXPECT_TRUE(rows[1].starts_with("COM2 ")) << rows[1];
    EXPECT_NE(rows[1].find("failed"), std::string::npos) << rows[1];
    EXPECT_NE(rows[1].find("block 26 (0x1A0)"), std::string::npos) << rows[1];
    // Each radio was read back whole after its write.
    for (int n = 1; n <= 2; ++n)
        EXPECT_EQ(FramesOf(ReadFrameLog(RadioLog(n)), 0x52).size(), 64u);
}

TEST_F(FleetTest, ReadsEveryRadioIntoTheFileItsPortNames) {
    for (int n = 1; n <= 3; ++n)
        StartRadio(n, PatternImage(static_cast<std::uint8_t>(60 + n)));
    Result r = Cli("read radio-%p.pgm --port COM1 --port COM2 --port COM3");
    StopRadios();

    EXPECT_EQ(r.code, 0) << r.err;
    for (int n = 1; n <= 3; ++n) {
        const fs::path file = dir() / ("radio-COM" + std::to_string(n) + ".pgm");
        EXPECT_EQ(TempDir::Read(file).substr(0, kProgramSignature.size()), kProgramSignature);
        EXPECT_EQ(ProgramImageOf(file), PatternImage(static_cast<std::uint8_t>(60 + n)));
    }
    EXPECT_EQ(ReadBytes(settings()), settingsBefore_);

    // One file name for several radios would keep only the last one.
    r = Cli("read same.pgm --port COM1 --port COM2");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("%p"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir() / "same.pgm"));
}

// A station whose port cannot even be opened would wait for ever: its line
// says why while it waits.
TEST_F(FleetTest, AStationOnAPortThatCannotOpenSaysWhyWhileItWaits) {
    ProgramFile("station.pgm", PatternImage(54));
    fs::create_symlink(dir() / "unplugged", portDir() / "com4");
    const fs::path err = dir() / "station.err";
    CliProcess station(dir().path(),
                       {"write", (dir() / "station.pgm").string(), "--port", "COM4", "--station"},
                       dir() / "station.out", err);
    const std::string reason = "COM4 (" + (portDir() / "com4").string() + "): The device is gone.";
    const auto end = steady_clock::now() + seconds(20);
    while (TempDir::Read(err).find(reason) == std::string::npos && steady_clock::now() < end)
        std::this_thread::sleep_for(milliseconds(50));
    station.Signal(SIGINT);
    EXPECT_EQ(station.Wait(), 0);
    EXPECT_NE(TempDir::Read(err).find("Waiting for a radio - " + reason), std::string::npos)
        << TempDir::Read(err);
}

// Radio after radio on one cable: the second comes once the station has
// said that it saw the first one go; the third is swapped in with less than
// a second of silence, and is still told apart from the one before.
TEST_F(FleetTest, StationWritesRadioAfterRadioUntilCtrlC) {
    const auto image = PatternImage(53);
    ProgramFile("station.pgm", image);
    const fs::path out = dir() / "station.out";
    const fs::path err = dir() / "station.err";
    const fs::path log = dir() / "station.csv";
    CliProcess station(dir().path(),
                       {"write", (dir() / "station.pgm").string(), "--port", "COM1", "--station",
                        "--log", log.string()},
                       out, err);
    // Waits until the station's log holds `lines` lines after its heading.
    const auto awaitLogLines = [&](std::size_t lines) {
        const auto end = steady_clock::now() + seconds(30);
        while (Lines(TempDir::Read(log)).size() < lines + 1 && steady_clock::now() < end)
            std::this_thread::sleep_for(milliseconds(50));
        return Lines(TempDir::Read(log)).size() == lines + 1;
    };
    // Waits until the station has seen the last radio go: its line waits for
    // a radio again after it last asked for the radio to be taken off.
    const auto awaitRemoval = [&] {
        const auto seen = [&] {
            const std::string text = TempDir::Read(err);
            const std::size_t asked = text.rfind(Text("IDS_FLEET_REMOVE"));
            return asked != std::string::npos &&
                   text.find(Text("IDS_FLEET_WAITING"), asked) != std::string::npos;
        };
        const auto end = steady_clock::now() + seconds(30);
        while (!seen() && steady_clock::now() < end)
            std::this_thread::sleep_for(milliseconds(20));
        return seen();
    };
    std::vector<fs::path> images;
    std::unique_ptr<SimProcess> radio;
    const auto connect = [&](const char* name) {
        images.push_back(dir() / name);
        test::WriteBytes(images.back(), kErased);
        radio = std::make_unique<SimProcess>(std::vector<std::string>{
            "--image", images.back().string(), "--link", (portDir() / "com1").string()});
    };

    connect("first.bin");
    ASSERT_TRUE(awaitLogLines(1)) << TempDir::Read(err);
    radio->Stop();
    ASSERT_TRUE(awaitRemoval()) << TempDir::Read(err);

    connect("second.bin");
    ASSERT_TRUE(awaitLogLines(2)) << TempDir::Read(err);
    radio->Stop();
    std::this_thread::sleep_for(milliseconds(800));

    connect("third.bin");
    ASSERT_TRUE(awaitLogLines(3)) << TempDir::Read(err);
    station.Signal(SIGINT);
    const int code = station.Wait();
    radio->Stop();

    EXPECT_EQ(code, 0) << TempDir::Read(err);
    for (const fs::path& radioImage : images)
        EXPECT_EQ(ReadBytes(radioImage), image) << radioImage;
    const auto rows = SummaryRows(TempDir::Read(out));
    ASSERT_EQ(rows.size(), 3u) << TempDir::Read(out);
    for (const std::string& row : rows) {
        EXPECT_TRUE(row.starts_with("COM1 ")) << row;
        EXPECT_NE(row.find("verified"), std::string::npos) << row;
    }
    const auto logLines = Lines(TempDir::Read(log));
    ASSERT_EQ(logLines.size(), 4u);
    for (std::size_t i = 1; i < logLines.size(); ++i)
        EXPECT_NE(logLines[i].find(",COM1,verified,"), std::string::npos) << logLines[i];
    EXPECT_EQ(ReadBytes(settings()), settingsBefore_);
}

} // namespace
} // namespace qx418
