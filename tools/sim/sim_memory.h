#pragma once

#include "radio/program_file.h"
#include "radio_sim.h"

#include <optional>
#include <string>

namespace qx418::sim {

// The simulated radio's memory kept in a file: either the bare 1024-byte image
// or a program data file (48-byte header, then the image). The file keeps its
// form when it is written back.
class SimMemory {
public:
    explicit SimMemory(std::string path);

    // Reads the file. A missing file (or no file given) is an erased radio:
    // every byte 0xFF but the model identifier; a new name ending in ".pgm"
    // is then written as a program data file. False with the reason on a
    // file that is neither form, or a name that cannot be written back (a
    // device, FIFO, folder or dangling link).
    bool Load(std::string& error);
    // Writes the image back (nothing when no file was given).
    bool Save(const RadioSim::Image& image, std::string& error);

    const RadioSim::Image& image() const { return image_; }

private:
    std::string path_;
    std::optional<ProgramFile::Header> header_; // none for a bare image file
    RadioSim::Image image_{};
};

} // namespace qx418::sim
