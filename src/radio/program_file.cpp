/*
 * Converts between the bytes of a program data file and a ProgramFile: FromBytes checks the
 * signature and the length, Load reads from disk just enough for FromBytes, and Bytes and Save
 * give back the header followed by the image.
 */
#include "radio/program_file.h"

#include <algorithm>
#include <vector>

namespace qx418 {

ProgramFile::Header ProgramFile::NewHeader() {
    Header header{};
    // Header{} is all zeros, so the signature's bytes are followed by zeros up to the end of the
    // header.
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
    // Example: 500 matching bytes give Short, a 48-byte header and 452 image bytes, with the last
    // 572 image bytes staying 0xFF; 40 bytes give a header whose bytes from 40 on stay zero, as in
    // a new file, and an image left all 0xFF.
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
    // Asking for kSize + 1 bytes is enough to tell a long file from a complete one; on failure fit
    // stays Unreadable.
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
