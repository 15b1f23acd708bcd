#include "sim_memory.h"

#include "link/clone_protocol.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace qx418::sim {

namespace {

constexpr std::size_t kHeaderSize = 48;
// Program data files are recognised by this much of their signature.
constexpr std::string_view kSignature = "QX418 Radio Program data";

} // namespace

SimMemory::SimMemory(std::string path) : path_(std::move(path)) {
    image_.fill(0xFF);
    std::copy(clone::kModelIdent.begin(), clone::kModelIdent.end(), image_.begin());
}

bool SimMemory::Load(std::string& error) {
    if (path_.empty() || !std::filesystem::exists(path_)) {
        return true;
    }
    std::ifstream in(path_, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) {
        error = "cannot read " + path_;
        return false;
    }
    const bool programFile = bytes.size() == kHeaderSize + image_.size() &&
                             std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) == 0;
    if (programFile) {
        header_.assign(bytes.begin(), bytes.begin() + kHeaderSize);
        std::copy(bytes.begin() + kHeaderSize, bytes.end(), image_.begin());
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
    // Written beside the target and renamed over it, so a reader never sees
    // half a radio.
    const std::string temp = path_ + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(header_.data()),
                  static_cast<std::streamsize>(header_.size()));
        out.write(reinterpret_cast<const char*>(image_.data()),
                  static_cast<std::streamsize>(image_.size()));
        if (!out.flush()) {
            error = "cannot write " + temp;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path_, ec);
    if (ec) {
        error = "cannot replace " + path_ + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace qx418::sim
