#pragma once

#include "radio/memory_image.h"

#include <QString>
#include <filesystem>
#include <memory>

class QProcess;
class QTemporaryDir;

namespace qx418 {

class DemoRadioPort;

// A simulated radio for trying the program without a cable, with a memory of
// a few programmed channels, in one of two kinds:
// - Simulator: qx418-sim on a pseudo-terminal that stands as COM1
//   (QX418_PORT_DIR points at a private folder holding the link "com1"). The
//   simulator ends with this object, and with the program should the program
//   end abruptly.
// - InProcess: the same radio inside the program behind the link's port
//   (Port()), standing as COM1, for systems without pseudo-terminals.
//
// The program then works on a scratch copy of the user's program directory
// (setting.ini and the language files) whose port is COM1, so that the demo
// radio answers whatever port the user configured, and nothing the demo
// changes (the port, the language) reaches the user's files.
class DemoRadio {
public:
    enum class Kind { Simulator, InProcess };

    DemoRadio();
    ~DemoRadio();
    DemoRadio(const DemoRadio&) = delete;
    DemoRadio& operator=(const DemoRadio&) = delete;

    // The kind this system uses: the simulator where there are
    // pseudo-terminals, unless `choice` (QX418_DEMO_RADIO) says "internal";
    // "simulator" asks for the simulator.
    static Kind ChooseKind(const QString& choice);

    // Copies the program directory `programDir` into a scratch folder and
    // starts the radio, its memory made for the band of range 2 of the
    // copied setting.ini: qx418-sim from `toolDir`, or the radio inside the
    // program. False with the reason in `error`.
    bool Start(const QString& toolDir, const std::filesystem::path& programDir, QString* error,
               Kind kind = Kind::Simulator);
    void Stop();

    // The in-process radio's port; nullptr for the simulator (the program
    // then uses its cable port, which finds the simulator as COM1).
    DemoRadioPort* Port() const;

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
    std::unique_ptr<DemoRadioPort> port_;
};

} // namespace qx418
