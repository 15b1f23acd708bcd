/*
 * Checks the POSIX folder helpers: InstalledDataFolder turns a program folder into share/qx418
 * beside it, and ExecutableFolder finds the running test program.
 */
#include "platform/user_folders.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

namespace fs = std::filesystem;

TEST(UserFolders, InstalledDataIsShareBesideTheProgramsFolder) {
    EXPECT_EQ(InstalledDataFolder("/opt/radio/usr/bin"), fs::path("/opt/radio/usr/share/qx418"));
    // A trailing slash gives the same result as none.
    EXPECT_EQ(InstalledDataFolder("/usr/bin/"), fs::path("/usr/share/qx418"));
}

TEST(UserFolders, TheRunningProgramIsInTheExecutableFolder) {
    // This relies on the test program being named platform_user_folders_test.
    EXPECT_TRUE(fs::exists(ExecutableFolder() / "platform_user_folders_test"));
}

} // namespace
} // namespace qx418
