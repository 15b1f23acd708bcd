#include "sim_memory.h"

#include "link/clone_protocol.h"
#include "platform/file_io.h"
#include "radio/wavet_doc.h"

#include <algorithm>
#include <filesystem>

namespace qx418::sim {

SimMemory::SimMemory(std::string path) : path_(std::move(path)) {
    image_.fill(0xFF);
    std::copy(clone::kModelIdent.begin(), clone::kModelIdent.end(), image_.begin());
}

bool SimMemory::Load(std::string& error) {
    if (path_.empty() || !std::filesystem::exists(path_)) {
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
    return WriteFileAtomically(path_, bytes, &error);
}

} // namespace qx418::sim
