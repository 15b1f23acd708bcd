// What only Windows has: its devices stand at names such as NUL.
#include "platform/file_io.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

TEST(FileIoWindows, ADeviceIsNeverASaveTargetNorRead) {
    EXPECT_EQ(WriteFileAtomically("NUL", "x").problem, FileProblem::NotAFile);
    EXPECT_EQ(CheckSaveTarget("NUL").problem, FileProblem::NotAFile);
    std::string out;
    std::uintmax_t size = 0;
    EXPECT_EQ(ReadFilePrefix("NUL", 10, out, size).problem, FileProblem::NotAFile);
}

} // namespace
} // namespace qx418
