/*
 * Checks the Windows folder helpers: the data folder under a given program folder, the folder of
 * the running test binary, and the user folders against the APPDATA and LOCALAPPDATA environment
 * variables.
 */
#include "platform/user_folders.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace qx418 {
namespace {

namespace fs = std::filesystem;

TEST(UserFolders, InstalledDataIsTheDataFolderBesideTheProgram) {
    EXPECT_EQ(InstalledDataFolder("C:\\Program Files\\QX418"),
              fs::path("C:\\Program Files\\QX418\\data"));
}

TEST(UserFolders, TheRunningProgramIsInTheExecutableFolder) {
    EXPECT_TRUE(fs::exists(ExecutableFolder() / "platform_user_folders_test.exe"));
}

// The shell's folders are the ones its environment names for them.
TEST(UserFolders, SettingsRoamAndDataStaysLocal) {
    ASSERT_NE(std::getenv("APPDATA"), nullptr);
    ASSERT_NE(std::getenv("LOCALAPPDATA"), nullptr);
    // fs::equivalent compares the folders themselves rather than their text, so case, separators
    // or a trailing slash cannot fail the check.
    EXPECT_TRUE(fs::equivalent(UserConfigHome(), std::getenv("APPDATA")));
    EXPECT_TRUE(fs::equivalent(UserDataHome(), std::getenv("LOCALAPPDATA")));
    EXPECT_TRUE(fs::is_directory(UserHomeFolder()));
}

} // namespace
} // namespace qx418
