// A read from the radio whose file cannot be saved is not lost: qx418-cli
// against a simulated radio, the file's name taken by a folder mid-read.

#include "e2e/cli_run.h"
#include "link/link_fixture.h"
#include "platform/profile.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

namespace fs = std::filesystem;
using test::FramesOf;
using test::PatternImage;
using test::ReadFrameLog;
using test::TempDir;

class ReadOutputTest : public ::testing::Test, public test::LinkFixture {
protected:
    void SetUp() override {
        fs::copy_file(fs::path(QX418_DIST_DIR) / "setting.ini", settings());
        fs::copy_file(fs::path(QX418_DIST_DIR) / "english.lang", dir() / "english.lang");
        WriteProfileString("setup", "language", "english", settings());
        WriteSettings(1, "0");
    }

    fs::path Backups() const { return dir() / "data" / "qx418" / "backups"; }
};

TEST_F(ReadOutputTest, AReadWhoseFileCannotBeSavedIsKeptAsABackup) {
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

} // namespace
} // namespace qx418
