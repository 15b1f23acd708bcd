#include "sim_memory.h"

#include "platform/file_io.h"
#include "radio/wavet_doc.h"

#include <algorithm>
#include <filesystem>

namespace qx418::sim {

SimMemory::SimMemory(std::string path) : path_(std::move(path)) {
    image_.fill(0xFF);
    std::copy(protocol::kModelName.begin(), protocol::kModelName.end(), image_.begin());
}

bool SimMemory::Load(std::string& error) {
    if (path_.empty()) {
        return true;
    }
    // The memory is written back after every write from the program: a
    // name that cannot take it is refused now, not after the first write.
    if (const FileError problem = CheckSaveTarget(path_)) {
        error = "cannot use " + path_ + " as the radio's memory: " + problem.Describe();
        return false;
    }
    if (!std::filesystem::exists(path_)) {
        // A new .pgm name becomes a program data file the desktop program
        // opens; any other new name holds the bare image.
        if (std::filesystem::path(path_).extension() == ".pgm") {
            header_.assign(CWavetDoc::kHeaderSize, 0);
            std::copy(CWavetDoc::kSignature.begin(), CWavetDoc::kSignature.end(), header_.begin());
        }
        return true;
    }
    std::optional<std::string> content = ReadWholeFile(path_);
    if (!content) {
        error = "cannot read " + path_;
        return false;
    }
    const std::vector<std::uint8_t> bytes(content->begin(), content->end());
    const auto& signature = CWavetDoc::kSignature;
    const bool programFile =
        bytes.size() == CWavetDoc::kFileSize &&
        std::equal(signature.begin(), signature.begin() + CWavetDoc::kSignatureCheckLength,
                   bytes.begin());
    if (programFile) {
        header_.assign(bytes.begin(), bytes.begin() + CWavetDoc::kHeaderSize);
        std::copy(bytes.begin() + CWavetDoc::kHeaderSize, bytes.end(), image_.begin());
        return true;
    }
    if (bytes.size() == image_.size()) {
        std::copy(bytes.begin(), bytes.end(), image_.begin());
        return true;
    }
    error = path_ + " is neither a 1024-byte image nor a program data file";
    return false;
}

bool SimMemory::Save(const RadioSim::Image& image, std::string& error) {
    image_ = image;
    if (path_.empty()) {
        return true;
    }
    std::string bytes(header_.begin(), header_.end());
    bytes.append(image_.begin(), image_.end());
    if (const FileError problem = WriteFileAtomically(path_, bytes)) {
        error = "cannot write " + path_ + ": " + problem.Describe();
        return false;
    }
    return true;
}

} // namespace qx418::sim
