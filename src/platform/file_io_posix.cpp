#include "platform/file_io.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qx418 {

namespace fs = std::filesystem;

namespace {

bool Fail(std::string* error, const fs::path& file, int err) {
    if (error != nullptr)
        *error = "cannot write " + file.string() + ": " + std::strerror(err);
    return false;
}

FileError Problem(FileProblem problem, int err = 0) {
    return {problem, err};
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Opens a fresh temporary file beside the target. The name is short and
// fixed in length, so that a target name at the file-name limit still has a
// temporary name; the process id and a counter keep parallel writers apart.
int OpenTemporary(const fs::path& target, fs::path& tempPath, mode_t mode) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = target.parent_path() / (".qx418-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(counter++) + ".tmp");
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The file a save really writes: the name itself, or the end of its chain of
// symbolic links. Only a regular file that may be written or a free name is
// accepted; `existing` tells which of the two it is.
FileError ResolveTarget(const fs::path& file, fs::path& target, struct stat& st, bool& existing) {
    target = file;
    existing = false;
    struct stat link {};
    if (::lstat(file.c_str(), &link) != 0) {
        if (errno != ENOENT)
            return FileError::FromErrno(errno);
        // A free name, if its folder is there to take the file.
        struct stat folder {};
        const fs::path parent = file.parent_path();
        if (::stat(parent.empty() ? "." : parent.c_str(), &folder) != 0)
            return FileError::FromErrno(errno);
        return S_ISDIR(folder.st_mode) ? FileError{} : Problem(FileProblem::Missing, ENOTDIR);
    }
    if (S_ISLNK(link.st_mode)) {
        if (::stat(file.c_str(), &st) != 0)
            return errno == ENOENT ? Problem(FileProblem::DanglingLink)
                                   : FileError::FromErrno(errno);
        char* real = ::realpath(file.c_str(), nullptr);
        if (real == nullptr)
            return FileError::FromErrno(errno);
        target = real;
        std::free(real);
    } else {
        st = link;
    }
    if (S_ISDIR(st.st_mode))
        return Problem(FileProblem::Folder, EISDIR);
    if (!S_ISREG(st.st_mode))
        return Problem(FileProblem::NotAFile);
    existing = true;
    if (::access(target.c_str(), W_OK) != 0)
        return FileError::FromErrno(errno);
    // A file marked read-only for everybody stays so even for the
    // superuser, who could otherwise replace it through the rename.
    if ((st.st_mode & 0222) == 0)
        return Problem(FileProblem::ReadOnly, EACCES);
    return {};
}

// The replaced file's owner, group and permission bits go to the new one.
// Only the superuser may give a file away; anybody may set a group he is in.
// Ownership comes first because a change of owner clears set-id bits.
bool TakeOver(int fd, const struct stat& st) {
    if (::fchown(fd, st.st_uid, st.st_gid) != 0)
        (void)!::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
    return ::fchmod(fd, st.st_mode & 07777) == 0;
}

// Writes `data` to a fresh temporary file beside `target` and flushes it to
// the disk; `replaced`, when given, is the file it will replace, whose owner,
// group and mode it takes. On failure nothing is left behind and `err` holds
// the reason.
bool WriteTemporary(const fs::path& target, std::string_view data, const struct stat* replaced,
                    fs::path& tempPath, int& err) {
    const int fd =
        OpenTemporary(target, tempPath, replaced != nullptr ? (replaced->st_mode & 0777) : 0666);
    if (fd < 0) {
        err = errno;
        return false;
    }
    bool ok =
        WriteAll(fd, data) && ::fsync(fd) == 0 && (replaced == nullptr || TakeOver(fd, *replaced));
    err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok)
        ::unlink(tempPath.c_str());
    return ok;
}

// Makes the rename itself durable: the folder entry is on disk too.
void SyncFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

FileError ReadFilePrefix(const fs::path& path, std::size_t maxBytes, std::string& out,
                         std::uintmax_t& fileSize) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FileError::FromErrno(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return S_ISDIR(st.st_mode) ? FileError{FileProblem::Folder, EISDIR}
                                   : FileError{FileProblem::NotAFile, 0};
    }
    fileSize = static_cast<std::uintmax_t>(st.st_size);
    out.resize(maxBytes);
    std::size_t done = 0;
    while (done < maxBytes) {
        const ssize_t n = ::read(fd, out.data() + done, maxBytes - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return FileError::FromErrno(err);
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(done);
    return {};
}

std::optional<FileStamp> StampOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return std::nullopt;
    auto ns = [](const timespec& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    };
    return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                     static_cast<std::int64_t>(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

FileError CheckSaveTarget(const fs::path& file) {
    fs::path target;
    struct stat st {};
    bool existing = false;
    if (FileError error = ResolveTarget(file, target, st, existing))
        return error;
    // The new content goes to a temporary file beside the target first, so
    // the folder must take a new file even when the target itself exists.
    const fs::path folder = target.parent_path();
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0)
        return FileError::FromErrno(errno);
    return {};
}

FileError WriteFileAtomically(const fs::path& file, std::string_view data) {
    fs::path target;
    struct stat st {};
    bool existing = false;
    if (FileError error = ResolveTarget(file, target, st, existing))
        return error;

    fs::path tempPath;
    int err = 0;
    if (!WriteTemporary(target, data, existing ? &st : nullptr, tempPath, err))
        return FileError::FromErrno(err);
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        err = errno;
        ::unlink(tempPath.c_str());
        return FileError::FromErrno(err);
    }
    SyncFolder(target.parent_path());
    return {};
}

bool WriteNewFileAtomically(const fs::path& file, std::string_view data, std::string* error) {
    fs::path tempPath;
    int err = 0;
    if (!WriteTemporary(file, data, nullptr, tempPath, err))
        return Fail(error, file, err);
    // The complete file takes the name only if the name is still free, so a
    // file that appeared meanwhile is never replaced. File systems without
    // the no-replace rename get the same guarantee from a hard link.
    bool ok =
        ::renameat2(AT_FDCWD, tempPath.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0;
    err = errno;
    if (!ok && (err == EINVAL || err == ENOSYS)) {
        ok = ::link(tempPath.c_str(), file.c_str()) == 0;
        err = errno;
    }
    ::unlink(tempPath.c_str());
    return ok || Fail(error, file, err);
}

} // namespace qx418
