// The guarantees of a save that hold on every system: these run in the
// Windows build too, where file_io_test's POSIX cases cannot.
#include "platform/file_io.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace qx418 {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Nothing but the named files stands in the folder: no temporary file left.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory entries come in no set order; sorting lets tests compare against a sorted list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileSave, WritesANewFileAndReplacesAnOldOneWhole) {
    TempDir dir;
    const fs::path file = dir / "radio.pgm";
    // A FileError tests false when there is no problem. The name is new here, so this checks the
    // creating path.
    ASSERT_FALSE(WriteFileAtomically(file, "first"));
    EXPECT_EQ(TempDir::Read(file), "first");
    // The stamp taken before the second save must differ afterwards, showing that the file really
    // changed.
    const std::optional<FileStamp> before = StampOf(file);
    // Growing from 5 bytes to 5000 also shows that the whole new content lands, not just a part of
    // it.
    ASSERT_FALSE(WriteFileAtomically(file, std::string(5000, 'x')));
    EXPECT_EQ(TempDir::Read(file), std::string(5000, 'x'));
    EXPECT_NE(StampOf(file), before);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"radio.pgm"});
}

TEST(FileSave, RefusesWhatIsNoFileAndLeavesItAlone) {
    TempDir dir;
    fs::create_directory(dir / "folder");
    const fs::path readOnly = dir.Write("read-only.pgm", "kept");
    // With every write bit removed, the file is read-only by mode alone.
    fs::permissions(readOnly,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // A folder is reported as Folder, not as a generic failure.
    EXPECT_EQ(WriteFileAtomically(dir / "folder", "x").problem, FileProblem::Folder);
    // The check before a save and the save itself must report the same ReadOnly.
    EXPECT_EQ(WriteFileAtomically(readOnly, "x").problem, FileProblem::ReadOnly);
    EXPECT_EQ(CheckSaveTarget(readOnly).problem, FileProblem::ReadOnly);
    // A missing parent folder is reported as Missing.
    EXPECT_EQ(WriteFileAtomically(dir / "no-folder" / "a.pgm", "x").problem, FileProblem::Missing);
    EXPECT_EQ(TempDir::Read(readOnly), "kept");
    // The owner's write bit comes back, so the folder ends as the test found it.
    fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"folder", "read-only.pgm"}));
}

TEST(FileSave, ANewFileNeverReplacesOne) {
    TempDir dir;
    const fs::path file = dir.Write("taken.pgm", "old");
    std::string error;
    EXPECT_FALSE(WriteNewFileAtomically(file, "new", &error));
    // The refusal text names the file that was in the way.
    EXPECT_NE(error.find("taken.pgm"), std::string::npos) << error;
    EXPECT_EQ(TempDir::Read(file), "old");
    // Called without an error string, the call still creates a free name.
    EXPECT_TRUE(WriteNewFileAtomically(dir / "free.pgm", "new"));
    EXPECT_EQ(TempDir::Read(dir / "free.pgm"), "new");
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"free.pgm", "taken.pgm"}));
}

TEST(FileSave, AFilesStartIsReadAndAFolderRefused) {
    TempDir dir;
    const fs::path file = dir.Write("long.pgm", std::string(3000, 'a'));
    std::string out;
    std::uintmax_t size = 0;
    // At most 100 bytes are read into out, while size reports the full 3000 bytes of the file.
    ASSERT_FALSE(ReadFilePrefix(file, 100, out, size));
    EXPECT_EQ(out, std::string(100, 'a'));
    EXPECT_EQ(size, 3000u);
    // out and size are reused here; only the problem is checked.
    EXPECT_EQ(ReadFilePrefix(dir.path(), 100, out, size).problem, FileProblem::Folder);
    EXPECT_EQ(ReadFilePrefix(dir / "missing", 100, out, size).problem, FileProblem::Missing);
}

} // namespace
} // namespace qx418
