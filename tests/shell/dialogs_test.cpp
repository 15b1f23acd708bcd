/*
 * Drives the shell's dialogs and help command through a started ShellFixture, whose folder holds
 * the user's language files and settings. The language dialog is checked for its list (display
 * names, sort order, duplicates, files added from a separate data folder), for OK applying and
 * saving the choice before the dialog closes, and for Cancel leaving everything as it was. The
 * remaining tests cover the Ctrl+C shortcut to the port dialog, the language texts of the About
 * box, and where Help and F1 look for a guide, using an injected help opener in place of a viewer.
 * WithModal must be armed before the call that opens a modal dialog, because its step runs inside
 * that dialog's event loop.
 */
#include "link/port_dialog.h"
#include "platform/profile.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/dialog_builder.h"
#include "shell/about_dialog.h"
#include "shell/language_dialog.h"
#include "shell/main_frame.h"
#include "shell_fixture.h"
#include "text/language_choice.h"

#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace qx418 {

using test::ShellFixture;

namespace {

// Collects the entries in display order, so a comparison checks both the contents and the sorting.
QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Runs `step` on the modal dialog that `open` shows, once it is up.
template <class Dialog>
void WithModal(const std::function<void()>& open, const std::function<void(Dialog*)>& step) {
    // Set only after the dialog is found; if the cast gives null, QVERIFY returns from the lambda
    // alone, and the check after open() reports the failure.
    bool ran = false;
    // A zero-delay timer fires only when an event loop runs, and that is the modal loop open()
    // enters, so activeModalWidget is the new dialog; the step has to close it or open() does not
    // return.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        ran = true;
        step(dialog);
    });
    open();
    QVERIFY(ran);
}

// The first menu-bar action is the File menu, and its text is the translated title.
QString FileMenuTitle(CWavetApp& app) {
    return app.MainFrame()->menuBar()->actions()[0]->text();
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void LanguageListShowsDisplayNamesSortedWithTheActiveOneSelected() {
        ShellFixture f;
        // Neither plain.lang (no [Face] section) nor hidden.lang (empty disp) is listed under a
        // name; the expected list has a single "-----" entry for them.
        f.dir.Write("plain.lang", "[String]\nIDS_WINDOWNAME=x\n");
        f.dir.Write("hidden.lang", "[Face]\ndisp=\n");
        // Upper and lower case sort together.
        f.dir.Write("de.lang", "[Face]\ndisp=deutsch\n");
        f.dir.Write("es.lang", "[Face]\ndisp=Espanol\n");
        // A directory whose name ends in .lang is expected to be left out.
        std::filesystem::create_directory(f.dir / "folder.lang");
        f.Start();
        CLanguageDialog dialog(f.app->Language(), f.app->Folders(), f.app->SettingsPath());
        // The fixture's own files supply "English" and the Chinese name; "-----" is listed first,
        // and "deutsch" comes before "English" because case is ignored when sorting.
        QCOMPARE(Items(dialog.List()), QStringList({"-----", "deutsch", "English", "Espanol",
                                                    QString::fromUtf8("中文")}));
        QCOMPARE(dialog.List()->currentText(), QStringLiteral("English"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Language"));
        QCOMPARE(ControlText(FindControl(&dialog, IDC_LANGUAGE_LABEL)),
                 QStringLiteral("Choose a language"));
    }

    void OkSwitchesTheLanguageBeforeTheDialogCloses() {
        ShellFixture f;
        f.Start();
        QCOMPARE(FileMenuTitle(*f.app), QStringLiteral("&File"));
        QString titleWhenClosing;
        WithModal<CLanguageDialog>([&] { f.app->MainFrame()->ExecuteCommand(ID_SETTING_LANGUAGE); },
                                   [&](CLanguageDialog* dialog) {
                                       QVERIFY(dialog->isVisible());
                                       dialog->List()->setCurrentText(QString::fromUtf8("中文"));
                                       // The title is read in the finished handler, so the test
                                       // proves the new language is applied before the dialog
                                       // closes, not only after ExecuteCommand returns.
                                       QObject::connect(dialog, &QDialog::finished, [&] {
                                           titleWhenClosing = FileMenuTitle(*f.app);
                                       });
                                       FindControl<QPushButton>(dialog, IDOK)->click();
                                   });
        QCOMPARE(titleWhenClosing, QString::fromUtf8("文件(&F)"));
        QCOMPARE(f.app->Language().Path(), f.dir / "chinese.lang");
        // The setting stores the file name without its extension.
        QCOMPARE(ReadProfileString("setup", "language", "", 260, f.app->SettingsPath()),
                 std::string("chinese"));
        QCOMPARE(f.app->MainFrame()->windowTitle(), QString::fromUtf8("QX418 编程软件"));
        // A key the Chinese file lacks now reads "Not Found".
        QCOMPARE(f.app->MainFrame()->menuBar()->actions()[1]->menu()->actions()[0]->text(),
                 QStringLiteral("Not Found"));
    }

    // Qt's own texts (here a message box's Cancel button) and the empty
    // recent-file list follow the language as it is switched.
    void QtTextsAndTheRecentFilePlaceholderFollowTheLanguage() {
        ShellFixture f;
        f.Start();
        // QPlatformTheme is the context of Qt's own button texts, so the result shows which Qt
        // translation is installed.
        const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
        const auto placeholder = [&f] {
            // The list follows Print Setup and a separator.
            const QList<QAction*> file =
                f.app->MainFrame()->menuBar()->actions()[0]->menu()->actions();
            // Looks up the position of Print Setup in the File menu so the placeholder is found
            // two entries after it.
            const qsizetype setup =
                file.indexOf(f.app->MainFrame()->CommandAction(ID_FILE_PRINT_SETUP));
            return file.value(setup + 2)->text();
        };
        QCOMPARE(cancel(), QStringLiteral("Cancel"));
        QCOMPARE(placeholder(), QStringLiteral("Recent File"));
        const auto choose = [&f](const QString& name) {
            WithModal<CLanguageDialog>(
                [&] { f.app->MainFrame()->ExecuteCommand(ID_SETTING_LANGUAGE); },
                [&](CLanguageDialog* dialog) {
                    dialog->List()->setCurrentText(name);
                    FindControl<QPushButton>(dialog, IDOK)->click();
                });
        };
        choose(QString::fromUtf8("中文"));
        QCOMPARE(cancel(), QString::fromUtf8("取消"));
        QCOMPARE(placeholder(), QString::fromUtf8("最近的文件"));
        // A box built after the switch takes its button texts from the Chinese Qt translation.
        QMessageBox box(QMessageBox::Question, QString(), QString(),
                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::No)->text(), QString::fromUtf8("否(&N)"));
        choose(QStringLiteral("English"));
        QCOMPARE(cancel(), QStringLiteral("Cancel"));
        QCOMPARE(placeholder(), QStringLiteral("Recent File"));
    }

    void CancelChangesNothing() {
        ShellFixture f;
        f.Start();
        // The settings file's bytes are kept so that any write by Cancel would show up.
        const std::string settings = test::TempDir::Read(f.app->SettingsPath());
        WithModal<CLanguageDialog>([&] { f.app->OnSettingLanguage(); },
                                   [](CLanguageDialog* dialog) {
                                       dialog->List()->setCurrentText(QString::fromUtf8("中文"));
                                       FindControl<QPushButton>(dialog, IDCANCEL)->click();
                                   });
        QCOMPARE(f.app->Language().Path(), f.dir / "english.lang");
        QCOMPARE(test::TempDir::Read(f.app->SettingsPath()), settings);
        QCOMPARE(FileMenuTitle(*f.app), QStringLiteral("&File"));
    }

    void TwoFilesOfOneNameSwitchToTheFirstFound() {
        ShellFixture f;
        // A second file claims the same display name as english.lang, so the list holds "English"
        // twice.
        f.dir.Write("second.lang", "[Face]\ndisp=English\n[String]\nMenu_File=Second\n");
        f.Start();
        const auto found = FindInstalledLanguages(f.dir.path());
        std::filesystem::path first;
        // The expected file is whichever one FindInstalledLanguages reports first under that name.
        for (const auto& language : found) {
            if (language.displayName == "English") {
                first = language.file;
                break;
            }
        }
        WithModal<CLanguageDialog>([&] { f.app->OnSettingLanguage(); },
                                   [](CLanguageDialog* dialog) {
                                       // Picks the entry just after the first "English", that is
                                       // the duplicate; loading must still go to the first file
                                       // found.
                                       dialog->List()->setCurrentIndex(
                                           dialog->List()->findText("English") + 1);
                                       FindControl<QPushButton>(dialog, IDOK)->click();
                                   });
        QCOMPARE(f.app->Language().Path(), first);
    }

    void LanguageListAddsTheInstalledFilesTheUserHasNoneOf() {
        ShellFixture f;
        test::TempDir data;
        // The data folder holds installed language files besides the user's folder.
        f.dataDir = data.path();
        data.Write("english.lang", "[Face]\ndisp=Installed English\n");
        data.Write("german.lang", "[Face]\ndisp=Deutsch\n[String]\nMenu_File=&Datei\n");
        f.Start();
        QString titleWhenClosing;
        WithModal<CLanguageDialog>(
            [&] { f.app->OnSettingLanguage(); },
            [&](CLanguageDialog* dialog) {
                // The installed english.lang ("Installed English") is not listed, because the
                // user's folder already has that file; only German is added from the data folder.
                QCOMPARE(Items(dialog->List()),
                         QStringList({"Deutsch", "English", QString::fromUtf8("中文")}));
                QCOMPARE(dialog->List()->currentText(), QStringLiteral("English"));
                dialog->List()->setCurrentText(QStringLiteral("Deutsch"));
                FindControl<QPushButton>(dialog, IDOK)->click();
            });
        // The chosen language loads from the data folder, while the setting still stores just the
        // name.
        QCOMPARE(f.app->Language().Path(), data / "german.lang");
        QCOMPARE(FileMenuTitle(*f.app), QStringLiteral("&Datei"));
        QCOMPARE(ReadProfileString("setup", "language", "", 260, f.app->SettingsPath()),
                 std::string("german"));
    }

    void StartUpTakesTheInstalledLanguageFileWhenTheUserHasNone() {
        ShellFixture f;
        test::TempDir data;
        f.dataDir = data.path();
        // With chinese.lang taken out of the user's folder, start-up must fall back to the
        // installed copy.
        std::filesystem::remove(f.dir / "chinese.lang");
        data.Write("chinese.lang", test::kChinese);
        data.Write("english.lang", "[String]\nMenu_File=Installed\n");
        f.dir.Write("setting.ini", "[setup]\nlanguage=chinese\n");
        f.Start();
        QCOMPARE(f.app->Language().Path(), data / "chinese.lang");
        QCOMPARE(FileMenuTitle(*f.app), QString::fromUtf8("文件(&F)"));
        // Once the setting names English, the user's english.lang is used even though the data
        // folder also has one.
        f.dir.Write("setting.ini", "[setup]\nlanguage=english\n");
        f.Start();
        QCOMPARE(f.app->Language().Path(), f.dir / "english.lang");
    }

    void CtrlCOpensThePortDialog() {
        ShellFixture f;
        f.Start();
        CMainFrame* frame = f.app->MainFrame();
        frame->activateWindow();
        // Keystrokes reach the frame's shortcuts only while it is the active window.
        QVERIFY(QTest::qWaitForWindowActive(frame));
        // Rejecting the dialog ends its modal loop so keyClick returns.
        WithModal<PortDialog>([&] { QTest::keyClick(frame, Qt::Key_C, Qt::ControlModifier); },
                              [](PortDialog* dialog) { dialog->reject(); });
    }

    void AboutBoxShowsTheLanguageTexts() {
        ShellFixture f;
        f.Start();
        CAboutDialog about(f.app->Language());
        QCOMPARE(about.windowTitle(), QStringLiteral("About QX418"));
        QCOMPARE(ControlText(FindControl(&about, IDC_ABOUT_VERSION)), QStringLiteral("QX418 1.00"));
        const QList<QLabel*> labels = about.findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
            return label->text() == QStringLiteral("Notice line");
        }));

        // Without the keys the template texts stay.
        f.dir.Write("english.lang", "[String]\n");
        CAboutDialog plain(f.app->Language());
        QCOMPARE(ControlText(FindControl(&plain, IDC_ABOUT_VERSION)), QStringLiteral("TD302 1.00"));
    }

    void HelpOpensTheChmBesideTheLanguageFile() {
        ShellFixture f;
        // An empty file is enough; the test expects only the file's presence to count.
        f.dir.Write("english.chm", "");
        f.Start();
        QStringList opened;
        // The opener records the path instead of launching a viewer, so the test can read what
        // would have been opened.
        f.app->SetHelpOpener([&opened](const QString& file) { opened << file; });
        f.app->MainFrame()->ExecuteCommand(ID_HELP_HELP);
        QCOMPARE(opened, QStringList{ShellFixture::Q(f.dir / "english.chm")});
        QVERIFY(f.messages.shown().empty());
    }

    void HelpWithoutAnyGuideSaysWhereItLooked() {
        ShellFixture f;
        // The shipped texts: the message names each place.
        f.dir.Write("english.lang",
                    test::TempDir::Read(std::filesystem::path(QX418_DIST_DIR) / "english.lang"));
        f.Start();
        QStringList opened;
        f.app->SetHelpOpener([&opened](const QString& file) { opened << file; });
        f.app->MainFrame()->ExecuteCommand(ID_HELP_HELP);
        QVERIFY(opened.isEmpty());
        // With no guide anywhere, exactly one message is shown, and it must name both the .chm
        // beside the language file and guide/english.html under the user folder.
        QCOMPARE(f.messages.shown().size(), std::size_t{1});
        const std::string& text = f.messages.shown()[0].text;
        QVERIFY2(text.find((f.dir / "english.chm").string()) != std::string::npos, text.c_str());
        QVERIFY2(text.find((f.dir / "guide" / "english.html").string()) != std::string::npos,
                 text.c_str());
    }

    void HelpAndF1OpenTheGuideOfTheActiveLanguageWithoutAChm() {
        ShellFixture f;
        test::TempDir data;
        f.dataDir = data.path();
        // Guides are placed only under the data folder, and no .chm exists yet.
        std::filesystem::create_directory(data / "guide");
        data.Write("guide/english.html", "<html></html>");
        data.Write("guide/chinese.html", "<html></html>");
        f.Start();
        QStringList opened;
        f.app->SetHelpOpener([&opened](const QString& file) { opened << file; });
        CMainFrame* frame = f.app->MainFrame();
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QTest::keyClick(frame, Qt::Key_F1);
        QCOMPARE(opened, QStringList{ShellFixture::Q(data / "guide/english.html")});

        // SetLanguagePath switches without the dialog, and the guide's file name follows the
        // language file's name.
        f.app->SetLanguagePath(f.dir / "chinese.lang");
        frame->ExecuteCommand(ID_HELP_HELP);
        QCOMPARE(opened.last(), ShellFixture::Q(data / "guide/chinese.html"));

        // A compiled help file beside the language file comes first.
        f.dir.Write("chinese.chm", "");
        QTest::keyClick(frame, Qt::Key_F1);
        QCOMPARE(opened.last(), ShellFixture::Q(f.dir / "chinese.chm"));
        // Three opens in all: F1, the Help command, then F1 again.
        QCOMPARE(opened.size(), 3);
    }
};

} // namespace qx418

// QTEST_MAIN creates the application object and runs each private slot.
QTEST_MAIN(qx418::DialogsTest)
#include "dialogs_test.moc"
