/*
 * Reads a bounded prefix of a file, and replaces a file by writing a temporary beside it and
 * renaming that over the target. Fd owns one descriptor and closes it when the scope ends, unless
 * Close already did. WriteAll repeats write until every byte is out, and CreateTemporary uses
 * O_EXCL to find a name no other file has. WriteFileAtomically resolves a symbolic link, refuses a
 * directory, copies the old mode, then writes, fsyncs, closes and renames in that order; any
 * failure after the temporary exists unlinks it.
 */
#include "radio/file_io.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qx418 {

namespace {

// Callers pass errno straight away, before a later call such as unlink can overwrite it.
std::string SystemError(int err) {
    return std::strerror(err);
}

// Closes the descriptor when the scope ends.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now, reporting the result (a delayed write error shows here).
    int Close() {
        const int r = ::close(fd_);
        // Marking the descriptor closed stops the destructor from closing it a second time.
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::span<const std::uint8_t> data) {
    std::size_t done = 0;
    while (done < data.size()) {
        // write may accept fewer bytes than asked, so the loop resumes at `done`. EINTR is
        // retried, and any other error returns false with errno left for the caller.
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Creates a new, unique file beside `target` with the usual permissions
// (0666 less the umask) and returns its descriptor, or -1 with errno set.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temp) {
    // The counter is shared by every call and is atomic, so names differ within one process; the
    // pid separates processes. Example: target "a.bin" gives "a.bin.tmp-1234-0", then "-1".
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target;
        temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // EEXIST means the name is taken, so the next counter value is tried. Any other error
        // returns at once. After 100 collisions the result is -1 with errno still EEXIST.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

} // namespace

bool ReadFilePrefix(const std::filesystem::path& path, std::size_t maxBytes,
                    std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        error = SystemError(errno);
        return false;
    }
    // The buffer is sized for the whole prefix, filled by reads, then shrunk to what arrived.
    // maxBytes 0 still opens the file and returns true with `out` empty.
    out.resize(maxBytes);
    std::size_t done = 0;
    while (done < maxBytes) {
        const ssize_t n = ::read(fd.get(), out.data() + done, maxBytes - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = SystemError(errno);
            out.clear();
            return false;
        }
        // A read of 0 is end of file, so a short file stops early and succeeds.
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    out.resize(done);
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                         std::string& error) {
    std::error_code ec;
    std::filesystem::path target = path;
    // When is_symlink fails, ec is set and the path is treated as no link. weakly_canonical
    // resolves the link, so the rename replaces the file it points to and leaves the link in
    // place.
    if (std::filesystem::is_symlink(path, ec)) {
        target = std::filesystem::weakly_canonical(path, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
    }

    struct stat existing {};
    // A failed stat, for example on a missing file, counts as no existing file; the temporary then
    // keeps 0666 less the umask.
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        error = SystemError(EISDIR);
        return false;
    }

    std::filesystem::path temp;
    // The temporary lies beside the target, so the rename stays within one filesystem.
    Fd fd(CreateTemporary(target, temp));
    if (fd.get() < 0) {
        error = SystemError(errno);
        return false;
    }
    // errno is taken as a parameter so the unlink below cannot change the reported reason.
    auto fail = [&](int err) {
        error = SystemError(err);
        ::unlink(temp.c_str());
        return false;
    };
    // `& 07777` keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    if (exists && ::fchmod(fd.get(), existing.st_mode & 07777) != 0) {
        return fail(errno);
    }
    // fsync runs before the rename, so the data is on disk before the name points at it.
    if (!WriteAll(fd.get(), data) || ::fsync(fd.get()) != 0) {
        return fail(errno);
    }
    if (fd.Close() != 0) {
        return fail(errno);
    }
    // rename swaps the target in one step, so a reader opens either the old file or the new one.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        return fail(errno);
    }
    return true;
}

} // namespace qx418
