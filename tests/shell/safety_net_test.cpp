// The safety net of the main window against radios simulated by qx418-sim:
// comparing with the radio, verify after writing, backups of every read.

#include "link/link_fixture.h"
#include "link/progress_dialog.h"
#include "link/serial_port.h"
#include "platform/profile.h"
#include "radio/codecs.h"
#include "radio/wavet_doc.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/dialog_builder.h"
#include "shell/compare_dialog.h"
#include "shell/main_frame.h"
#include "shell_fixture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace qx418 {

namespace fs = std::filesystem;
using test::ShellFixture;

// Each slot builds its own ShellFixture, and a LinkFixture with a simulated radio on port 1 when
// it needs one; it unsets XDG_DATA_HOME at its end, because Start sets it again for the next slot.
class SafetyNetTest : public QObject {
    Q_OBJECT

    // The modal dialogs a command opens, answered as a user would: OK in the
    // progress dialog, then (for a comparison) the list read and closed.
    struct Answers {
        // Set once OK has been clicked, so later ticks that still find the same progress dialog
        // don't click it again.
        bool pressed = false;
        // Kept true once any tick has seen the dialog verifying, even if verification ends before
        // the command returns.
        bool verifying = false;
        QString progressText;
        QString compareTitle;
        QStringList compareLines;
    };

    // ExecuteCommand blocks in the modal dialogs' own event loops, and those loops keep delivering
    // this 10 ms timer's ticks; that is how the dialogs get answered. The timer is local, so it
    // stops when the command returns.
    static void RunCommand(ShellFixture& f, int command, Answers& answers) {
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            // With no modal widget both casts fail and the tick does nothing.
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* progress = qobject_cast<ProgressDialog*>(modal)) {
                if (!answers.pressed) {
                    FindControl<QPushButton>(progress, IDOK)->click();
                    answers.pressed = true;
                }
                answers.verifying = answers.verifying || progress->Verifying();
                if (progress->Verifying())
                    answers.progressText = FindControl<QLabel>(progress, IDC_PROGRESS_TEXT)->text();
            } else if (auto* compare = qobject_cast<CompareDialog*>(modal)) {
                // Title and lines are read before accept closes the dialog, which lets
                // ExecuteCommand return.
                answers.compareTitle = compare->windowTitle();
                answers.compareLines = compare->ListedLines();
                compare->accept();
            }
        });
        poll.start();
        f.app->MainFrame()->ExecuteCommand(command);
    }

    // The shell with the shipped English texts and backups in its own folder.
    static void Start(ShellFixture& f) {
        // The asserts compare English texts; overwrite_existing lets the copy replace one already
        // in the folder.
        fs::copy_file(fs::path(QX418_DIST_DIR) / "english.lang", f.dir / "english.lang",
                      fs::copy_options::overwrite_existing);
        // Set before f.Start; Backups() expects the backups under this data folder, in
        // qx418/backups.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((f.dir / "data").string()));
        f.Start();
        QVERIFY(f.started);
    }

    static fs::path Backups(const ShellFixture& f) { return f.dir / "data" / "qx418" / "backups"; }

    // The error_code overload turns a missing backups folder into an empty list instead of an
    // exception. Directory order is unspecified, so callers check for a single file.
    static std::vector<fs::path> BackupFiles(const ShellFixture& f) {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(Backups(f), ec))
            files.push_back(entry.path());
        return files;
    }

    // The array is value-initialised, so bytes past the end of a shorter image stay zero.
    static MemoryImage::Bytes Bytes(const std::vector<std::uint8_t>& image) {
        MemoryImage::Bytes bytes{};
        std::copy(image.begin(), image.end(), bytes.begin());
        return bytes;
    }

private slots:
    void CompareWithRadioListsTheDifferencesAndLeavesTheDocument() {
        test::LinkFixture link;
        ShellFixture f;
        Start(f);
        CWavetDoc& doc = f.app->Document();
        // The radio holds the document with channel 2 on 431 MHz.
        MemoryImage radio = doc.Image();
        // Only channel 2's RX frequency and the squelch level differ. The document is set to 430
        // afterwards, so each listed line reads document -> radio.
        TextToFrequency("431", radio, 2, Side::Rx);
        radio.SetSquelchLevel(7);
        link.StartRadio(1, {radio.Raw().begin(), radio.Raw().end()});
        TextToFrequency("430", doc.Image(), 2, Side::Rx);
        // Marked saved so the IsModified check shows that comparing doesn't dirty the document.
        doc.MarkSaved();
        const MemoryImage before = doc.Image();

        Answers answers;
        RunCommand(f, ID_COMPARE_RADIO, answers);
        QVERIFY(answers.pressed);
        QCOMPARE(answers.compareTitle, QStringLiteral("Compare With Radio"));
        QCOMPARE(answers.compareLines, (QStringList{"Channel 2 RX Freq: 430.00000 -> 431.00000",
                                                    "Squelch Level: 3 -> 7"}));
        QVERIFY(doc.Image() == before);
        QVERIFY(!doc.IsModified());
        QVERIFY(f.messages.shown().empty());
        // What was read is kept like every read.
        const auto backups = BackupFiles(f);
        QCOMPARE(backups.size(), std::size_t{1});
        // A backup is a header of kHeaderSize bytes followed by the raw image, so substr drops the
        // header before the comparison.
        QCOMPARE(test::TempDir::Read(backups[0]).substr(ProgramFile::kHeaderSize),
                 std::string(radio.Raw().begin(), radio.Raw().end()));
        qunsetenv("XDG_DATA_HOME");
    }

    // Verification is on unless setting.ini says 0.
    void VerifyAfterWritingIsASwitchInSettingIni() {
        // Nothing is written to setting.ini here, so the checked state is the default.
        ShellFixture f;
        Start(f);
        QAction* item = f.app->MainFrame()->CommandAction(ID_VERIFY_AFTER_WRITE);
        QVERIFY(item->isCheckable());
        QVERIFY(item->isChecked());
        f.app->MainFrame()->ExecuteCommand(ID_VERIFY_AFTER_WRITE);
        QVERIFY(!item->isChecked());
        // The -1 default tells a missing key apart from a stored 0.
        QCOMPARE(ReadProfileInt("setup", "verify", -1, f.dir / "setting.ini"), 0);
        // trigger goes through the action, as a menu click would, and writes 1 back.
        item->trigger(); // as from the menu
        QVERIFY(item->isChecked());
        QCOMPARE(ReadProfileInt("setup", "verify", -1, f.dir / "setting.ini"), 1);
        qunsetenv("XDG_DATA_HOME");
    }

    void AVerifiedWriteIsAnnouncedInTheStatusBar() {
        test::LinkFixture link;
        ShellFixture f;
        // Written before Start, so the shell reads it at start-up.
        WriteProfileString("setup", "verify", "1", f.dir / "setting.ini");
        Start(f);
        // The simulated radio holds 1024 bytes of 0xFF.
        link.StartRadio(1, std::vector<std::uint8_t>(1024, 0xFF));
        f.messages.Answer(MbResult::Yes); // the new document's calibration block is erased
        Answers answers;
        RunCommand(f, ID_WRITE_DATA, answers);
        QVERIFY(answers.verifying);
        // Only the 28-character prefix is compared, so the rest of the label text isn't pinned.
        QCOMPARE(answers.progressText.left(28), QStringLiteral("Verifying the radio's memory"));
        QCOMPARE(f.app->MainFrame()->StatusMessage(),
                 QStringLiteral("Written and verified on COM1"));
        // The port is closed again once the write has finished.
        QVERIFY(!f.app->Port().IsOpen());
        qunsetenv("XDG_DATA_HOME");
    }

    void AWrongBlockFailsTheWriteAndNamesIt() {
        test::LinkFixture link;
        ShellFixture f;
        WriteProfileString("setup", "verify", "1", f.dir / "setting.ini");
        Start(f);
        // The simulator corrupts what is written at offset 0x3C0 = 960; the expected message calls
        // it block 60, which is 960 / 16.
        link.StartRadio(1, std::vector<std::uint8_t>(1024, 0xFF), {"--corrupt-write", "0x3C0"});
        f.messages.Answer(MbResult::Yes); // the new document's calibration block is erased
        Answers answers;
        QString failure;
        // Runs once ExecuteCommand has entered its event loop. The timer is made on the heap
        // because it must outlive this lambda.
        QTimer::singleShot(0, [&] {
            // Once the read-back has ended, the dialog stays with its text.
            QTimer* wait = new QTimer;
            connect(wait, &QTimer::timeout, [&, wait] {
                auto* progress = qobject_cast<ProgressDialog*>(QApplication::activeModalWidget());
                if (progress == nullptr)
                    return;
                // The first tick starts the write; the later ones wait for OK to become enabled
                // again, which happens when the failed read-back ends.
                if (!answers.pressed) {
                    FindControl<QPushButton>(progress, IDOK)->click();
                    answers.pressed = true;
                } else if (FindControl<QPushButton>(progress, IDOK)->isEnabled()) {
                    failure = FindControl<QLabel>(progress, IDC_PROGRESS_TEXT)->text();
                    // deleteLater, because the timer is still inside its own timeout handler.
                    wait->deleteLater();
                    // Reject instead of OK, since OK would write again.
                    progress->reject();
                }
            });
            wait->start(10);
        });
        f.app->MainFrame()->ExecuteCommand(ID_WRITE_DATA);
        QCOMPARE(failure, QStringLiteral("Verification failed: block 60 (0x3C0) differs from what "
                                         "was written. Press OK to write again."));
        // The failure outlasts the dialog in the status bar.
        QCOMPARE(f.app->MainFrame()->StatusMessage(),
                 QString::fromStdString(f.app->Language().LookupString("IDS_VERIFY_FAILED_NOTE")));
        qunsetenv("XDG_DATA_HOME");
    }

    // The backup holds the image as the radio sent it, as the command line
    // keeps it, not as the settings panel tidies it for showing (a channel-16
    // scan switch without a scan group is cleared there).
    void TheBackupHoldsTheRadiosBytesBeforeTheViewsTouchThem() {
        test::LinkFixture link;
        ShellFixture f;
        Start(f);
        MemoryImage radio = f.app->Document().Image();
        // A channel-16 scan switch set without a scan group, which the settings panel clears when
        // it shows the image.
        radio.SetChannel16Scan(1);
        QVERIFY(!radio.HasScanGroup());
        link.StartRadio(1, {radio.Raw().begin(), radio.Raw().end()});
        Answers answers;
        RunCommand(f, ID_READ_DATA, answers);
        QVERIFY(answers.pressed);
        // Shows the panel did change the document, so the next check proves the backup was taken
        // before that.
        QVERIFY(!(f.app->Document().Image() == radio));
        const auto backups = BackupFiles(f);
        QCOMPARE(backups.size(), std::size_t{1});
        // Here the whole file is compared, header included, against a ProgramFile built from the
        // unchanged image.
        QCOMPARE(test::TempDir::Read(backups[0]), ProgramFile(radio).Bytes());
        qunsetenv("XDG_DATA_HOME");
    }

    void AReadIsBackedUpAndABackupOpensUntitled() {
        test::LinkFixture link;
        ShellFixture f;
        Start(f);
        const auto image = test::PatternImage(5);
        link.StartRadio(1, image);
        Answers answers;
        RunCommand(f, ID_READ_DATA, answers);
        const auto backups = BackupFiles(f);
        QCOMPARE(backups.size(), std::size_t{1});
        // Right after the read, the backup matches the document's file bytes.
        QCOMPARE(test::TempDir::Read(backups[0]), f.app->Document().File().Bytes());

        // A fresh document first, so the check below can only pass if the backup was really
        // loaded.
        f.app->OnFileNew();
        f.prompts.openAnswers.push_back(ShellFixture::Q(backups[0]));
        f.app->MainFrame()->ExecuteCommand(ID_FILE_OPEN_BACKUP);
        // The open prompt starts in the backups folder.
        QCOMPARE(f.prompts.lastOpenFolder, ShellFixture::Q(Backups(f)));
        QVERIFY(f.app->Document().Image().Raw() == Bytes(image));
        // The opened backup gets no path, so the document isn't tied to the backup file.
        QVERIFY(!f.app->Document().HasPath());
        qunsetenv("XDG_DATA_HOME");
    }

    void ABackupThatCannotBeStoredIsAWarningInTheStatusBar() {
        test::LinkFixture link;
        ShellFixture f;
        Start(f);
        // A file named data takes the place of the XDG_DATA_HOME folder, so data/qx418/backups
        // can't be created.
        f.dir.Write("data", "in the way");
        const auto image = test::PatternImage(6);
        link.StartRadio(1, image);
        Answers answers;
        RunCommand(f, ID_READ_DATA, answers);
        // The read itself still succeeds and fills the document.
        QVERIFY(f.app->Document().Image().Raw() == Bytes(image));
        QVERIFY(f.app->MainFrame()->StatusMessage().startsWith(
            QStringLiteral("The radio was read, but no backup could be stored:")));
        // The failure appears only in the status bar, with no message box.
        QVERIFY(f.messages.shown().empty());
        qunsetenv("XDG_DATA_HOME");
    }
};

} // namespace qx418

// QTEST_MAIN builds the application and runs each private slot in turn.
QTEST_MAIN(qx418::SafetyNetTest)
#include "safety_net_test.moc"
