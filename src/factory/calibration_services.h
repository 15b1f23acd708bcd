#pragma once

#include "link/calibration_exchange.h"

#include <filesystem>
#include <functional>

namespace qx418 {

class CWavetDoc;
class LanguageTable;
class MessageBoxService;
class LinkPort;

// What the test-mode dialogs need of the application: the document whose
// image they edit, the texts, the message boxes, the one serial port, the
// settings file the link reads its port from, the main window's status-bar
// port display, and where the exchanges with the radio run (on the calling
// thread when there is no runner).
struct CalibrationServices {
    CWavetDoc& doc;
    const LanguageTable& language;
    MessageBoxService& messages;
    LinkPort& port;
    std::filesystem::path settingsPath;
    std::function<void(int port)> showPort;
    ExchangeRunner* runner = nullptr;
    // Runs after every calibration block read that succeeded (the program
    // keeps a backup of what was read).
    std::function<void()> afterRead = {};
    // Every change of the image made here is one undo step of the document,
    // named by the language key given.
    std::function<void(const char* stepKey)> recordStep = {};

    void RecordStep(const char* stepKey) const {
        if (recordStep)
            recordStep(stepKey);
    }

    CalibrationExchange Exchange() const {
        return CalibrationExchange(port, settingsPath, messages, language, showPort, runner);
    }
};

// Reads the radio's calibration block into the document's image. On failure
// the exchange has shown its message and the image is unchanged.
bool ReadCalibrationFromRadio(const CalibrationServices& services,
                              CalibrationExchange::PortAfterRead after);

// Sends the image's calibration block to the radio; true once the radio holds
// it (it is read back and compared). An erased block is sent
// only when the user confirms it; false without a word when he does not.
bool WriteCalibrationToRadio(const CalibrationServices& services);

} // namespace qx418
