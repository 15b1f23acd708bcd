/*
 * Drives the shell's file commands end to end through ShellFixture: New, Open, Save, Save As,
 * recent files, drag and drop, Write and Exit. Each test starts the application and scripts the
 * answers of the stubbed message boxes (f.messages) and file prompts (f.prompts) before it issues
 * a command. It then checks which prompts came and in what order, along with the document's image,
 * path and modified flag and the bytes on disk. Prompt answers are lists filled before the calls
 * that use them, taken in order. f.prompts.asked records each prompt kind as it is shown, so an
 * unexpected or missing question changes that list.
 */
#include "link/serial_port.h"
#include "radio/wavet_doc.h"
#include "res/command_ids.h"
#include "shell/file_names.h"
#include "shell/main_frame.h"
#include "shell/recent_file_list.h"
#include "shell_fixture.h"

#include <QMimeData>
#include <QtTest>

namespace qx418 {

using test::ShellFixture;
using Answer = DocumentPrompts::SaveChanges;

namespace {

// Edits the document: one byte changed, so it differs from what was saved.
void Edit(CWavetDoc& doc) {
    // Toggles between 7 and 3: a level of 7 becomes 3 and any other level becomes 7, so the image
    // always differs from its previous state whatever the starting value.
    doc.Image().SetSquelchLevel(doc.Image().SquelchLevel() == 7 ? 3 : 7);
}

// Reads the whole file as raw bytes, so tests can compare sizes and single offsets.
std::string FileBytes(const std::filesystem::path& path) {
    return test::TempDir::Read(path);
}

} // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // New on an unmodified document skips the save question and goes straight to the clear
    // question. Cancel keeps the edited image, and Ok restores the image captured in fresh before
    // the edit.
    void NewAsksToClearAndCancelLeavesEverything() {
        ShellFixture f;
        f.Start();
        CWavetDoc& doc = f.app->Document();
        const MemoryImage fresh = doc.Image();
        doc.Image().SetSquelchLevel(fresh.SquelchLevel() == 7 ? 3 : 7);
        doc.MarkSaved(); // as saved: only the clear question comes
        const MemoryImage before = doc.Image();

        f.messages.Answer(MbResult::Cancel);
        f.app->MainFrame()->ExecuteCommand(ID_FILE_NEW);
        QCOMPARE(f.messages.shown().size(), 1u);
        const auto& box = f.messages.shown().front();
        QCOMPARE(box.text, std::string("Clear all channels?"));
        QCOMPARE(box.caption, std::string("Prompt"));
        QCOMPARE(box.buttons, MbButtons::OkCancel);
        QCOMPARE(box.icon, MbIcon::Exclamation);
        QVERIFY(doc.Image() == before);

        f.messages.Answer(MbResult::Ok);
        f.app->MainFrame()->ExecuteCommand(ID_FILE_NEW);
        QVERIFY(doc.Image() == fresh);
        QVERIFY(f.prompts.asked.isEmpty()); // unmodified: no save question
    }

    // On a modified document New first asks whether to save. Cancel stops before the clear
    // question and keeps both image and modified flag. Discard lets the clear question come, and
    // its Ok leaves an unmodified document.
    void NewOnAModifiedDocumentAsksToSaveFirst() {
        ShellFixture f;
        f.Start();
        Edit(f.app->Document());
        const MemoryImage before = f.app->Document().Image();

        f.prompts.saveChangesAnswers = {Answer::Cancel};
        f.app->OnFileNew();
        QCOMPARE(f.prompts.asked, QStringList{"save changes"});
        // A document without a path is named Untitled in the question.
        QCOMPARE(f.prompts.lastDocumentName, QStringLiteral("Untitled"));
        // The question and its answers come from the language file, the
        // caption is the window name.
        QCOMPARE(f.prompts.lastSaveQuestion.text, QStringLiteral("Save changes to Untitled?"));
        QCOMPARE(f.prompts.lastSaveQuestion.caption, QStringLiteral("QX418 Programmer"));
        QCOMPARE(f.prompts.lastSaveQuestion.save, QStringLiteral("&Save"));
        QCOMPARE(f.prompts.lastSaveQuestion.discard, QStringLiteral("Do&n't Save"));
        QCOMPARE(f.prompts.lastSaveQuestion.cancel, QStringLiteral("Cancel"));
        QVERIFY(f.messages.shown().empty());
        QVERIFY(f.app->Document().Image() == before);
        QVERIFY(f.app->Document().IsModified());

        f.prompts.saveChangesAnswers = {Answer::Discard};
        f.messages.Answer(MbResult::Ok);
        f.app->OnFileNew();
        QCOMPARE(f.messages.shown().size(), 1u);
        QVERIFY(!f.app->Document().IsModified());
    }

    // Save at the save question of an untitled document goes through Save As to the scripted path,
    // and the written file has its full 1072 bytes before New clears the channels.
    void SaveChangesWithSaveWritesBeforeTheNewDocument() {
        ShellFixture f;
        f.Start();
        Edit(f.app->Document());
        const auto target = f.dir / "kept.pgm";
        f.prompts.saveChangesAnswers = {Answer::Save};
        f.prompts.saveAnswers = {ShellFixture::Q(target)};
        f.messages.Answer(MbResult::Ok);
        f.app->OnFileNew();
        QCOMPARE(f.prompts.asked, QStringList({"save changes", "save as"}));
        QCOMPARE(FileBytes(target).size(), std::size_t{1072});
        QCOMPARE(f.messages.shown().size(), 1u); // only the clear question, no save confirmation
    }

    // No open answer is scripted, so the open prompt acts as cancelled: no path is adopted and no
    // message appears.
    void OpenCancelledDoesNothing() {
        ShellFixture f;
        f.Start();
        f.app->MainFrame()->ExecuteCommand(ID_FILE_OPEN);
        QCOMPARE(f.prompts.asked, QStringList{"open"});
        QVERIFY(!f.app->Document().HasPath());
        QVERIFY(f.messages.shown().empty());
    }

    // Open asks the save question for the modified document after the file prompt but, unlike New,
    // never asks the clear question. The opened file becomes the document's path and the only
    // recent entry.
    void OpenTakesTheFileWithoutTheClearQuestion() {
        ShellFixture f;
        f.Start();
        Edit(f.app->Document());
        const auto file = f.WriteProgramFile("radio.pgm", 0x33);
        f.prompts.openAnswers = {ShellFixture::Q(file)};
        f.prompts.saveChangesAnswers = {Answer::Discard};
        f.app->OnFileOpen();
        QCOMPARE(f.prompts.asked, QStringList({"open", "save changes"}));
        QVERIFY(f.messages.shown().empty());
        QCOMPARE(f.app->Document().GetPathName(), file);
        // WriteProgramFile fills the image with the given byte, so offset 0x200 of the loaded
        // image reads back 0x33.
        QCOMPARE(f.app->Document().Image().Raw()[0x200], std::uint8_t{0x33});
        QVERIFY(!f.app->Document().IsModified());
        QCOMPARE(f.app->MainFrame()->RecentFileEntries(), QStringList{ShellFixture::Q(file)});
        // The caption never names the file.
        QCOMPARE(f.app->MainFrame()->windowTitle(), QStringLiteral("QX418 Programmer"));
    }

    // Cancel at the save question makes OpenDocumentFile return false before anything is loaded.
    // SilentNewPending stays false, so the New that follows still shows the clear question.
    void OpenCancelledAtTheSaveQuestionKeepsTheNextNewAsking() {
        ShellFixture f;
        f.Start();
        Edit(f.app->Document());
        const auto file = f.WriteProgramFile("radio.pgm", 0x33);
        f.prompts.saveChangesAnswers = {Answer::Cancel};
        QVERIFY(!f.app->OpenDocumentFile(ShellFixture::Q(file)));
        QVERIFY(!f.app->Document().HasPath());
        QVERIFY(!f.app->Document().SilentNewPending());
        f.prompts.saveChangesAnswers = {Answer::Discard};
        f.messages.Answer(MbResult::Cancel);
        f.app->OnFileNew();
        QCOMPARE(f.messages.shown().size(), 1u);
        QCOMPARE(f.messages.shown().front().text, std::string("Clear all channels?"));
    }

    // The third argument writes a signature that differs from the expected one. The file is
    // rejected with one message, is not adopted as the path and is not added to the recent list.
    void WrongSignatureIsNotAdoptedSoSaveCannotOverwriteIt() {
        ShellFixture f;
        f.Start();
        const auto foreign = f.WriteProgramFile("foreign.pgm", 0x44, "QX418 Radio Program dat?");
        const std::string original = FileBytes(foreign);
        QVERIFY(!f.app->OpenDocumentFile(ShellFixture::Q(foreign)));
        QCOMPARE(f.messages.shown().size(), 1u);
        QCOMPARE(f.messages.shown().front().text, std::string("Not a QX418 program file."));
        QVERIFY(!f.app->Document().HasPath());
        QVERIFY(f.app->MainFrame()->RecentFileEntries().isEmpty());

        // Save now asks for a new name instead of writing over the foreign file.
        f.app->MainFrame()->ExecuteCommand(ID_FILE_SAVE);
        QCOMPARE(f.prompts.asked, QStringList{"save as"});
        QCOMPARE(FileBytes(foreign), original);
    }

    // Whatever the reason an open fails, the document that was open stays
    // with its contents, name and modified flag.
    void FailedOpenKeepsTheDocumentThatWasOpen() {
        ShellFixture f;
        const auto mine = f.WriteProgramFile("radio.pgm", 0x22);
        f.Start({ShellFixture::Q(mine)});
        Edit(f.app->Document());
        const MemoryImage edited = f.app->Document().Image();
        const auto foreign = f.WriteProgramFile("foreign.pgm", 0x44, "QX418 Radio Program dat?");
        const auto missing = f.dir / "missing.pgm";
        // The foreign file is reported through f.messages and the missing one through
        // f.prompts.errors, which is why the errors list holds just one sentence after both opens.
        for (const auto& file : {foreign, missing}) {
            f.prompts.saveChangesAnswers = {Answer::Discard};
            QVERIFY(!f.app->OpenDocumentFile(ShellFixture::Q(file)));
            QCOMPARE(f.app->Document().GetPathName(), mine);
            QVERIFY(f.app->Document().IsModified());
            QVERIFY(f.app->Document().Image() == edited);
            QVERIFY(!f.app->Document().SilentNewPending());
        }
        // One sentence that names the file once.
        QCOMPARE(f.prompts.errors,
                 QStringList{QStringLiteral("Cannot open %1: no such file or folder.")
                                 .arg(ShellFixture::Q(missing))});
    }

    void AShortFileIsAnnouncedAndCountsAsChanged() {
        ShellFixture f;
        f.Start();
        const auto file = f.WriteProgramFile("short.pgm", 0x33);
        std::filesystem::resize_file(file, 600);
        QVERIFY(f.app->OpenDocumentFile(ShellFixture::Q(file)));
        QCOMPARE(f.messages.shown().size(), 1u);
        QCOMPARE(f.messages.shown().front().text, file.string() + " is incomplete (600 bytes).");
        QCOMPARE(f.messages.shown().front().caption, std::string("QX418 Programmer"));
        QVERIFY(f.app->Document().IsModified());
        QCOMPARE(f.app->Document().Image().Raw()[551], std::uint8_t{0x33});
        QCOMPARE(f.app->Document().Image().Raw()[552], std::uint8_t{0xFF});
    }

    // An erased calibration block goes to a radio only on an explicit yes;
    // the default answer ends the command before the link is started.
    void WriteAsksBeforeAnErasedCalibrationBlock() {
        ShellFixture f;
        f.Start();
        QVERIFY(f.app->Document().Image().CalibrationErased());
        // Nothing is scripted in f.messages here; the check on Port() shows that the command ended
        // at the box.
        f.app->MainFrame()->ExecuteCommand(ID_WRITE_DATA);
        QCOMPARE(f.messages.shown().size(), 1u);
        const auto& box = f.messages.shown().front();
        QCOMPARE(box.text, std::string("Write an erased calibration?"));
        QCOMPARE(box.caption, std::string("Confirm"));
        QCOMPARE(box.buttons, MbButtons::YesNoDefaultNo);
        QCOMPARE(box.icon, MbIcon::Exclamation);
        QVERIFY(!f.app->Port().IsOpen());
    }

    // With a path, Save asks before overwriting. Cancel leaves the file's bytes and the modified
    // flag alone; Ok writes without any file prompt and clears the flag.
    void SaveWithAPathConfirmsAndCancelWritesNothing() {
        ShellFixture f;
        const auto file = f.WriteProgramFile("radio.pgm", 0x22);
        f.Start({ShellFixture::Q(file)});
        Edit(f.app->Document());
        const std::string original = FileBytes(file);

        f.messages.Answer(MbResult::Cancel);
        f.app->MainFrame()->ExecuteCommand(ID_FILE_SAVE);
        QCOMPARE(f.messages.shown().size(), 1u);
        const auto& box = f.messages.shown().front();
        // The path follows the colon with no space between them.
        QCOMPARE(box.text, "Overwrite the file:" + file.string());
        QCOMPARE(box.caption, std::string("Prompt"));
        QCOMPARE(box.buttons, MbButtons::OkCancel);
        QCOMPARE(box.icon, MbIcon::Exclamation);
        QCOMPARE(FileBytes(file), original);
        QVERIFY(f.app->Document().IsModified());

        f.messages.Answer(MbResult::Ok);
        f.app->MainFrame()->ExecuteCommand(ID_FILE_SAVE);
        QVERIFY(FileBytes(file) != original);
        QVERIFY(!f.app->Document().IsModified());
        QVERIFY(f.prompts.asked.isEmpty());
    }

    // Save of an untitled document turns into Save As with a suggested .pgm name. With no answer
    // scripted, nothing is written and no path is taken.
    void SaveOfAnUntitledDocumentGoesToSaveAs() {
        ShellFixture f;
        f.Start();
        f.app->MainFrame()->ExecuteCommand(ID_FILE_SAVE);
        QCOMPARE(f.prompts.asked, QStringList{"save as"});
        QVERIFY(f.prompts.lastSuggestedPath.endsWith(QStringLiteral(".pgm")));
        QVERIFY(!f.app->Document().HasPath());
        QVERIFY(f.messages.shown().empty());
    }

    // Save As suggests the current path and writes without the overwrite box. It adopts the new
    // name and puts it above the old one in the recent list.
    void SaveAsWritesWithoutConfirmationAndTakesTheName() {
        ShellFixture f;
        const auto file = f.WriteProgramFile("radio.pgm", 0x22);
        f.Start({ShellFixture::Q(file)});
        const auto copy = f.dir / "copy.pgm";
        f.prompts.saveAnswers = {ShellFixture::Q(copy)};
        f.app->MainFrame()->ExecuteCommand(ID_FILE_SAVE_AS);
        QVERIFY(f.messages.shown().empty());
        QCOMPARE(f.prompts.lastSuggestedPath, ShellFixture::Q(file));
        QCOMPARE(FileBytes(copy), FileBytes(file));
        QCOMPARE(f.app->Document().GetPathName(), copy);
        QCOMPARE(f.app->MainFrame()->RecentFileEntries(),
                 QStringList({ShellFixture::Q(copy), ShellFixture::Q(file)}));
    }

    // A folder that does not exist makes the write fail. The failure is reported through the error
    // prompt, and the document keeps its modified flag and still has no path.
    void FailedSaveIsReportedAndTheDocumentStaysModified() {
        ShellFixture f;
        f.Start();
        Edit(f.app->Document());
        f.prompts.saveAnswers = {ShellFixture::Q(f.dir / "no-such-folder" / "x.pgm")};
        f.app->OnFileSaveAs();
        QCOMPARE(f.prompts.asked, QStringList({"save as", "error"}));
        QVERIFY(f.app->Document().IsModified());
        QVERIFY(!f.app->Document().HasPath());
    }

    // files is built newest first by prepend, so after five opens it reads f4, f3, f2, f1, f0, and
    // the recent list keeps the first four, dropping f0. Destroying the app writes the list to
    // user.ini under File1 to File4, and the next Start reads it back.
    void RecentFilesKeepFourAndSurviveTheProgram() {
        ShellFixture f;
        f.Start();
        QStringList files;
        for (int i = 0; i < 5; ++i) {
            files.prepend(ShellFixture::Q(f.WriteProgramFile("f" + std::to_string(i) + ".pgm", i)));
            QVERIFY(f.app->OpenDocumentFile(files.front()));
        }
        QCOMPARE(f.app->MainFrame()->RecentFileEntries(), files.mid(0, 4));
        f.app.reset();
        QSettings stored(ShellFixture::Q(f.dir / "user.ini"), QSettings::IniFormat);
        QCOMPARE(stored.value("Recent File List/File1").toString(), files.at(0));
        QCOMPARE(stored.value("Recent File List/File4").toString(), files.at(3));

        f.Start();
        QCOMPARE(f.app->MainFrame()->RecentFileEntries(), files.mid(0, 4));
        // Entry 3 opens the second-oldest file and moves it to the top.
        f.app->MainFrame()->ExecuteCommand(ID_FILE_MRU_FILE1 + 2);
        QCOMPARE(f.app->Document().GetPathName().string(), files.at(2).toStdString());
        QCOMPARE(f.app->MainFrame()->RecentFileEntries().front(), files.at(2));

        // A file that went away is reported and leaves the list.
        std::filesystem::remove(files.at(3).toStdString());
        // After entry 3 opened f2, the list reads f2, f4, f3, f1, so entry 4 is still files.at(3),
        // the file just removed.
        f.app->MainFrame()->ExecuteCommand(ID_FILE_MRU_FILE1 + 3);
        QCOMPARE(f.prompts.errors.size(), 1);
        QVERIFY(!f.app->MainFrame()->RecentFileEntries().contains(files.at(3)));
    }

    // A drag-enter with a local file URL must be accepted before the drop, which then opens the
    // file like Open, without any message.
    void DroppedFileIsOpened() {
        ShellFixture f;
        f.Start();
        const auto file = f.WriteProgramFile("dropped.pgm", 0x66);
        CMainFrame* frame = f.app->MainFrame();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(ShellFixture::Q(file))});
        const QPoint at = frame->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &drop);
        QCOMPARE(f.app->Document().GetPathName(), file);
        QVERIFY(f.messages.shown().empty());
    }

    // A name in another encoding than UTF-8 (here GB18030 bytes of 频道,
    // then a stray 0xFF) opens from a drop and from the recent-file list and
    // saves back under its own bytes.
    void FileNamesThatAreNotUtf8KeepTheirBytes() {
        const std::string bytes = "\xC6\xB5\xB5\xC0\xFF.pgm";
        // The name survives a round trip through QString unchanged, while a valid UTF-8 name still
        // converts as ordinary text in both directions.
        QCOMPARE(FileNameToBytes(FileNameFromBytes(bytes)), bytes);
        QCOMPARE(FileNameFromBytes("\xE4\xB8\xAD.pgm"), QStringLiteral("中.pgm"));
        QCOMPARE(FileNameToBytes(QStringLiteral("中.pgm")), std::string("\xE4\xB8\xAD.pgm"));

        ShellFixture f;
        f.Start();
        const auto file = f.WriteProgramFile(bytes, 0x66);
        CMainFrame* frame = f.app->MainFrame();
        QMimeData data;
        // The URL is built from the native path bytes, percent-encoded except for slashes, so the
        // drop carries the exact bytes rather than decoded text.
        data.setUrls({QUrl::fromEncoded(
            "file://" + QByteArray::fromStdString(file.native()).toPercentEncoding("/"))});
        QDragEnterEvent enter(frame->rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(frame, &enter);
        QDropEvent drop(frame->rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(frame, &drop);
        QCOMPARE(f.app->Document().GetPathName(), file);
        QVERIFY(f.prompts.errors.isEmpty());

        Edit(f.app->Document());
        f.messages.Answer(MbResult::Ok);
        f.app->MainFrame()->ExecuteCommand(ID_FILE_SAVE);
        QCOMPARE(FileBytes(file).size(), std::size_t{1072});
        // The saved file keeps the filler byte at image offset 0x200, which sits 48 bytes into the
        // file.
        QCOMPARE(static_cast<std::uint8_t>(FileBytes(file)[48 + 0x200]), std::uint8_t{0x66});

        f.prompts.saveChangesAnswers = {Answer::Discard};
        f.app->OnFileNew();
        // After New, entry 1 of the recent list is this file, and reopening it through the stored
        // name reports no error.
        f.app->MainFrame()->ExecuteCommand(ID_FILE_MRU_FILE1);
        QCOMPARE(f.app->Document().GetPathName(), file);
        QVERIFY(f.prompts.errors.isEmpty());
    }

    // The two scripted answers are used in order. The first Exit gets Cancel and keeps the window
    // shown; the second gets Discard, hides the window and leaves the port closed.
    void ExitAsksToSaveAndClosesThePort() {
        ShellFixture f;
        f.Start();
        Edit(f.app->Document());
        f.prompts.saveChangesAnswers = {Answer::Cancel, Answer::Discard};
        f.app->MainFrame()->ExecuteCommand(ID_APP_EXIT);
        QVERIFY(f.app->MainFrame()->isVisible());
        f.app->MainFrame()->ExecuteCommand(ID_APP_EXIT);
        QVERIFY(!f.app->MainFrame()->isVisible());
        QCOMPARE(f.prompts.asked, QStringList({"save changes", "save changes"}));
        QVERIFY(!f.app->Port().IsOpen());
    }
};

} // namespace qx418

// Builds a main that creates the Qt application and runs every private slot of the test class; the
// moc include supplies the Q_OBJECT code for this file.
QTEST_MAIN(qx418::FileCommandsTest)
#include "file_commands_test.moc"
