#include "platform/file_io.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace qx418 {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

constexpr std::string_view kNew = "new content";

std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What a name is in the file system, without following a link.
std::string Kind(const fs::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0)
        return "missing";
    if (S_ISLNK(st.st_mode))
        return "link";
    if (S_ISREG(st.st_mode))
        return "file";
    if (S_ISFIFO(st.st_mode))
        return "fifo";
    if (S_ISCHR(st.st_mode))
        return "char device";
    if (S_ISDIR(st.st_mode))
        return "folder";
    return "other";
}

// Every kind of save target: what is set up, the name written, and whether
// the save must go through. A refused save changes nothing in the folder.
struct Target {
    const char* what;
    std::function<fs::path(const TempDir&)> make;
    FileProblem refusal; // None: the save goes through
};

const Target kTargets[] = {
    {"a new name", [](const TempDir& d) { return d / "new.pgm"; }, FileProblem::None},
    {"a regular file", [](const TempDir& d) { return d.Write("old.pgm", "old"); },
     FileProblem::None},
    {"a link to a regular file",
     [](const TempDir& d) {
         d.Write("real.pgm", "old");
         fs::create_symlink("real.pgm", d / "link.pgm");
         return d / "link.pgm";
     },
     FileProblem::None},
    {"a 250-character name", [](const TempDir& d) { return d.Write(std::string(250, 'n'), "old"); },
     FileProblem::None},
    {"a FIFO",
     [](const TempDir& d) {
         ::mkfifo((d / "fifo").c_str(), 0600);
         return d / "fifo";
     },
     FileProblem::NotAFile},
    {"a link to a FIFO",
     [](const TempDir& d) {
         ::mkfifo((d / "fifo").c_str(), 0600);
         fs::create_symlink(d / "fifo", d / "link.pgm");
         return d / "link.pgm";
     },
     FileProblem::NotAFile},
    {"a folder",
     [](const TempDir& d) {
         fs::create_directory(d / "folder.pgm");
         return d / "folder.pgm";
     },
     FileProblem::Folder},
    {"a dangling link",
     [](const TempDir& d) {
         fs::create_symlink(d / "nothing.pgm", d / "dangling.pgm");
         return d / "dangling.pgm";
     },
     FileProblem::DanglingLink},
    {"a missing folder", [](const TempDir& d) { return d / "no-folder" / "x.pgm"; },
     FileProblem::Missing},
};

TEST(WriteFileAtomicallyTest, WritesOnlyRegularFilesAndNewNames) {
    for (const Target& target : kTargets) {
        SCOPED_TRACE(target.what);
        TempDir dir;
        const fs::path file = target.make(dir);
        const std::vector<std::string> before = Listing(dir.path());
        const std::string kindBefore = Kind(file);

        EXPECT_EQ(CheckSaveTarget(file).problem, target.refusal);
        const FileError error = WriteFileAtomically(file, kNew);

        EXPECT_EQ(error.problem, target.refusal) << error.Describe();
        if (target.refusal == FileProblem::None) {
            EXPECT_EQ(TempDir::Read(file), kNew);
            EXPECT_EQ(Kind(file), kindBefore == "missing" ? "file" : kindBefore)
                << "a link stays a link";
        } else {
            EXPECT_FALSE(error.Describe().empty());
            EXPECT_EQ(Kind(file), kindBefore);
        }
        std::vector<std::string> after = Listing(dir.path());
        if (kindBefore == "missing" && target.refusal == FileProblem::None)
            std::erase(after, file.filename().string());
        EXPECT_EQ(after, before) << "no temporary file is left, nothing else appears";
    }
}

// A device node behind the name: replacing it would swap a system device for
// a plain file (as with /dev/null). Making one needs the superuser.
TEST(WriteFileAtomicallyTest, LeavesADeviceNodeAlone) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a device node needs the superuser";
    TempDir dir;
    const fs::path node = dir / "null";
    ASSERT_EQ(::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    fs::create_symlink(node, dir / "link.pgm");
    for (const fs::path& file : {node, dir / "link.pgm"}) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(WriteFileAtomically(file, kNew).problem, FileProblem::NotAFile);
        EXPECT_EQ(Kind(node), "char device");
    }
    EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"link.pgm", "null"}));
}

TEST(WriteFileAtomicallyTest, AReplacedFileKeepsItsModeOwnerAndGroup) {
    TempDir dir;
    const fs::path file = dir.Write("radio.pgm", "old");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    // The superuser may give the file to somebody else first; the new file
    // must then belong to that user too.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    }

    ASSERT_FALSE(WriteFileAtomically(file, kNew));

    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced, not written in place";
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, root ? 65534u : before.st_uid);
    EXPECT_EQ(after.st_gid, root ? 65534u : before.st_gid);
    EXPECT_EQ(TempDir::Read(file), kNew);
}

TEST(WriteFileAtomicallyTest, AFileMarkedReadOnlyStaysAsItIs) {
    TempDir dir;
    const fs::path file = dir.Write("ro.pgm", "old");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    const FileError error = WriteFileAtomically(file, kNew);
    EXPECT_TRUE(error.problem == FileProblem::ReadOnly || error.problem == FileProblem::Denied)
        << error.Describe();
    EXPECT_EQ(TempDir::Read(file), "old");
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"ro.pgm"});
}

// Saving through one of several hard links gives that name the new content;
// the other names keep the old file (the save replaces, it never writes into
// a file other names may share).
TEST(WriteFileAtomicallyTest, AHardLinkedNameGetsANewFile) {
    TempDir dir;
    const fs::path first = dir.Write("first.pgm", "old");
    fs::create_hard_link(first, dir / "second.pgm");
    ASSERT_FALSE(WriteFileAtomically(first, kNew));
    EXPECT_EQ(TempDir::Read(first), kNew);
    EXPECT_EQ(TempDir::Read(dir / "second.pgm"), "old");
}

TEST(FileErrorTest, SortsTheSystemsErrorsIntoCasesAUserCanActOn) {
    EXPECT_EQ(FileError::FromErrno(ENOENT).problem, FileProblem::Missing);
    EXPECT_EQ(FileError::FromErrno(EACCES).problem, FileProblem::Denied);
    EXPECT_EQ(FileError::FromErrno(EISDIR).problem, FileProblem::Folder);
    EXPECT_EQ(FileError::FromErrno(ENOSPC).problem, FileProblem::DiskFull);
    const FileError other = FileError::FromErrno(ENAMETOOLONG);
    EXPECT_EQ(other.problem, FileProblem::Other);
    EXPECT_EQ(other.Describe(), std::strerror(ENAMETOOLONG));
    EXPECT_FALSE(FileError{});
}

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

// A save needs a new file beside its target, so a folder nobody may write to
// refuses a new name and an existing writable file alike, and the check
// before a read from the radio says so as the save itself would.
TEST(CheckSaveTargetAsUser, AReadOnlyFolderRefusesEveryName) {
    ASSERT_NE(::geteuid(), 0u) << "run as an ordinary user: scripts/as-user.sh";
    TempDir dir;
    const fs::path existing = dir.Write("mine.pgm", "old");
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    for (const fs::path& file : {dir / "new.pgm", existing}) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(CheckSaveTarget(file).problem, FileProblem::Denied);
        EXPECT_EQ(WriteFileAtomically(file, kNew).problem, FileProblem::Denied);
    }
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    EXPECT_EQ(TempDir::Read(existing), "old");
    EXPECT_FALSE(fs::exists(dir / "new.pgm"));
}

} // namespace
} // namespace qx418
