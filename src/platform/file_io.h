#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qx418 {

// Why a file could not be read or written, sorted into the cases a user can
// act on; the rest keeps the system's error number.
enum class FileProblem {
    None,
    Missing,      // no such file, or its folder does not exist
    Denied,       // no permission
    Folder,       // the name is a folder
    NotAFile,     // a device, FIFO or socket: never read or replaced
    DanglingLink, // a symbolic link to nothing
    ReadOnly,     // the file is marked read-only for everybody
    DiskFull,     // no space (or quota) left
    Other,        // see systemError
};

struct FileError {
    FileProblem problem = FileProblem::None;
    int systemError = 0; // errno, when the system gave one

    explicit operator bool() const { return problem != FileProblem::None; }
    // The reason in plain English, for programs without a language file.
    std::string Describe() const;
    // The case that an errno value of open, read, write or rename stands for.
    static FileError FromErrno(int err);
};

// The whole content of a file, or nothing when it cannot be read (missing,
// a directory, no permission).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// The content of a file that is expected to be small (a text a user picked):
// only a regular file of at most `maxBytes` is read, so a device or a huge
// file picked by mistake cannot stall the program. On failure `error` says
// why in plain words.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                         std::string* error);

// Reads at most `maxBytes` from the start of a regular file, whose whole
// length goes to `fileSize`. Anything else (a folder, a pipe, a device) is
// refused without waiting on it.
FileError ReadFilePrefix(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                         std::uintmax_t& fileSize);

// What tells one version of a file from another without reading it: the
// device and inode (a file replaced by a rename is a new inode), the size, and
// the times of the last change of content and of status, in nanoseconds.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file a path leads to (links followed), or nothing when
// there is no such file.
std::optional<FileStamp> StampOf(const std::filesystem::path& file);

// Replaces the file with the given content so that readers see either the old
// or the new content, never a part: the data goes to a temporary file in the
// same folder, which is then renamed over the target.
//
// Only a regular file or a new name is written. A symbolic link is followed
// to the regular file it names; a device, FIFO, socket, folder or dangling
// link is refused and left as it was (renaming over /dev/null would replace
// the system's device with a file). A replaced file keeps its permission bits
// and, where the process may set them, its owner and group; a file that may
// not be written, or is marked read-only, is left alone. A hard link is not
// followed: the name given gets the new file, the other names keep the old
// content. On failure no temporary file is left behind.
FileError WriteFileAtomically(const std::filesystem::path& file, std::string_view data);

// What WriteFileAtomically would refuse about `file`, found without writing:
// a command checks its output file before it spends time on the radio.
FileError CheckSaveTarget(const std::filesystem::path& file);

// Creates a new file with the given content, complete or not at all, and
// never replaces anything: when `file` exists (or appears while the data is
// written) the call fails with "File exists" and the existing file stays as
// it was.
bool WriteNewFileAtomically(const std::filesystem::path& file, std::string_view data,
                            std::string* error = nullptr);

} // namespace qx418
