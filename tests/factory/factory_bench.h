#pragma once

#include "factory/calibration_services.h"
#include "link/link_fixture.h"
#include "link/serial_port.h"
#include "radio/wavet_doc.h"
#include "support/scripted_message_box.h"
#include "text/language_table.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qx418::test {

using Frame = std::vector<std::uint8_t>;

// Everything a test-mode dialog needs, in a folder of its own: setting.ini
// (three bands: 136-174, 400-470 and 136-470 MHz; port search off), the
// shipped texts of one language, a document, the serial port and a simulated
// radio on COM1 that logs every frame it receives.
class FactoryBench {
public:
    explicit FactoryBench(const std::string& languageName = "english");

    // Starts the radio with this memory (1024 bytes) and extra simulator
    // options (faults).
    void StartRadio(const std::vector<std::uint8_t>& memory,
                    const std::vector<std::string>& options = {});

    CalibrationServices Services();

    // The frames the radio has received so far.
    std::vector<Frame> Frames() const;
    // Only the adjust frames (0x4B), in order, once there are at least
    // `count` of them or 5 s have passed: a frame whose answer the program
    // stopped waiting for may reach the log a moment later.
    std::vector<Frame> AdjustFrames(std::size_t count = 0) const;
    // The radio's memory as it stands in its image file.
    std::vector<std::uint8_t> RadioMemory() const;

    void SetSetting(const std::string& key, const std::string& value);

    LinkFixture link;
    std::filesystem::path settings;
    LanguageTable language;
    ScriptedMessageBox messages;
    CWavetDoc doc;
    // The test-mode entry the application keeps for the run.
    std::string testModeEntry;
    // The steps the dialogs recorded in the document's history (their
    // language keys), as the application records them.
    std::vector<std::string> steps;
    SerialPort port;
    std::vector<int> shownPorts;
};

// A radio memory whose calibration block (0x3E0..0x3EF) holds `block`.
std::vector<std::uint8_t> MemoryWithCalibration(const std::vector<std::uint8_t>& block);

// Hex text of a frame, for readable failure messages.
std::string Hex(const Frame& frame);

} // namespace qx418::test
