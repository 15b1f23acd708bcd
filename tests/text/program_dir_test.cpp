/*
 * Tests LocateProgramFolders against a temporary installation laid out by the fixture, with an
 * empty home folder and setting.ini only in the installed data folder. Each test changes the
 * ProgramFolderInputs or the files on disk. It then checks which folder becomes the program
 * directory, whether the per-user folder is made and filled, and what the problem text reports.
 * The order the tests show is: an override first, then the executables folder when it holds
 * setting.ini, then the per-user configuration folder. Installed settings are copied there only
 * when it has none.
 */
#include "platform/user_folders.h"
#include "support/temp_dir.h"
#include "text/program_dir.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

namespace fs = std::filesystem;

// The installed settings; the first-start test compares the per-user copy byte for byte with this
// text, so the copy must be exact.
const char* const kInstalledSettings = "[setup]\ncom=1\n[FreqRange]\nfreq0=136-174MHz\n";

// An installation as a package lays it out: <root>/usr/bin for the programs,
// the system's installed data folder beside them (InstalledDataFolder), and
// a home folder for the user.
class ProgramDirTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so root_ exists before bin_, data_ and home_ are
    // derived from it. The body then makes those folders on disk. Tests that need homeOverride or
    // configHome set them themselves.
    ProgramDirTest() {
        fs::create_directories(bin_);
        fs::create_directories(data_);
        fs::create_directories(home_);
        test::TempDir::WriteFile(data_ / "setting.ini", kInstalledSettings);
        inputs_.executableDir = bin_;
        inputs_.userHome = home_.string();
    }

    // The per-user folder expected when no absolute configHome applies: <home>/.config/qx418.
    fs::path UserDir() const { return home_ / ".config" / "qx418"; }

    test::TempDir root_;
    fs::path bin_ = root_ / "usr/bin";
    // Relies on bin_ being declared, and so initialised, before data_.
    fs::path data_ = InstalledDataFolder(bin_);
    fs::path home_ = root_ / "home";
    ProgramFolderInputs inputs_;
};

TEST_F(ProgramDirTest, DataFolderIsTheInstalledDataFolder) {
    EXPECT_EQ(LocateProgramFolders(inputs_).dataDir, data_);
}

TEST_F(ProgramDirTest, QX418HomeWinsAndIsNeverFilled) {
    // An empty setting.ini in usr/bin would otherwise make bin_ the program directory; the
    // override must still win, without being created.
    root_.Write("usr/bin/setting.ini", "");
    inputs_.homeOverride = (root_ / "elsewhere").string();
    const ProgramFolders folders = LocateProgramFolders(inputs_);
    EXPECT_EQ(folders.programDir, root_ / "elsewhere");
    EXPECT_FALSE(fs::exists(root_ / "elsewhere"));
    EXPECT_FALSE(fs::exists(UserDir()));
}

TEST_F(ProgramDirTest, ExecutablesFolderWithSettingsIsTheProgramDirectory) {
    root_.Write("usr/bin/setting.ini", "[setup]\ncom=4\n");
    const ProgramFolders folders = LocateProgramFolders(inputs_);
    EXPECT_EQ(folders.programDir, bin_);
    EXPECT_TRUE(folders.problem.empty());
    EXPECT_FALSE(fs::exists(UserDir()));
}

// The second start sees the user's edited file and must keep it rather than copy the installed
// settings over it.
TEST_F(ProgramDirTest, FirstStartFillsThePerUserFolderAndLaterStartsKeepIt) {
    const ProgramFolders first = LocateProgramFolders(inputs_);
    EXPECT_EQ(first.programDir, UserDir());
    EXPECT_TRUE(first.problem.empty()) << first.problem;
    EXPECT_EQ(test::TempDir::Read(SettingsPath(UserDir())), kInstalledSettings);

    root_.Write("home/.config/qx418/setting.ini", "[setup]\ncom=7\n");
    const ProgramFolders second = LocateProgramFolders(inputs_);
    EXPECT_EQ(second.programDir, UserDir());
    EXPECT_EQ(test::TempDir::Read(SettingsPath(UserDir())), "[setup]\ncom=7\n");
}

// Only an absolute configHome is used. A relative or empty one falls back to <home>/.config, and
// every case expects its folder to be filled with setting.ini.
TEST_F(ProgramDirTest, ConfigHomeComesFromXdgWhenAbsolute) {
    struct Case {
        std::string configHome;
        fs::path expected;
    };
    for (const Case& c : {Case{(root_ / "xdg").string(), root_ / "xdg" / "qx418"},
                          Case{"relative/xdg", home_ / ".config" / "qx418"},
                          Case{"", home_ / ".config" / "qx418"}}) {
        inputs_.configHome = c.configHome;
        EXPECT_EQ(LocateProgramFolders(inputs_).programDir, c.expected) << c.configHome;
        EXPECT_TRUE(fs::is_regular_file(c.expected / "setting.ini")) << c.configHome;
    }
}

// With nothing to copy, the per-user folder is still chosen, and the problem text names the
// missing file.
TEST_F(ProgramDirTest, NothingToCopyFromLeavesThePerUserFolderWithoutSettings) {
    fs::remove(data_ / "setting.ini");
    const ProgramFolders folders = LocateProgramFolders(inputs_);
    EXPECT_EQ(folders.programDir, UserDir());
    EXPECT_FALSE(fs::exists(SettingsPath(UserDir())));
    EXPECT_NE(folders.problem.find("setting.ini"), std::string::npos) << folders.problem;
}

TEST_F(ProgramDirTest, AFolderThatCannotBeMadeIsReported) {
    // A plain file where the configuration folder should be.
    root_.Write("config-file", "");
    inputs_.configHome = (root_ / "config-file").string();
    const ProgramFolders folders = LocateProgramFolders(inputs_);
    EXPECT_EQ(folders.programDir, root_ / "config-file" / "qx418");
    EXPECT_NE(folders.problem.find("cannot create"), std::string::npos) << folders.problem;
}

// A dangling symbolic link at the settings path counts as present. Nothing is copied through it,
// so its target never comes to exist.
TEST_F(ProgramDirTest, WhateverStandsAtTheSettingsPathIsLeftAlone) {
    fs::create_directories(UserDir());
    std::error_code ec;
    fs::create_symlink(root_ / "gone.ini", SettingsPath(UserDir()), ec);
    if (ec)
        GTEST_SKIP() << "this system makes no symbolic links here: " << ec.message();
    LocateProgramFolders(inputs_);
    EXPECT_TRUE(fs::is_symlink(SettingsPath(UserDir())));
    EXPECT_FALSE(fs::exists(root_ / "gone.ini"));
}

} // namespace
} // namespace qx418
