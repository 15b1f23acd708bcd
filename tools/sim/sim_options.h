#pragma once

#include "radio_sim.h"

#include <optional>
#include <string>
#include <vector>

namespace qx418::sim {

// The command line of qx418-sim.
struct SimOptions {
    std::string imageFile;             // memory, read at start and rewritten after every write
    std::vector<std::string> links;    // symbolic links made to the radio's port
    std::string logFile;               // received frames, one hex line each
    bool pace = false;                 // bytes take their 9600-baud time on the wire
    int answerDelayMs = 0;             // the radio's think time before each answer
    std::optional<std::uint32_t> seed; // fixes the sequence of identification keys
    bool stream = false;               // talks by itself without pause, answers nothing
    std::optional<int> parent;         // the process whose end ends the simulator too
    Faults faults;
};

// Parses argv; on a bad or missing argument returns nothing and puts the
// reason into `error`.
std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const kSimUsage;

} // namespace qx418::sim
