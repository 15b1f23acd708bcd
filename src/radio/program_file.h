#pragma once

#include "platform/file_io.h"
#include "radio/memory_image.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace qx418 {

// A program data file (.pgm): 48 header bytes starting with the signature
// "QX418 Radio Program data v1.06", then the 1024 image bytes unchanged;
// 1072 bytes in all, with no length field or checksum. Only the first 24
// signature characters are checked, so files of other version suffixes load
// the same way; the header is kept as read, so a file loaded and saved again
// is the same byte for byte.
struct ProgramFile {
    static constexpr std::size_t kHeaderSize = 48;
    static constexpr std::size_t kSize = kHeaderSize + MemoryImage::kSize;
    static constexpr std::string_view kSignature = "QX418 Radio Program data v1.06";
    static constexpr std::size_t kSignatureCheckLength = 24;

    using Header = std::array<std::uint8_t, kHeaderSize>;

    // How a load ended.
    enum class Fit {
        Complete,   // exactly a program data file
        Short,      // cut off: what is missing is as in a new file (0xFF in the image)
        Long,       // bytes past the image, which belong to no field, were ignored
        Foreign,    // not a program data file: nothing was taken from it
        Unreadable, // the file could not be read; `error` says why
    };
    struct Loaded;

    // A new file: the signature followed by zeros, every image byte 0xFF.
    ProgramFile() = default;
    // `image` under the header of a new file: what a read from the radio
    // stores before anything has touched it.
    explicit ProgramFile(const MemoryImage& image) : image(image) {}
    explicit ProgramFile(const MemoryImage::Bytes& bytes) { image.CopyIn(bytes); }
    ProgramFile(const Header& header, const MemoryImage& image) : header(header), image(image) {}

    static Header NewHeader();

    // The file that `data` holds; `length` of the result is data's size.
    static Loaded FromBytes(std::string_view data);
    // Reads a program data file. Only a regular file is read, and no more of
    // it than a program data file holds, so a device or a huge file picked
    // by mistake cannot stall the program.
    static Loaded Load(const std::filesystem::path& path);

    std::string Bytes() const;
    // Writes the file whole or not at all (WriteFileAtomically).
    FileError Save(const std::filesystem::path& path) const;

    bool operator==(const ProgramFile&) const = default;

    Header header = NewHeader();
    MemoryImage image;
};

struct ProgramFile::Loaded {
    Fit fit = Fit::Unreadable;
    ProgramFile file;
    // The bytes the file holds (for a long file at least one more than a
    // program data file).
    std::uintmax_t length = 0;
    FileError error;

    // Complete, short or long: `file` holds what was read.
    bool Taken() const { return fit != Fit::Foreign && fit != Fit::Unreadable; }
};

} // namespace qx418
