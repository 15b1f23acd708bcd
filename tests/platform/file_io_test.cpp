#include "platform/file_io.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

TEST(FileIoTest, NewFileIsCreatedWhole) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(WriteNewFileAtomically(dir / "new.pgm", "content", &error)) << error;
    EXPECT_EQ(TempDir::Read(dir / "new.pgm"), "content");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(FileIoTest, NewFileNeverReplacesAnExistingOne) {
    TempDir dir;
    dir.Write("taken.pgm", "earlier");
    std::string error;
    EXPECT_FALSE(WriteNewFileAtomically(dir / "taken.pgm", "later", &error));
    EXPECT_NE(error.find("File exists"), std::string::npos) << error;
    EXPECT_EQ(TempDir::Read(dir / "taken.pgm"), "earlier");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(FileIoTest, NewFileInAMissingFolderFailsWithTheReason) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(WriteNewFileAtomically(dir / "missing" / "new.pgm", "x", &error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

} // namespace
} // namespace qx418
