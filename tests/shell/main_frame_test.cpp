/*
 * Tests CMainFrame on its own, without the application. It covers menus and their translated
 * texts, how shortcuts are split from item texts, which commands are enabled, accelerators,
 * toolbar buttons, tool tips, status bar panes, window size, closing and the recent-file entries.
 * Make builds a frame over a fresh temporary folder that holds setting.ini and the language file
 * in kLanguage. Commands run only through handlers set with SetCommandHandler, which the tests
 * point at ran_ so that the order of executed command ids can be compared.
 */
#include "res/accelerator_table.h"
#include "res/command_ids.h"
#include "res/toolbar_template.h"
#include "shell/main_frame.h"
#include "shell/menu_item_text.h"
#include "support/temp_dir.h"
#include "text/language_table.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

namespace qx418 {

namespace {

// Each \\t is a literal backslash and t in the file and reaches the menus as a tab, as the
// expected texts show. Keys absent from this table show up as Not Found.
const char* const kLanguage = "[String]\n"
                              "IDS_WINDOWNAME=QX418 Programmer\n"
                              "IDS_TIP_57600=New\n"
                              "IDS_TIP_32771=Read all channels from the radio\n"
                              "Menu_File=&File\n"
                              "Menu_File_New=&New\\tCtrl+N\n"
                              "Menu_File_Open=&Open...\\tCtrl+O\n"
                              "Menu_File_Save=&Save\\tCtrl+S\n"
                              "Menu_File_Save_As=Save &As...\n"
                              "Menu_File_OpenBackup=Open &Backup...\n"
                              "Menu_File_Compare=Co&mpare With File...\n"
                              "Menu_File_Print=&Print...\\tCtrl+P\n"
                              "Menu_File_Print_Preview=Print Pre&view\n"
                              "Menu_File_Print_Setup=P&rint Setup...\n"
                              "Menu_App_Exit=E&xit\n"
                              "Menu_File_Recent=Recent File\n"
                              "Menu_Program=&Program\n"
                              "Menu_Program_ReadData=&Read\\tCtrl+R\n"
                              "Menu_Program_WriteData=&Write\\tCtrl+W\n"
                              "Menu_Program_CompareRadio=&Compare With Radio...\n"
                              "Menu_Program_VerifyTransfers=&Verify Reads and Writes\n"
                              "Menu_Program_TestMode=&Test Mode\\tCtrl+T\n"
                              "Menu_Setting=&Setting\n"
                              "Menu_Setting_Port=&Port...\\tCtrl+C\n"
                              "Menu_Setting_Language=&Language...\\tCtrl+L\n"
                              "Menu_Help_Help=&Help\n"
                              "Menu_App_About=&About...\n";

// Separators are listed as - so that their positions are compared too; other items go through
// MenuItemText, which puts the keys back after a tab.
QStringList ItemTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : MenuItemText(action));
    return texts;
}

} // namespace

class MainFrameTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TempDir> dir_;
    std::unique_ptr<LanguageTable> language_;
    std::unique_ptr<CMainFrame> frame_;
    // Command ids in the order their handlers ran.
    std::vector<int> ran_;

    void Make(const std::string& settings = "[setup]\ncom=1\n") {
        // The old frame goes first because it holds a reference to the old language table, which
        // the next lines replace.
        frame_.reset();
        dir_ = std::make_unique<test::TempDir>();
        dir_->Write("setting.ini", settings);
        language_ = std::make_unique<LanguageTable>(dir_->Write("english.lang", kLanguage));
        frame_ = std::make_unique<CMainFrame>(*language_, *dir_ / "setting.ini");
        frame_->TranslateMenu();
        ran_.clear();
    }
    void HandleEverything() {
        for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_APP_EXIT,
                       ID_READ_DATA, ID_WRITE_DATA, ID_SETTING_PORT, ID_SETTING_LANGUAGE,
                       ID_HELP_HELP, ID_APP_ABOUT, ID_FILE_PRINT, ID_TEST_MODE})
            frame_->SetCommandHandler(id, [this, id] { ran_.push_back(id); });
    }
    // Key presses and mouse clicks reach the frame only once it is the active window.
    void ShowActive() {
        frame_->show();
        frame_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
    }

private slots:
    // Destroys the frame after each test while its language table and folder still exist.
    void cleanup() { frame_.reset(); }

    // The File menu has 17 items, with Recent File standing for an empty recent list at index 11,
    // between separators.
    void MenusComeInOrderWithTranslatedTexts() {
        Make();
        const QList<QAction*> menus = frame_->menuBar()->actions();
        QCOMPARE(menus.size(), 5);
        QCOMPARE(menus[0]->text(), QStringLiteral("&File"));
        QCOMPARE(menus[2]->text(), QStringLiteral("&Program"));
        QCOMPARE(menus[3]->text(), QStringLiteral("&Setting"));
        // The language file has no Menu_Help: the title says so, the menu still works.
        QCOMPARE(menus[4]->text(), QStringLiteral("Not Found"));
        QCOMPARE(menus[4]->menu()->actions().size(), 2);

        // Keys this language file lacks show as such, like Menu_Help.
        const QString missing = QStringLiteral("Not Found");
        QCOMPARE(ItemTexts(menus[0]->menu()),
                 QStringList({"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...",
                              "Open &Backup...", "Co&mpare With File...", "-", "&Print...\tCtrl+P",
                              "Print Pre&view", "P&rint Setup...", "-", "Recent File", "-", missing,
                              missing, "-", "E&xit"}));
        QCOMPARE(ItemTexts(menus[1]->menu()), QStringList({missing, missing, "-", missing, missing,
                                                           missing, missing, "-", missing}));
        QCOMPARE(ItemTexts(menus[2]->menu()),
                 QStringList({"&Read\tCtrl+R", "&Write\tCtrl+W", "&Compare With Radio...",
                              "&Verify Reads and Writes", "-", "&Test Mode\tCtrl+T"}));
        QCOMPARE(ItemTexts(menus[3]->menu()),
                 QStringList({"&Port...\tCtrl+C", "&Language...\tCtrl+L"}));
        QCOMPARE(ItemTexts(menus[4]->menu()), QStringList({"&Help", "&About..."}));
    }

    // A screen reader reads an item's name without its keys; the keys are
    // the item's shortcut, shown in the menu as before.
    void MenuItemsCarryTheirKeysAsShortcuts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("keys") << "&New\tCtrl+N"
                              << "&New" << QKeySequence(Qt::CTRL | Qt::Key_N);
        QTest::newRow("one key") << "C&lear\tDel"
                                 << "C&lear" << QKeySequence(Qt::Key_Delete);
        QTest::newRow("none") << "Save &As..."
                              << "Save &As..." << QKeySequence();
        // Text after the tab that is not a key sequence stays in the name and leaves no shortcut.
        QTest::newRow("no keys named") << "&Odd\tsoon"
                                       << "&Odd\tsoon" << QKeySequence();
    }
    void MenuItemsCarryTheirKeysAsShortcuts() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QKeySequence, keys);
        QAction action;
        // A shortcut set beforehand shows that SetMenuItemText replaces it, clearing it when the
        // text names no keys.
        action.setShortcut(QKeySequence(Qt::Key_F5));
        SetMenuItemText(&action, text);
        QCOMPARE(action.text(), name);
        QCOMPARE(action.shortcut(), keys);
        QCOMPARE(MenuItemText(&action), text);
        if (!keys.isEmpty())
            QCOMPARE(action.shortcutContext(), Qt::WidgetShortcut);
    }

    // Without a handler a command's action is disabled and ExecuteCommand runs nothing; setting a
    // handler enables the action.
    void CommandsWithoutHandlerAreGreyed() {
        Make();
        QVERIFY(!frame_->CommandAction(ID_FILE_PRINT)->isEnabled());
        QVERIFY(!frame_->CommandAction(ID_TEST_MODE)->isEnabled());
        frame_->SetCommandHandler(ID_FILE_PRINT, [this] { ran_.push_back(ID_FILE_PRINT); });
        QVERIFY(frame_->CommandAction(ID_FILE_PRINT)->isEnabled());
        frame_->CommandAction(ID_FILE_PRINT)->trigger();
        frame_->ExecuteCommand(ID_TEST_MODE);
        QCOMPARE(ran_, std::vector<int>{ID_FILE_PRINT});
    }

    void AcceleratorsReachTheirHandlers() {
        Make();
        HandleEverything();
        ShowActive();
        std::vector<int> expected;
        // Each accelerator is pressed in table order, and only those whose command is enabled are
        // expected in ran_, so the keys of a greyed command must do nothing.
        for (const AcceleratorTemplate& accelerator : MainAccelerators()) {
            QTest::keySequence(frame_.get(),
                               QKeySequence::fromString(QString::fromLatin1(accelerator.keys)));
            if (frame_->IsCommandEnabled(accelerator.command))
                expected.push_back(accelerator.command);
        }
        QCOMPARE(ran_, expected);
        // Ctrl+C is the port dialog's key, not copy.
        QCOMPARE(ran_.front(), ID_SETTING_PORT);
    }

    // Ctrl+P is the print key and print has no handler here, so only Ctrl+R runs.
    void AcceleratorOfAGreyedCommandDoesNothing() {
        Make();
        ShowActive();
        frame_->SetCommandHandler(ID_READ_DATA, [this] { ran_.push_back(ID_READ_DATA); });
        QTest::keyClick(frame_.get(), Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(frame_.get(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(ran_, std::vector<int>{ID_READ_DATA});
    }

    void ToolbarButtonsReachTheirHandlers() {
        Make();
        HandleEverything();
        ShowActive();
        std::vector<int> layout;
        std::vector<int> expected;
        // Each action's data holds its command id. Separators are recorded as 0 in layout, so the
        // button order and the gaps are checked together.
        for (QAction* action : frame_->ToolBar()->actions()) {
            if (action->isSeparator()) {
                layout.push_back(0);
                continue;
            }
            layout.push_back(action->data().toInt());
            expected.push_back(action->data().toInt());
            QVERIFY(!action->icon().isNull());
            QTest::mouseClick(frame_->ToolBar()->widgetForAction(action), Qt::LeftButton);
        }
        QCOMPARE(layout, (std::vector<int>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_READ_DATA,
                                           ID_WRITE_DATA, 0, ID_FILE_PRINT, 0, ID_HELP_HELP}));
        QCOMPARE(ran_, expected);
    }

    // Read's tip has 32 characters and keeps the first 19. A missing key shows as Not Found, and
    // id 0 gives an empty tip.
    void ToolTipsAreCutTo19Characters() {
        Make();
        QCOMPARE(frame_->ToolTipText(ID_READ_DATA), QStringLiteral("Read all channels f"));
        QCOMPARE(frame_->ToolTipText(ID_FILE_NEW), QStringLiteral("New"));
        QCOMPARE(frame_->ToolTipText(ID_WRITE_DATA), QStringLiteral("Not Found"));
        QCOMPARE(frame_->ToolTipText(0), QString());

        // Asked at the moment the tip shows, so an edited file counts at once.
        HandleEverything();
        ShowActive();
        QWidget* button = frame_->ToolBar()->widgetForAction(frame_->CommandAction(ID_READ_DATA));
        const QPoint inside = button->rect().center();
        QHelpEvent help(QEvent::ToolTip, inside, button->mapToGlobal(inside));
        QApplication::sendEvent(button, &help);
        // QTRY_COMPARE retries because the tip appears through the event loop.
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Read all channels f"));
        // The new text has twenty characters and the tip keeps nineteen, so the cut counts
        // characters and not bytes.
        dir_->Write("english.lang",
                    "[String]\nIDS_TIP_32771=一二三四五六七八九十一二三四五六七八九十\n");
        QApplication::sendEvent(button, &help);
        QTRY_COMPARE(QToolTip::text(), QString::fromUtf8("一二三四五六七八九十一二三四五六七八九"));
        QToolTip::hideText();
    }

    void PortPaneShowsTheStoredPort() {
        // com=5 gives COM5, a file without com falls back to COM1, and ShowPort replaces the pane
        // text.
        Make("[setup]\ncom=5\n");
        QCOMPARE(frame_->PortPaneText(), QStringLiteral("COM5"));
        Make("[setup]\nsearchcom=0\n");
        QCOMPARE(frame_->PortPaneText(), QStringLiteral("COM1"));
        frame_->ShowPort(12);
        QCOMPARE(frame_->PortPaneText(), QStringLiteral("COM12"));
        // The message line, then the two panes.
        QCOMPARE(frame_->statusBar()->findChildren<QLabel*>().size(), 3);
        QCOMPARE(frame_->StatusMessage(), QString());
        frame_->ShowStatusMessage(QStringLiteral("480.00000 is outside"));
        QCOMPARE(frame_->StatusMessage(), QStringLiteral("480.00000 is outside"));
    }

    // A status note is also told to a screen reader, through the window's
    // notification; clearing the line tells nothing.
    void StatusNotesAreAnnounced() {
        // The announcer is a direct child of the frame, found by its object name. Its accessible
        // name keeps the last non-empty note.
        Make();
        frame_->ShowStatusMessage(QStringLiteral("Written and verified"));
        auto* notice = frame_->findChild<QWidget*>(QStringLiteral("qx418Announcer"),
                                                   Qt::FindDirectChildrenOnly);
        QVERIFY(notice != nullptr);
        QCOMPARE(notice->accessibleName(), QStringLiteral("Written and verified"));
        frame_->ShowStatusMessage(QString());
        QCOMPARE(notice->accessibleName(), QStringLiteral("Written and verified"));
    }

    void WindowIs900By650AndCannotGrow() {
        Make();
        ShowActive();
        // Within 900 x 650 and the screen's available area, wholly on it.
        const QRect area = frame_->screen()->availableGeometry();
        // The expected size is 900 x 650 shrunk to the available area minus the frame border, so
        // on a small screen the whole window still fits.
        const QSize limit = QSize(900, 650).boundedTo(area.size());
        QTRY_VERIFY(area.contains(frame_->frameGeometry()));
        const QSize border = frame_->frameGeometry().size() - frame_->size();
        QCOMPARE(frame_->size(), limit.boundedTo(area.size() - border));
        // With the maximum size equal to the current size, the resize to 1200 x 900 leaves the
        // size unchanged.
        QCOMPARE(frame_->maximumSize(), frame_->size());
        const QSize before = frame_->size();
        frame_->resize(1200, 900);
        QCOMPARE(frame_->size(), before);
        QCOMPARE(frame_->windowTitle(), QStringLiteral("QX418 Programmer"));
    }

    // canClose is asked on every close. While it returns false the window stays and onDestroy is
    // not called; once it allows closing, onDestroy runs exactly once, and destroying the frame
    // afterwards does not run it again.
    void ClosingAsksFirstAndThenClosesThePort() {
        Make();
        ShowActive();
        bool allow = false;
        int destroyed = 0;
        frame_->canClose = [&allow] { return allow; };
        frame_->onDestroy = [&destroyed] { ++destroyed; };
        QVERIFY(!frame_->close());
        QVERIFY(frame_->isVisible());
        QCOMPARE(destroyed, 0);
        allow = true;
        QVERIFY(frame_->close());
        QCOMPARE(destroyed, 1);
        frame_.reset();
        QCOMPARE(destroyed, 1);
    }

    void RecentFilesSitBetweenTheSeparators() {
        Make();
        frame_->SetCommandHandler(ID_FILE_MRU_FILE1 + 1,
                                  [this] { ran_.push_back(ID_FILE_MRU_FILE1 + 1); });
        frame_->SetRecentFiles({"/data/a.pgm", "/data/b.pgm"});
        QMenu* file = frame_->menuBar()->actions()[0]->menu();
        QStringList texts = ItemTexts(file);
        // Two entries, numbered &1 and &2, replace the Recent File placeholder between the
        // separators at indexes 10 and 13.
        QCOMPARE(texts.mid(10, 4), QStringList({"-", "&1 /data/a.pgm", "&2 /data/b.pgm", "-"}));
        QCOMPARE(frame_->RecentFileEntries(), QStringList({"/data/a.pgm", "/data/b.pgm"}));
        file->actions()[12]->trigger();
        QCOMPARE(ran_, std::vector<int>{ID_FILE_MRU_FILE1 + 1});
        QVERIFY(!file->actions()[11]->isEnabled()); // entry 1 has no handler here
        frame_->SetRecentFiles({});
        // An empty list brings back the 17 items of a fresh menu, with the disabled placeholder at
        // index 11.
        QCOMPARE(ItemTexts(file).size(), 17);
        QVERIFY(!file->actions()[11]->isEnabled());
    }
};

} // namespace qx418

QTEST_MAIN(qx418::MainFrameTest)
#include "main_frame_test.moc"
