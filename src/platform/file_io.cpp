#include "platform/file_io.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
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

// Opens a fresh temporary file beside the target. The name carries the
// process id and a counter so that parallel writers never share one.
int OpenTemporary(const fs::path& target, fs::path& tempPath, mode_t mode) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath =
            target.parent_path() / ("." + target.filename().string() + ".tmp" +
                                    std::to_string(::getpid()) + "_" + std::to_string(counter++));
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes `data` to a fresh temporary file beside `target` and flushes it to
// the disk. On failure nothing is left behind and `err` holds the reason.
bool WriteTemporary(const fs::path& target, std::string_view data, mode_t mode, bool setMode,
                    fs::path& tempPath, int& err) {
    const int fd = OpenTemporary(target, tempPath, mode);
    if (fd < 0) {
        err = errno;
        return false;
    }
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    err = errno;
    if (ok && setMode && ::fchmod(fd, mode) != 0) {
        ok = false;
        err = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok)
        ::unlink(tempPath.c_str());
    return ok;
}

} // namespace

std::optional<std::string> ReadWholeFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return data;
}

std::optional<std::string> ReadSmallFile(const fs::path& file, std::uintmax_t maxBytes,
                                         std::string* error) {
    const auto fail = [&](const std::string& reason) {
        if (error != nullptr)
            *error = reason;
        return std::nullopt;
    };
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec)
        return fail(ec.message());
    if (!fs::is_regular_file(status))
        return fail(fs::is_directory(status) ? std::strerror(EISDIR) : "not a regular file");
    if (fs::file_size(file, ec) > maxBytes && !ec)
        return fail("larger than " + std::to_string(maxBytes) + " bytes");
    errno = 0;
    auto content = ReadWholeFile(file);
    if (!content)
        return fail(std::strerror(errno != 0 ? errno : EIO));
    return content;
}

bool WriteFileAtomically(const fs::path& file, std::string_view data, std::string* error) {
    std::error_code ec;
    fs::path target = file;
    if (fs::is_symlink(target, ec)) {
        const fs::path real = fs::canonical(target, ec);
        if (!ec)
            target = real;
    }

    mode_t mode = 0666; // narrowed by the umask for a new file
    bool existed = false;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        existed = true;
        if (S_ISDIR(st.st_mode))
            return Fail(error, file, EISDIR);
        if (::access(target.c_str(), W_OK) != 0)
            return Fail(error, file, errno);
        // A file marked read-only for everybody stays so even for the
        // superuser, who could otherwise replace it through the rename.
        if ((st.st_mode & 0222) == 0)
            return Fail(error, file, EACCES);
        mode = st.st_mode & 07777;
    }

    fs::path tempPath;
    int err = 0;
    if (!WriteTemporary(target, data, mode, existed, tempPath, err))
        return Fail(error, file, err);
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        err = errno;
        ::unlink(tempPath.c_str());
        return Fail(error, file, err);
    }
    return true;
}

bool WriteNewFileAtomically(const fs::path& file, std::string_view data, std::string* error) {
    fs::path tempPath;
    int err = 0;
    if (!WriteTemporary(file, data, 0666, false, tempPath, err))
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
