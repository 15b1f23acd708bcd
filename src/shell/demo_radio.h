#pragma once

#include "radio/memory_image.h"

#include <QString>
#include <filesystem>
#include <memory>

class QProcess;
class QTemporaryDir;

namespace qx418 {

// A simulated radio for trying the program without a cable: qx418-sim on a
// pseudo-terminal that stands as COM1 (QX418_PORT_DIR points at a private
// folder holding the link "com1"), with a memory of a few programmed
// channels. The simulator ends with this object, and with the program should
// the program end abruptly.
class DemoRadio {
public:
    DemoRadio();
    ~DemoRadio();
    DemoRadio(const DemoRadio&) = delete;
    DemoRadio& operator=(const DemoRadio&) = delete;

    // Starts qx418-sim from `toolDir`, its memory made for the band of
    // range 2 of `settingsPath`. False with the reason in `error`.
    bool Start(const QString& toolDir, const std::filesystem::path& settingsPath, QString* error);
    void Stop();

    // The folder QX418_PORT_DIR points at while the radio runs.
    QString PortDir() const;

    // The sample memory: five channels across the band, with a CTCSS tone,
    // a DCS code, a split pair, a low-power and a narrow channel.
    static MemoryImage SampleImage(const std::filesystem::path& settingsPath);

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QProcess> sim_;
};

} // namespace qx418
