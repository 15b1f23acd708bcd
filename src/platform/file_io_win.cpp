#include "platform/file_io.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <windows.h>

namespace qx418 {

namespace fs = std::filesystem;

namespace {

// The C library's error number for a system error code, so that every
// FileError carries an errno value as it does on POSIX systems.
int ErrnoOf(DWORD code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    default:
        return EIO;
    }
}

FileError LastError() {
    return FileError::FromErrno(ErrnoOf(::GetLastError()));
}

bool Fail(std::string* error, const fs::path& file, int err) {
    if (error != nullptr)
        *error = "cannot write " + file.string() + ": " + std::strerror(err);
    return false;
}

// Closes a handle when it goes out of scope.
struct Handle {
    HANDLE h;
    explicit Handle(HANDLE handle) : h(handle) {}
    ~Handle() {
        if (h != INVALID_HANDLE_VALUE)
            ::CloseHandle(h);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return h != INVALID_HANDLE_VALUE; }
};

// Opens what stands at a name without the right to read or write it, links
// followed, folders included: enough to ask what it is.
HANDLE OpenForQuery(const fs::path& file) {
    return ::CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The file a name leads to, links followed ("\\?\C:\..." form).
fs::path FinalPath(HANDLE handle, const fs::path& fallback) {
    wchar_t path[MAX_PATH * 4];
    const DWORD n = ::GetFinalPathNameByHandleW(handle, path, MAX_PATH * 4, FILE_NAME_NORMALIZED);
    return n > 0 && n < MAX_PATH * 4 ? fs::path(path) : fallback;
}

// The file a save really writes: the name itself, or where its link leads.
// Only a regular file that may be written or a free name is accepted;
// `attributes` gets the replaced file's attributes, INVALID_FILE_ATTRIBUTES
// for a free name. A device (NUL, COM1, a pipe) is never a target.
FileError ResolveTarget(const fs::path& file, fs::path& target, DWORD& attributes) {
    target = file;
    attributes = INVALID_FILE_ATTRIBUTES;
    Handle handle(OpenForQuery(file));
    if (!handle.valid()) {
        const DWORD err = ::GetLastError();
        if (err != ERROR_FILE_NOT_FOUND)
            return FileError::FromErrno(ErrnoOf(err));
        // A link whose file is gone is still there as a name.
        if (::GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES)
            return {FileProblem::DanglingLink, 0};
        const fs::path parent = file.parent_path();
        const DWORD folder = ::GetFileAttributesW(parent.empty() ? L"." : parent.c_str());
        if (folder == INVALID_FILE_ATTRIBUTES)
            return LastError();
        return (folder & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileError{}
                                                        : FileError{FileProblem::Missing, ENOTDIR};
    }
    if (::GetFileType(handle.h) != FILE_TYPE_DISK)
        return {FileProblem::NotAFile, 0};
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle.h, &info))
        return LastError();
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return {FileProblem::Folder, EISDIR};
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0)
        return {FileProblem::ReadOnly, EACCES};
    const DWORD own = ::GetFileAttributesW(file.c_str());
    if (own != INVALID_FILE_ATTRIBUTES && (own & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        target = FinalPath(handle.h, file);
    attributes = info.dwFileAttributes;
    return {};
}

// A fresh temporary file beside the target, created for writing only by us.
HANDLE OpenTemporary(const fs::path& target, fs::path& tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = target.parent_path() / (".qx418-" + std::to_string(::GetCurrentProcessId()) +
                                           "-" + std::to_string(counter++) + ".tmp");
        HANDLE handle = ::CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS)
            return handle;
    }
    return INVALID_HANDLE_VALUE;
}

// Writes `data` to a fresh temporary file beside `target` and flushes it to
// the disk. On failure nothing is left behind and `err` holds the reason.
bool WriteTemporary(const fs::path& target, std::string_view data, fs::path& tempPath, int& err) {
    HANDLE handle = OpenTemporary(target, tempPath);
    if (handle == INVALID_HANDLE_VALUE) {
        err = ErrnoOf(::GetLastError());
        return false;
    }
    bool ok = true;
    while (ok && !data.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 20));
        DWORD written = 0;
        ok = ::WriteFile(handle, data.data(), chunk, &written, nullptr) && written > 0;
        data.remove_prefix(written);
    }
    ok = ok && ::FlushFileBuffers(handle);
    err = ok ? 0 : ErrnoOf(::GetLastError());
    ::CloseHandle(handle);
    if (!ok)
        ::DeleteFileW(tempPath.c_str());
    return ok;
}

std::int64_t Ticks(LARGE_INTEGER time) {
    // 100 ns since 1601.
    return static_cast<std::int64_t>(time.QuadPart) * 100;
}

} // namespace

FileError ReadFilePrefix(const fs::path& path, std::size_t maxBytes, std::string& out,
                         std::uintmax_t& fileSize) {
    Handle handle(::CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle.valid())
        return LastError();
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(handle.h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle.h, &info))
        return {FileProblem::NotAFile, 0};
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return {FileProblem::Folder, EISDIR};
    fileSize = (static_cast<std::uintmax_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    out.resize(maxBytes);
    std::size_t done = 0;
    while (done < maxBytes) {
        DWORD n = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(maxBytes - done, 1u << 20));
        if (!::ReadFile(handle.h, out.data() + done, want, &n, nullptr))
            return LastError();
        if (n == 0)
            break;
        done += n;
    }
    out.resize(done);
    return {};
}

std::optional<FileStamp> StampOf(const fs::path& file) {
    Handle handle(OpenForQuery(file));
    if (!handle.valid())
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_BASIC_INFO times{};
    if (!::GetFileInformationByHandle(handle.h, &info) ||
        !::GetFileInformationByHandleEx(handle.h, FileBasicInfo, &times, sizeof times))
        return std::nullopt;
    return FileStamp{
        info.dwVolumeSerialNumber,
        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
        static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) |
                                  info.nFileSizeLow),
        Ticks(times.LastWriteTime), Ticks(times.ChangeTime)};
}

FileError CheckSaveTarget(const fs::path& file) {
    fs::path target;
    DWORD attributes = 0;
    if (FileError error = ResolveTarget(file, target, attributes))
        return error;
    // The new content goes to a temporary file beside the target first, so
    // the folder must take a new file even when the target itself exists.
    fs::path tempPath;
    HANDLE probe = OpenTemporary(target, tempPath);
    if (probe == INVALID_HANDLE_VALUE)
        return LastError();
    ::CloseHandle(probe);
    ::DeleteFileW(tempPath.c_str());
    return {};
}

FileError WriteFileAtomically(const fs::path& file, std::string_view data) {
    fs::path target;
    DWORD attributes = 0;
    if (FileError error = ResolveTarget(file, target, attributes))
        return error;
    fs::path tempPath;
    int err = 0;
    if (!WriteTemporary(target, data, tempPath, err))
        return FileError::FromErrno(err);
    // A replaced file keeps its attributes (hidden, archive, ...).
    if (attributes != INVALID_FILE_ATTRIBUTES)
        ::SetFileAttributesW(tempPath.c_str(),
                             attributes &
                                 (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED));
    // The rename itself reaches the disk before the call returns.
    if (!::MoveFileExW(tempPath.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        err = ErrnoOf(::GetLastError());
        ::DeleteFileW(tempPath.c_str());
        return FileError::FromErrno(err);
    }
    return {};
}

bool WriteNewFileAtomically(const fs::path& file, std::string_view data, std::string* error) {
    fs::path tempPath;
    int err = 0;
    if (!WriteTemporary(file, data, tempPath, err))
        return Fail(error, file, err);
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is
    // taken, so a file that appeared meanwhile is never replaced.
    if (::MoveFileExW(tempPath.c_str(), file.c_str(), MOVEFILE_WRITE_THROUGH))
        return true;
    err = ErrnoOf(::GetLastError());
    ::DeleteFileW(tempPath.c_str());
    return Fail(error, file, err);
}

} // namespace qx418
