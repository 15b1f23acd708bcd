/*
 * Portable part of the file layer: errno values sorted into cases a user can act on, their English
 * wording, and two whole-file readers, the second checking kind and size first.
 */
#include "platform/file_io.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace qx418 {

namespace fs = std::filesystem;

FileError FileError::FromErrno(int err) {
    switch (err) {
    case ENOENT:
    // ENOTDIR also means the path cannot be found, because a part of it is no folder.
    case ENOTDIR:
        return {FileProblem::Missing, err};
    case EACCES:
    case EPERM:
        return {FileProblem::Denied, err};
    case EISDIR:
        return {FileProblem::Folder, err};
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return {FileProblem::DiskFull, err};
    default:
        return {FileProblem::Other, err};
    }
}

std::string FileError::Describe() const {
    switch (problem) {
    case FileProblem::None:
        return {};
    case FileProblem::Missing:
        return "no such file or folder";
    case FileProblem::Denied:
        return "permission denied";
    case FileProblem::Folder:
        return "it is a folder";
    case FileProblem::NotAFile:
        return "it is a device, pipe or socket, not a file";
    case FileProblem::DanglingLink:
        return "it is a link to a file that does not exist";
    case FileProblem::ReadOnly:
        return "the file is read-only";
    case FileProblem::DiskFull:
        return "the disk is full";
    case FileProblem::Other:
        // Other has no fixed text and takes the system's message for systemError.
        break;
    }
    return std::strerror(systemError);
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // bad marks a read error; reaching the end is not one.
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
    // When the size cannot be taken, ec is set and the check is skipped, so the read goes ahead.
    if (fs::file_size(file, ec) > maxBytes && !ec)
        return fail("larger than " + std::to_string(maxBytes) + " bytes");
    // errno is cleared so that a failure that sets none reports EIO, not an older value.
    errno = 0;
    auto content = ReadWholeFile(file);
    if (!content)
        return fail(std::strerror(errno != 0 ? errno : EIO));
    return content;
}

} // namespace qx418
