// qx418-cli's files and outputs around the radio commands, against a
// simulated radio: a read whose file cannot be saved, output that is lost,
// a file longer than a program data file.

#include "e2e/cli_run.h"
#include "link/link_fixture.h"
#include "platform/profile.h"
#include "support/lost_output.h"

#include <fstream>
#include <gtest/gtest.h>

namespace qx418 {
namespace {

namespace fs = std::filesystem;
using test::FramesOf;
using test::PatternImage;
using test::ReadFrameLog;
using test::TempDir;

class CliFilesTest : public ::testing::Test, public test::LinkFixture {
protected:
    void SetUp() override {
        fs::copy_file(fs::path(QX418_DIST_DIR) / "setting.ini", settings());
        fs::copy_file(fs::path(QX418_DIST_DIR) / "english.lang", dir() / "english.lang");
        WriteProfileString("setup", "language", "english", settings());
        WriteSettings(1, "0");
    }

    fs::path Backups() const { return dir() / "data" / "qx418" / "backups"; }
};

TEST_F(CliFilesTest, AReadWhoseFileCannotBeSavedIsKeptAsABackup) {
    const auto radio = PatternImage(31);
    // Paced, so the read lasts long enough to take the file's name away.
    StartRadio(1, radio, {"--pace"});
    WriteProfileString("backup", "keep", "0", settings()); // even with backups off
    const fs::path file = dir() / "radio.pgm";
    ::setenv("XDG_DATA_HOME", (dir() / "data").c_str(), 1);
    test::CliProcess read(dir().path(), {"read", file.string()}, dir() / "read.out",
                          dir() / "read.err");
    ::unsetenv("XDG_DATA_HOME");
    const auto started = [&] { return !FramesOf(ReadFrameLog(RadioLog(1)), 0x52).empty(); };
    for (int i = 0; i < 250 && !started(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(started());
    fs::create_directory(file);
    const int code = read.Wait(std::chrono::seconds(20));
    StopRadios();

    const std::string err = TempDir::Read(dir() / "read.err");
    EXPECT_EQ(code, 1) << err;
    std::vector<fs::path> backups;
    for (const auto& entry : fs::directory_iterator(Backups()))
        backups.push_back(entry.path());
    ASSERT_EQ(backups.size(), 1U) << err;
    EXPECT_EQ(test::ProgramImageOf(backups[0]), radio);
    EXPECT_NE(err.find("Cannot save " + file.string()), std::string::npos) << err;
    EXPECT_NE(err.find("The radio was read: what it holds is kept in " + backups[0].string()),
              std::string::npos)
        << err;
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(TempDir::Read(dir() / "read.out"), "");
}

// The radio commands fail, with one line on the error stream, when what they
// wrote to standard output was lost, also when the radio did its part.
TEST_F(CliFilesTest, RadioCommandsWhoseOutputIsLostFail) {
    StartRadio(1, PatternImage(32));
    const fs::path file = dir() / "radio.pgm";
    ASSERT_EQ(test::RunCli(dir(), "read '" + file.string() + "'").code, 0);
    const std::string home = dir().path().string();
    for (const char* command : {"read", "write", "calib-read", "calib-write"}) {
        for (const auto lost :
             {test::LostOutput::DiskFull, test::LostOutput::Closed, test::LostOutput::BrokenPipe}) {
            const std::string line = "cd '" + home + "' && exec env QX418_HOME='" + home +
                                     "' XDG_DATA_HOME='" + home +
                                     "/data' '" QX418_BIN_DIR "/qx418-cli' " + command + " '" +
                                     file.string() + "' 2>'" + home + "/lost.err'";
            EXPECT_EQ(test::RunLosingOutput(line, lost), 1) << command;
            const std::string err = TempDir::Read(dir() / "lost.err");
            EXPECT_TRUE(err.ends_with(test::LostOutputLine(lost))) << command << ": " << err;
        }
    }
}

// The bytes past the image are announced and left out; the image goes to the
// radio as from a file of the right length.
TEST_F(CliFilesTest, AFileLongerThanTheImageIsWrittenToTheRadio) {
    const auto image = PatternImage(33);
    StartRadio(1, PatternImage(34));
    const fs::path file = test::WriteProgramFile(dir(), "long.pgm", image);
    std::ofstream(file, std::ios::app | std::ios::binary) << "trailing";
    for (const char* command : {"write", "calib-write"}) {
        const test::CliResult r =
            test::RunCli(dir(), std::string(command) + " '" + file.string() + "'");
        EXPECT_EQ(r.code, 0) << command << ": " << r.err;
        EXPECT_NE(r.err.find("is longer than a program data file"), std::string::npos) << r.err;
    }
    StopRadios();
    const std::string radio = TempDir::Read(RadioImage(1));
    EXPECT_EQ(std::vector<std::uint8_t>(radio.begin(), radio.end()), image);
}

} // namespace
} // namespace qx418
