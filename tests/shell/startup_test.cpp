#include "radio/wavet_doc.h"
#include "res/command_ids.h"
#include "shell/main_frame.h"
#include "shell/recent_file_list.h"
#include "shell_fixture.h"

#include <QtTest>

namespace qx418 {

using test::ShellFixture;

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void MissingSettingsFileStopsWithTheFixedMessage() {
        ShellFixture f;
        std::filesystem::remove(f.dir / "setting.ini");
        f.Start();
        QVERIFY(!f.started);
        QVERIFY(f.app->MainFrame() == nullptr);
        QCOMPARE(f.messages.shown().size(), 1u);
        const auto& box = f.messages.shown().front();
        QCOMPARE(box.text, std::string("Can not find the file setting.ini!"));
        QCOMPARE(box.caption, std::string("qx418"));
        QCOMPARE(box.buttons, MbButtons::Ok);
        QCOMPARE(box.icon, MbIcon::Stop);
    }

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
        QCOMPARE(f.app->MainFrame()->windowTitle(), QStringLiteral("Not Found"));
    }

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
        for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_PRINT,
                       ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP,
                       ID_APP_EXIT, ID_READ_DATA, ID_WRITE_DATA, ID_TEST_MODE, ID_SETTING_PORT,
                       ID_SETTING_LANGUAGE, ID_HELP_HELP, ID_APP_ABOUT})
            QVERIFY(f.app->MainFrame()->IsCommandEnabled(id));
    }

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
        f.Start({ShellFixture::Q(file)});
        QVERIFY(f.started);
        QVERIFY(f.messages.shown().empty());
        QVERIFY(f.prompts.asked.isEmpty());
        QCOMPARE(f.app->Document().GetPathName(), file);
        QCOMPARE(f.app->Document().Image().Raw()[0x100], std::uint8_t{0x5A});
        QVERIFY(!f.app->Document().IsModified());
        QCOMPARE(f.app->RecentFiles().Entries().value(0), ShellFixture::Q(file));
    }

    void WrongSignatureArgumentLeavesTheNewUntitledDocument() {
        ShellFixture f;
        const auto file = f.WriteProgramFile("foreign.pgm", 0x11, "QX418 Radio Program dat!");
        f.Start({ShellFixture::Q(file)});
        QVERIFY(f.started);
        QCOMPARE(f.messages.shown().size(), 1u);
        QCOMPARE(f.messages.shown().front().text, std::string("Not a QX418 program file."));
        QCOMPARE(f.messages.shown().front().icon, MbIcon::Stop);
        QVERIFY(!f.app->Document().HasPath());
        QCOMPARE(f.app->Document().Image().ModelIdent().substr(0, 5), std::string("QX418"));
        QVERIFY(f.app->RecentFiles().Entries().isEmpty());
    }

    void UnreadableArgumentEndsTheProgram() {
        ShellFixture f;
        f.Start({ShellFixture::Q(f.dir / "missing.pgm")});
        QVERIFY(!f.started);
        QCOMPARE(f.prompts.errors.size(), 1);
        QVERIFY(f.prompts.errors.front().contains(QStringLiteral("missing.pgm")));
    }
};

} // namespace qx418

QTEST_MAIN(qx418::StartupTest)
#include "startup_test.moc"
