#include "radio/program_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qx418 {

namespace {

// Reads at most `maxBytes` from the start of a regular file, whose whole
// length goes to `fileSize`. Anything else (a folder, a pipe, a device) is
// refused without waiting on it.
FileError ReadFilePrefix(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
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

} // namespace

ProgramFile::Header ProgramFile::NewHeader() {
    Header header{};
    std::copy(kSignature.begin(), kSignature.end(), header.begin());
    return header;
}

ProgramFile::Loaded ProgramFile::FromBytes(std::string_view data) {
    Loaded loaded;
    loaded.length = data.size();
    if (data.size() < kSignatureCheckLength ||
        data.substr(0, kSignatureCheckLength) != kSignature.substr(0, kSignatureCheckLength)) {
        loaded.fit = Fit::Foreign;
        return loaded;
    }
    loaded.fit = data.size() == kSize  ? Fit::Complete
                 : data.size() < kSize ? Fit::Short
                                       : Fit::Long;
    data = data.substr(0, kSize);
    const std::string_view header = data.substr(0, kHeaderSize);
    std::copy(header.begin(), header.end(), loaded.file.header.begin());
    if (data.size() > kHeaderSize) {
        MemoryImage::Bytes bytes;
        bytes.fill(0xFF);
        const std::string_view image = data.substr(kHeaderSize);
        std::copy(image.begin(), image.end(), bytes.begin());
        loaded.file.image.CopyIn(bytes);
    }
    return loaded;
}

ProgramFile::Loaded ProgramFile::Load(const std::filesystem::path& path) {
    std::string data;
    std::uintmax_t fileSize = 0;
    if (FileError error = ReadFilePrefix(path, kSize + 1, data, fileSize)) {
        Loaded failed;
        failed.error = error;
        return failed;
    }
    Loaded loaded = FromBytes(data);
    // Only one byte past the image is read; the file may also have grown
    // since its size was taken.
    if (loaded.fit == Fit::Long)
        loaded.length = std::max<std::uintmax_t>(fileSize, kSize + 1);
    return loaded;
}

std::string ProgramFile::Bytes() const {
    std::string data(header.begin(), header.end());
    data.append(image.Raw().begin(), image.Raw().end());
    return data;
}

FileError ProgramFile::Save(const std::filesystem::path& path) const {
    return WriteFileAtomically(path, Bytes());
}

} // namespace qx418
