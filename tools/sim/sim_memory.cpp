#include "sim_memory.h"

#include "platform/file_io.h"
#include "radio/program_file.h"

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
            header_ = ProgramFile::NewHeader();
        }
        return true;
    }
    std::optional<std::string> content = ReadWholeFile(path_);
    if (!content) {
        error = "cannot read " + path_;
        return false;
    }
    // A radio's memory is whole: a program data file cut short or carrying
    // more is no memory to start from.
    const ProgramFile::Loaded loaded = ProgramFile::FromBytes(*content);
    if (loaded.fit == ProgramFile::Fit::Complete) {
        header_ = loaded.file.header;
        image_ = loaded.file.image.Raw();
        return true;
    }
    if (content->size() == image_.size()) {
        std::copy(content->begin(), content->end(), image_.begin());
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
    FileError problem;
    if (header_) {
        ProgramFile file(image_);
        file.header = *header_;
        problem = file.Save(path_);
    } else {
        problem = WriteFileAtomically(path_, std::string(image_.begin(), image_.end()));
    }
    if (problem) {
        error = "cannot write " + path_ + ": " + problem.Describe();
        return false;
    }
    return true;
}

} // namespace qx418::sim
