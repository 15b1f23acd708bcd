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
//
// The program then works on a scratch copy of the user's program directory
// (setting.ini and the language files) whose port is COM1, so that the demo
// radio answers whatever port the user configured, and nothing the demo
// changes (the port, the language) reaches the user's files.
class DemoRadio {
public:
    DemoRadio();
    ~DemoRadio();
    DemoRadio(const DemoRadio&) = delete;
    DemoRadio& operator=(const DemoRadio&) = delete;

    // Copies the program directory `programDir` into a scratch folder and
    // starts qx418-sim from `toolDir`, its memory made for the band of range
    // 2 of the copied setting.ini. False with the reason in `error`.
    bool Start(const QString& toolDir, const std::filesystem::path& programDir, QString* error);
    void Stop();

    // The folder QX418_PORT_DIR points at while the radio runs.
    QString PortDir() const;
    // The scratch program directory the program uses while the radio runs.
    std::filesystem::path ProgramDir() const;

    // The sample memory: five channels across the band, with a CTCSS tone,
    // a DCS code, a split pair, a low-power and a narrow channel.
    static MemoryImage SampleImage(const std::filesystem::path& settingsPath);

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QProcess> sim_;
};

} // namespace qx418
