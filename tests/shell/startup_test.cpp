/*
 * Checks how the application starts over a fixture's program directory: what a missing, empty or
 * damaged settings or language file does, how the language file is chosen, the document and window
 * made at start, and what a program file named on the command line does. Every test builds its own
 * fixture, rewrites files where needed, calls `Start`, and then checks the `started` flag, the
 * message boxes shown, the prompts asked and the document.
 */
#include "radio/wavet_doc.h"
#include "res/command_ids.h"
#include "shell/main_frame.h"
#include "shell/recent_file_list.h"
#include "shell_fixture.h"

#include <QtTest>
#include <map>

namespace qx418 {

using test::ShellFixture;

// Each private slot runs as one test. A slot ending in `_data` supplies rows for the slot of the
// same name, which reads each row with `QFETCH`.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    // Removing setting.ini must stop the start before any main window exists. The message is a
    // fixed English text, because no language file has been read yet.
    void MissingSettingsFileStopsWithTheFixedMessage() {
        ShellFixture f;
        std::filesystem::remove(f.dir / "setting.ini");
        f.Start();
        QVERIFY(!f.started);
        QVERIFY(f.app->MainFrame() == nullptr);
        QCOMPARE(f.messages.shown().size(), 1u);
        const auto& box = f.messages.shown().front();
        // The exact text and caption are required here, since they are not taken from
        // english.lang.
        QCOMPARE(box.text, std::string("Can not find the file setting.ini!"));
        QCOMPARE(box.caption, std::string("qx418"));
        QCOMPARE(box.buttons, MbButtons::Ok);
        QCOMPARE(box.icon, MbIcon::Stop);
    }

    // An empty `stored` keeps the fixture's setting.ini, which has no language key, so the locale
    // decides. Only the China locale picks chinese.lang in these rows; Taiwan falls back to
    // English.
    void LanguageFromSettingsOrLocale_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("file");
        const QLocale china(QLocale::Chinese, QLocale::China);
        const QLocale taiwan(QLocale::Chinese, QLocale::Taiwan);
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("china locale") << QString() << china << "chinese.lang";
        QTest::newRow("taiwan locale") << QString() << taiwan << "english.lang";
        QTest::newRow("us locale") << QString() << us << "english.lang";
        QTest::newRow("key wins over china") << "english" << china << "english.lang";
        QTest::newRow("key wins over us") << "chinese" << us << "chinese.lang";
        // A language key picks its file name even when no such file exists.
        QTest::newRow("a language without file") << "klingon" << us << "klingon.lang";
    }
    void LanguageFromSettingsOrLocale() {
        QFETCH(QString, stored);
        QFETCH(QLocale, locale);
        QFETCH(QString, file);
        ShellFixture f;
        if (!stored.isEmpty())
            f.dir.Write("setting.ini", "[setup]\nlanguage=" + stored.toStdString() + "\n");
        f.Start({}, locale);
        QVERIFY(f.started);
        QCOMPARE(f.app->Language().Path(), f.dir / file.toStdString());
    }

    void MissingLanguageFileShowsNotFoundAndKeepsWorking() {
        ShellFixture f;
        f.dir.Write("setting.ini", "[setup]\nlanguage=klingon\n");
        f.Start();
        QVERIFY(f.started);
        // When the chosen language file is missing, the start goes on and the window title reads
        // "Not Found".
        QCOMPARE(f.app->MainFrame()->windowTitle(), QStringLiteral("Not Found"));
    }

    // A settings or language file the program cannot use is announced
    // before the window, naming the file and the fault; none of the files
    // is changed. A setting.ini that cannot be read stops the start as a
    // missing one does; the rest starts.
    void DamagedInstallationFilesAreAnnounced_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("says");
        // Literals with NUL bytes inside: their length is the array's, less
        // the terminating NUL.
        static constexpr char kUtf16[] = "\xFF\xFE[\0s\0e\0t\0u\0p\0]\0\n\0c\0o\0m\0=\0\x33\0\n\0";
        // Binary content that is not text, used for both the language file and the settings file.
        static constexpr char kElf[] = "\x7F"
                                       "ELF\x02\x01\x01\0\0\0\0\0\x03\0>\0";
        const QByteArray utf16(kUtf16, sizeof kUtf16 - 1);
        const QByteArray binary(kElf, sizeof kElf - 1);
        QTest::newRow("empty language")
            << "english.lang" << QByteArray() << true << "english.lang is empty, so every text";
        QTest::newRow("binary language")
            << "english.lang" << binary << true << "english.lang is not a text file";
        QTest::newRow("utf-16 language")
            << "english.lang" << utf16 << true << "english.lang is saved as UTF-16 text";
        // The test body treats this name on its own: it writes a language key naming a file that
        // does not exist, instead of writing `content`.
        QTest::newRow("missing language")
            << "klingon" << QByteArray() << true << "klingon.lang is missing";
        QTest::newRow("utf-16 settings")
            << "setting.ini" << utf16 << false << "setting.ini is saved as UTF-16 text";
        QTest::newRow("binary settings")
            << "setting.ini" << binary << false << "setting.ini is not a text file";
        // Replaces setting.ini with a single band whose code cannot be read. The start goes on and
        // the fault is reported.
        QTest::newRow("range that is no band code")
            << "setting.ini" << QByteArray("[FreqRange]\nfreq2=400-480MHz\ndata2=ZZZZ\n") << true
            << "setting.ini gives data2=ZZZZ in [FreqRange], which is not a frequency range";
    }
    void DamagedInstallationFilesAreAnnounced() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, starts);
        QFETCH(QString, says);
        ShellFixture f;
        // The shipped texts, for the messages about setting.ini.
        std::filesystem::copy_file(std::filesystem::path(QX418_DIST_DIR) / "english.lang",
                                   f.dir / "english.lang",
                                   std::filesystem::copy_options::overwrite_existing);
        if (name == QStringLiteral("klingon"))
            f.dir.Write("setting.ini", "[setup]\nlanguage=klingon\n");
        else
            f.dir.Write(name.toStdString(), content.toStdString());
        // Takes a snapshot of every file before the start, so the test can prove afterwards that
        // none of them was rewritten. Files created later are not compared.
        std::map<std::string, std::string> before;
        for (const auto& entry : std::filesystem::directory_iterator(f.dir.path()))
            before[entry.path().filename().string()] = test::TempDir::Read(entry.path());

        f.Start();
        QCOMPARE(f.started, starts);
        QCOMPARE(f.messages.shown().size(), std::size_t{1});
        const auto& box = f.messages.shown().front();
        QVERIFY2(QString::fromStdString(box.text).contains(says), box.text.c_str());
        // The message must give the full program directory, not just the file name.
        QVERIFY2(QString::fromStdString(box.text).contains(
                     QString::fromStdString(f.dir.path().string())),
                 box.text.c_str());
        // A fault that lets the program start is shown as a warning; one that stops it is shown
        // with the Stop icon.
        QCOMPARE(box.icon, starts ? MbIcon::Exclamation : MbIcon::Stop);
        // The application is destroyed before the comparison, so any file it writes as it shuts
        // down is included in the check.
        f.app.reset();
        for (const auto& [file, bytes] : before)
            QCOMPARE(test::TempDir::Read(f.dir / file), bytes);
    }

    // The untitled document made at start must not be pending, must not be modified and must not
    // have a path, so closing it later asks nothing.
    void NewDocumentAtStartIsMadeWithoutAsking() {
        ShellFixture f;
        f.Start();
        QVERIFY(f.started);
        QVERIFY(f.messages.shown().empty());
        QVERIFY(!f.app->Document().SilentNewPending());
        QVERIFY(!f.app->Document().HasPath());
        QVERIFY(!f.app->Document().IsModified());
        QCOMPARE(f.app->Document().Image().ModelIdent().substr(0, 5), std::string("QX418"));
        QVERIFY(f.app->MainFrame()->isVisible());
        QCOMPARE(f.app->MainFrame()->windowTitle(), QStringLiteral("QX418 Programmer"));
        // Every command in this list is enabled right after start, while only the untitled
        // document is open.
        for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_PRINT,
                       ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP,
                       ID_APP_EXIT, ID_READ_DATA, ID_WRITE_DATA, ID_TEST_MODE, ID_SETTING_PORT,
                       ID_SETTING_LANGUAGE, ID_HELP_HELP, ID_APP_ABOUT})
            QVERIFY(f.app->MainFrame()->IsCommandEnabled(id));
    }

    // An empty setting.ini is not treated like a missing one: the start goes on and the port pane
    // shows COM1.
    void EmptySettingsFileStartsOnCom1() {
        ShellFixture f;
        f.dir.Write("setting.ini", "");
        f.Start();
        QVERIFY(f.started);
        QCOMPARE(f.app->MainFrame()->PortPaneText(), QStringLiteral("COM1"));
    }

    void ProgramFileArgumentOpensWithoutTheClearQuestion() {
        ShellFixture f;
        const auto file = f.WriteProgramFile("radio.pgm", 0x5A);
        // The untitled startup document is unmodified, so opening the argument asks no
        // save-changes question.
        f.Start({ShellFixture::Q(file)});
        QVERIFY(f.started);
        QVERIFY(f.messages.shown().empty());
        QVERIFY(f.prompts.asked.isEmpty());
        QCOMPARE(f.app->Document().GetPathName(), file);
        // `WriteProgramFile` fills every image byte with 0x5A, so any offset would show that the
        // file's image was loaded.
        QCOMPARE(f.app->Document().Image().Raw()[0x100], std::uint8_t{0x5A});
        QVERIFY(!f.app->Document().IsModified());
        // A file opened from the argument goes to the top of the recent-file list.
        QCOMPARE(f.app->RecentFiles().Entries().value(0), ShellFixture::Q(file));
    }

    // Bytes past the image load as before and are announced; the file keeps
    // them until the user saves.
    void LongerProgramFileOpensAndIsAnnounced() {
        ShellFixture f;
        std::filesystem::copy_file(std::filesystem::path(QX418_DIST_DIR) / "english.lang",
                                   f.dir / "english.lang",
                                   std::filesystem::copy_options::overwrite_existing);
        const auto file = f.WriteProgramFile("long.pgm", 0x5A);
        // 48 header bytes plus 1024 image bytes make 1072; the 14 characters of "trailing bytes"
        // bring the file to the 1086 bytes the message must state.
        const std::string bytes = test::TempDir::Read(file) + "trailing bytes";
        f.dir.Write("long.pgm", bytes);
        f.Start({ShellFixture::Q(file)});
        QVERIFY(f.started);
        QCOMPARE(f.messages.shown().size(), std::size_t{1});
        const std::string expected =
            "The file " + file.string() +
            " is longer than a program data file: it holds 1086 bytes, and only the first 1072 "
            "were loaded.";
        // Only the start of the text is compared, so the message may go on after it.
        QVERIFY2(f.messages.shown().front().text.starts_with(expected),
                 f.messages.shown().front().text.c_str());
        // Offset 0x3FF is the last of the 1024 image bytes, so the image was read in full up to
        // the extra bytes.
        QCOMPARE(f.app->Document().Image().Raw()[0x3FF], std::uint8_t{0x5A});
        QVERIFY(!f.app->Document().IsModified());
        // The file on disk must still hold its extra bytes after loading.
        QCOMPARE(test::TempDir::Read(file), bytes);
    }

    void WrongSignatureArgumentLeavesTheNewUntitledDocument() {
        ShellFixture f;
        // This signature differs from the default one within its first 24 characters, so the
        // loader must reject the file.
        const auto file = f.WriteProgramFile("foreign.pgm", 0x11, "QX418 Radio Program dat!");
        f.Start({ShellFixture::Q(file)});
        QVERIFY(f.started);
        QCOMPARE(f.messages.shown().size(), 1u);
        QCOMPARE(f.messages.shown().front().text, std::string("Not a QX418 program file."));
        QCOMPARE(f.messages.shown().front().icon, MbIcon::Stop);
        QVERIFY(!f.app->Document().HasPath());
        QCOMPARE(f.app->Document().Image().ModelIdent().substr(0, 5), std::string("QX418"));
        // A rejected file is not added to the recent-file list.
        QVERIFY(f.app->RecentFiles().Entries().isEmpty());
    }

    // A file that cannot be read is reported through the prompts' `ShowFileError` rather than
    // through a message box, and the start then fails.
    void UnreadableArgumentEndsTheProgram() {
        ShellFixture f;
        f.Start({ShellFixture::Q(f.dir / "missing.pgm")});
        QVERIFY(!f.started);
        QCOMPARE(f.prompts.errors.size(), 1);
        QVERIFY(f.prompts.errors.front().contains(QStringLiteral("missing.pgm")));
    }
};

} // namespace qx418

// Creates the Qt application object and runs every test slot of `StartupTest`. The `.moc` include
// that follows is needed because the `Q_OBJECT` class is declared in this source file.
QTEST_MAIN(qx418::StartupTest)
#include "startup_test.moc"
