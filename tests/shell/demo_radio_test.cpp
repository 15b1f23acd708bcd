#include "link/link_session.h"
#include "link/port_access.h"
#include "link/progress_dialog.h"
#include "link/serial_port.h"
#include "platform/profile.h"
#include "radio/codecs.h"
#include "radio/tone_tables.h"
#include "radio/wavet_doc.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/dialog_builder.h"
#include "shell/demo_radio.h"
#include "shell/demo_radio_port.h"
#include "shell/main_frame.h"
#include "shell_fixture.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace qx418 {

using test::ShellFixture;
using test::TempDir;

class DemoRadioTest : public QObject {
    Q_OBJECT

private slots:
    void SampleImageHoldsProgrammedChannelsOfItsBand() {
        ShellFixture f;
        const MemoryImage image = DemoRadio::SampleImage(f.dir / "setting.ini");
        QCOMPARE(image.ModelIdent().substr(0, 5), std::string("QX418"));
        // Band of range 2 (400-480 MHz): channels 1..5 inside it, the rest empty.
        for (int channel = 1; channel <= MemoryImage::kChannelCount; ++channel) {
            const auto rx = image.GetFrequencyBytes(channel, Side::Rx);
            const bool empty = rx == FrequencyBytes{0xFF, 0xFF, 0xFF, 0xFF};
            QCOMPARE(empty, channel > 5);
        }
        const BandCode band{0x00, 0x40, 0x00, 0x48};
        QVERIFY(image.GetBandCode() == band);
        // Channel 2 uses the 88.5 Hz tone both ways, channel 3 sends D023N.
        const auto tone = [&image](int channel, Side side) {
            return ToneText(ToneToIndex(image, channel, side), "OFF");
        };
        QCOMPARE(tone(2, Side::Rx), std::string("88.5"));
        QCOMPARE(tone(2, Side::Tx), std::string("88.5"));
        QCOMPARE(tone(3, Side::Tx), std::string("D023N"));
        QCOMPARE(tone(3, Side::Rx), std::string("OFF"));
        // A calibrated radio: writing the demo memory back needs no question.
        QVERIFY(!image.CalibrationErased());
    }

    // Presses OK in the progress dialog that `command` opens.
    static void RunWithOk(ShellFixture& f, int command) {
        bool pressed = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<ProgressDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            FindControl<QPushButton>(dialog, IDOK)->click();
            pressed = true;
        });
        f.app->MainFrame()->ExecuteCommand(command);
        QVERIFY(pressed);
    }

    // Without pseudo-terminals the radio runs inside the program, behind the
    // link's port, as COM1: the port probe finds it there and nowhere else,
    // the read command brings its memory, and a write (read back and
    // verified) puts the document into it. No simulator, no port folder.
    void InProcessRadioIsReadAndWrittenAsCom1() {
        ShellFixture f;
        DemoRadio radio;
        QString error;
        WriteProfileString("setup", "com", "3", f.dir / "setting.ini");
        QVERIFY2(radio.Start(QStringLiteral(QX418_BIN_DIR), f.dir.path(), &error,
                             DemoRadio::Kind::InProcess),
                 qPrintable(error));
        QVERIFY(radio.Port() != nullptr);
        QVERIFY(qEnvironmentVariableIsEmpty("QX418_PORT_DIR"));
        QCOMPARE(ProbePort(*radio.Port(), 1).error, PortOpenError::None);
        QCOMPARE(ProbePort(*radio.Port(), 2).error, PortOpenError::Missing);
        f.programDir = radio.ProgramDir();
        f.port = radio.Port();
        f.Start();
        QVERIFY(f.started);
        QCOMPARE(&f.app->Port(), radio.Port());

        RunWithOk(f, ID_READ_DATA);
        QVERIFY(f.messages.shown().empty());
        QVERIFY(f.app->Document().Image() == DemoRadio::SampleImage(f.dir / "setting.ini"));
        QCOMPARE(f.app->MainFrame()->PortPaneText(), QStringLiteral("COM1"));

        f.app->Document().Image().SetBlock(
            5, MemoryImage::Block{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
        RunWithOk(f, ID_WRITE_DATA);
        QVERIFY(f.messages.shown().empty());
        QVERIFY(f.app->Document().Image().Raw() == radio.Port()->RadioMemory());
        QVERIFY(!radio.Port()->IsOpen());
        // The program lets go of the port before the radio goes.
        f.app.reset();
    }

    // The demo radio answers like a radio on COM1: the read command of the
    // main window brings its memory into the document.
    void ReadCommandTakesTheDemoRadiosMemory() {
        ShellFixture f;
        DemoRadio radio;
        QString error;
        // The user's program talks to a radio on COM3; the demo radio
        // answers all the same, and the user's settings stay as they were.
        WriteProfileString("setup", "com", "3", f.dir / "setting.ini");
        const std::string settings = TempDir::Read(f.dir / "setting.ini");
        QVERIFY2(radio.Start(QStringLiteral(QX418_BIN_DIR), f.dir.path(), &error),
                 qPrintable(error));
        QCOMPARE(qEnvironmentVariable("QX418_PORT_DIR"), radio.PortDir());
        f.programDir = radio.ProgramDir();
        f.Start();
        QVERIFY(f.started);
        const MemoryImage expected = DemoRadio::SampleImage(f.dir / "setting.ini");
        QVERIFY(!(f.app->Document().Image() == expected));

        RunWithOk(f, ID_READ_DATA);
        QVERIFY(f.messages.shown().empty());
        QVERIFY(f.app->Document().Image() == expected);
        QVERIFY(!f.app->Port().IsOpen());
        QCOMPARE(f.app->MainFrame()->PortPaneText(), QStringLiteral("COM1"));
        QCOMPARE(TempDir::Read(f.dir / "setting.ini"), settings);

        const std::filesystem::path scratch = radio.ProgramDir();
        f.app.reset();
        radio.Stop();
        QVERIFY(qEnvironmentVariableIsEmpty("QX418_PORT_DIR"));
        QVERIFY(!std::filesystem::exists(scratch));
        QCOMPARE(TempDir::Read(f.dir / "setting.ini"), settings);
    }
};

} // namespace qx418

QTEST_MAIN(qx418::DemoRadioTest)
#include "demo_radio_test.moc"
