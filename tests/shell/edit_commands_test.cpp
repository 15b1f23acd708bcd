// The Edit menu as a user reaches it: the mouse on the grid, the keys of the
// accelerator table, the menu items, with the shipped English texts.

#include "editor/frequency_edit.h"
#include "editor/in_place_combo.h"
#include "editor/wavet_view.h"
#include "factory/manual_calibration_dialog.h"
#include "factory/numeric_edit.h"
#include "grid/grid_widget.h"
#include "radio/codecs.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/dialog_builder.h"
#include "shell/main_frame.h"
#include "shell/menu_item_text.h"
#include "shell_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QtTest>

namespace qx418 {

namespace {

// A started shell with the shipped English texts and its main window shown and active, so key
// sequences reach the frame's shortcuts and clicks land on visible cells.
struct EditFixture : test::ShellFixture {
    EditFixture() {
        // The shipped texts, so step names and messages read as users see them.
        dir.Write("english.lang",
                  test::TempDir::Read(std::filesystem::path(QX418_DIST_DIR) / "english.lang"));
        Start();
        Frame()->show();
        QApplication::setActiveWindow(Frame());
        // Only a warning: the test goes on, and its later checks show whether the keys arrived.
        if (!QTest::qWaitForWindowActive(Frame()))
            qWarning("the main window did not become active");
    }

    CMainFrame* Frame() const { return app->MainFrame(); }
    // The frame's view is cast without a check, so it must be a CWavetView.
    CWavetView* View() const { return static_cast<CWavetView*>(Frame()->View()); }
    GridWidget* Grid() const { return View()->GridWindow(); }
    CWavetDoc& Doc() const { return app->Document(); }

    // Clicks the centre of the cell's screen rectangle, mapped into viewport coordinates; an empty
    // rectangle means the cell is off screen, and QVERIFY then returns from Click only, not from
    // the test.
    void Click(int row, int col, Qt::KeyboardModifiers modifiers = {}) {
        const QRect screen = Grid()->CellScreenRect(row, col);
        QVERIFY(!screen.isEmpty());
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, modifiers,
                          Grid()->viewport()->mapFromGlobal(screen.center()));
    }
    void Keys(const char* keys) {
        QTest::keySequence(Frame(), QKeySequence::fromString(QString::fromLatin1(keys)));
    }
    QString MenuText(int id) {
        // Refreshes the Edit actions first, so the text reflects the undo history as it stands
        // now.
        app->UpdateEditCommands();
        return MenuItemText(Frame()->CommandAction(id));
    }
    bool Enabled(int id) {
        app->UpdateEditCommands();
        return Frame()->CommandAction(id)->isEnabled();
    }
    // Text of channel n's receive frequency; the tests expect an empty string for an empty
    // channel.
    std::string Rx(int n) { return FrequencyToText(Doc().Image(), n, Side::Rx); }
    // Types a receive frequency into channel n's cell and presses Enter.
    void Type(int n, const QString& text) {
        Click(n, 1);
        // Typing goes to the in-place frequency editor that the click on column 1 opened.
        QTest::keyClicks(View()->FrequencyEditor(), text);
        QTest::keyClick(View()->FrequencyEditor(), Qt::Key_Return);
    }
    std::string Channel(int n) {
        const auto& raw = Doc().Image().Raw();
        // Channel n's record is the 16 bytes at offset 16*n, so channel 3 is bytes 48 to 63.
        return std::string(raw.begin() + 16 * n, raw.begin() + 16 * n + 16);
    }
};

} // namespace

class EditCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Each change test mode makes to the image is a step of its own: it
    // marks the document, closing the window asks to save it, and one Undo
    // takes it back to the document as it was.
    void TestModeChangesAreStepsThatMarkTheDocument_data() {
        // The flag chooses which path through the test-mode dialog changes the image, and the text
        // is the expected Undo item with its shortcut after a tab.
        QTest::addColumn<bool>("calibration");
        QTest::addColumn<QString>("undo");
        QTest::newRow("manual adjust mode")
            << false << QStringLiteral("&Undo Manual adjust mode\tCtrl+Z");
        QTest::newRow("calibration value") << true << QStringLiteral("&Undo Calibration\tCtrl+Z");
    }

    void TestModeChangesAreStepsThatMarkTheDocument() {
        QFETCH(bool, calibration);
        QFETCH(QString, undo);
        EditFixture f;
        CWavetDoc& doc = f.Doc();
        const MemoryImage fresh = doc.Image();
        // The test-mode dialog opens modal; it is worked once it stands.
        QTimer::singleShot(0, [calibration] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            QTest::keyClicks(FindControl<QLineEdit>(dialog, IDC_PASSWORD), "270815");
            if (calibration) {
                QTimer::singleShot(0, [] {
                    QWidget* manual = QApplication::activeModalWidget();
                    QVERIFY(manual);
                    // A value typed and left, as the field commits it.
                    FindControl<QLineEdit>(manual, IDC_CAL_TX_FREQ_LOW)->setText("77");
                    static_cast<ManualCalibrationDialog*>(manual)->Field(0)->Commit();
                    QTest::mouseClick(FindControl(manual, IDCANCEL), Qt::LeftButton);
                });
                QTest::mouseClick(FindControl(dialog, IDC_TEST1), Qt::LeftButton);
            } else {
                QTest::mouseClick(FindControl<QCheckBox>(dialog, IDC_MANUAL_ADJUST),
                                  Qt::LeftButton);
            }
            QTest::mouseClick(FindControl(dialog, IDCANCEL), Qt::LeftButton);
        });
        f.app->OnTestMode();
        if (calibration)
            QCOMPARE(doc.Image().CalibrationItem(0), 77);
        else
            QCOMPARE(doc.Image().ManualAdjustMode(), 1 - fresh.ManualAdjustMode());
        QVERIFY(doc.IsModified());
        QCOMPARE(f.MenuText(ID_EDIT_UNDO), undo);

        // A Cancel answer refuses the close, so the window stays up, and asked records that the
        // question was put.
        f.prompts.saveChangesAnswers = {DocumentPrompts::SaveChanges::Cancel};
        QVERIFY(!f.Frame()->close());
        QCOMPARE(f.prompts.asked, QStringList{"save changes"});

        // After the undo the document is unmodified again, so SaveModified must succeed without
        // asking.
        f.View()->Undo();
        QVERIFY(doc.Image() == fresh);
        QVERIFY(!doc.IsModified());
        QVERIFY(!f.Enabled(ID_EDIT_UNDO));
        f.prompts.asked.clear();
        QVERIFY(f.app->SaveModified());
        QVERIFY(f.prompts.asked.isEmpty());
    }

    void TheEditMenuStandsBetweenFileAndProgram() {
        EditFixture f;
        // Menu 1 is Edit and menu 2 is Program, per the checks that follow.
        QMenu* edit = f.Frame()->MenuAt(1);
        QCOMPARE(edit->title(), QStringLiteral("&Edit"));
        QCOMPARE(f.Frame()->MenuAt(2)->title(), QStringLiteral("&Program"));
        // A fresh document: nothing to undo. The grid starts with the
        // keyboard and a focus cell on channel 1, so its channel is there to
        // copy.
        QVERIFY(!f.Enabled(ID_EDIT_UNDO));
        QVERIFY(!f.Enabled(ID_EDIT_REDO));
        QVERIFY(f.Grid()->hasFocus());
        QCOMPARE(f.Grid()->Grid().GetFocusCell(), (CellCoord{1, 1}));
        QVERIFY(f.Enabled(ID_EDIT_SELECT_ALL));
        QCOMPARE(f.MenuText(ID_EDIT_UNDO), QStringLiteral("&Undo\tCtrl+Z"));
        f.Keys("Ctrl+A");
        // Ctrl+A selects every channel, 1 through 16.
        QCOMPARE(f.View()->SelectedChannels(), (std::pair<int, int>{1, 16}));
        QVERIFY(f.Enabled(ID_EDIT_COPY));
        // The grid's right-button menu over the selection is the same menu.
        const QRect cell = f.Grid()->CellScreenRect(4, 3);
        // A right click over a cell in the selection pops up the Edit menu itself; QTRY waits
        // because the popup opens asynchronously, and closing it ends its loop.
        QTest::mouseClick(f.Grid()->viewport(), Qt::RightButton, {},
                          f.Grid()->viewport()->mapFromGlobal(cell.center()));
        QTRY_VERIFY(edit->isVisible());
        edit->close();
    }

    void UndoAndRedoOverACellAToneASettingAndAPaste() {
        EditFixture f;
        CWavetDoc& doc = f.Doc();
        const MemoryImage fresh = doc.Image();

        // A cell commit: type a receive frequency.
        f.Click(1, 1);
        QTest::keyClicks(f.View()->FrequencyEditor(), QStringLiteral("446.1"));
        QTest::keyClick(f.View()->FrequencyEditor(), Qt::Key_Return);
        // The value is stored and shown with five decimals.
        QCOMPARE(f.Rx(1), std::string("446.10000"));
        QVERIFY(doc.IsModified());
        QCOMPARE(f.MenuText(ID_EDIT_UNDO), QStringLiteral("&Undo RX Freq, channel 1\tCtrl+Z"));
        const MemoryImage afterCell = doc.Image();

        // A tone choice: the first arrow key stores the next tone.
        f.Click(1, 2);
        // A click on a tone cell opens the combo editor at once, and the first Down stores index 1
        // without Enter.
        QVERIFY(f.View()->ToneEditor()->IsOpen());
        QTest::keyClick(f.View()->ToneEditor(), Qt::Key_Down);
        QCOMPARE(ToneToIndex(doc.Image(), 1, Side::Rx), 1);
        QCOMPARE(f.MenuText(ID_EDIT_UNDO), QStringLiteral("&Undo RX Tone, channel 1\tCtrl+Z"));
        const MemoryImage afterTone = doc.Image();

        // A settings change.
        auto* squelch = qobject_cast<QComboBox*>(f.View()->Control(IDC_SQUELCH_LIST));
        // Changing the index stores squelch level 7 directly; undoing it later restores index 3,
        // the fresh value.
        squelch->setCurrentIndex(7);
        QCOMPARE(doc.Image().SquelchLevel(), 7);
        QVERIFY(f.MenuText(ID_EDIT_UNDO).startsWith(QStringLiteral("&Undo Squelch")));
        const MemoryImage afterSetting = doc.Image();

        // A paste at channel 2, focused by a click on its row heading.
        QGuiApplication::clipboard()->setText(QStringLiteral("447.5\n"));
        // A click on the row heading (column 0) focuses channel 2 for the paste.
        f.Click(2, 0);
        f.Keys("Ctrl+V");
        QCOMPARE(f.Rx(2), std::string("447.50000"));
        QCOMPARE(f.MenuText(ID_EDIT_UNDO), QStringLiteral("&Undo Paste\tCtrl+Z"));

        f.Keys("Ctrl+Z");
        QVERIFY(doc.Image() == afterSetting);
        QCOMPARE(f.View()->Grid().GetCellText(2, 1), std::string());
        // Alt+Backspace is a second Undo shortcut.
        f.Keys("Alt+Backspace");
        QVERIFY(doc.Image() == afterTone);
        QCOMPARE(squelch->currentIndex(), 3);
        f.Keys("Ctrl+Z");
        QVERIFY(doc.Image() == afterCell);
        f.Keys("Ctrl+Z");
        QVERIFY(doc.Image() == fresh);
        // The document was unmodified only at its start, so undoing every step clears the mark.
        QVERIFY(!doc.IsModified()); // back where the document started
        QVERIFY(!f.Enabled(ID_EDIT_UNDO));
        QCOMPARE(f.MenuText(ID_EDIT_REDO), QStringLiteral("&Redo RX Freq, channel 1\tCtrl+Y"));

        f.Keys("Ctrl+Y");
        QVERIFY(doc.Image() == afterCell);
        QVERIFY(doc.IsModified());
        // Ctrl+Shift+Z, the Redo action and Ctrl+Y redo the tone, the setting and the paste in
        // that order, after which nothing is left to redo.
        f.Keys("Ctrl+Shift+Z");
        f.Frame()->CommandAction(ID_EDIT_REDO)->trigger();
        f.Keys("Ctrl+Y");
        QCOMPARE(f.Rx(2), std::string("447.50000"));
        QCOMPARE(doc.Image().SquelchLevel(), 7);
        QVERIFY(!f.Enabled(ID_EDIT_REDO));
    }

    void TwoCopiedRowsPasteAtChannelTen() {
        EditFixture f;
        CWavetDoc& doc = f.Doc();
        // Channels 1 and 2 are written straight into the image, with no step recorded;
        // UpdateAllViews makes the grid show them.
        TextToFrequency("446.00625", doc.Image(), 1, Side::Rx);
        TextToFrequency("446.00625", doc.Image(), 1, Side::Tx);
        // TX tone index 60 appears as D051N in the copied text.
        IndexToTone(doc.Image(), 1, Side::Tx, 60);
        TextToFrequency("410", doc.Image(), 2, Side::Rx);
        // Bandwidth 0 on channel 2 shows as "Narrow" in column 7 once pasted.
        doc.Image().SetBandwidth(2, 0);
        doc.UpdateAllViews();

        f.Click(1, 0);
        // A shift-click on a second row heading extends the selection to channels 1 and 2.
        f.Click(2, 0, Qt::ShiftModifier);
        QCOMPARE(f.View()->SelectedChannels(), (std::pair<int, int>{1, 2}));
        // Ctrl+Ins copies; the clipboard carries text/csv as well as tab-separated plain text.
        f.Keys("Ctrl+Ins");
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime->hasFormat(QStringLiteral("text/csv")));
        QVERIFY(mime->text().startsWith(QStringLiteral("446.00625\tOFF\t446.00625\tD051N\t")));

        f.Click(10, 0);
        f.Keys("Ctrl+V");
        // Both rows land byte for byte at channels 10 and 11.
        QCOMPARE(f.Channel(10), f.Channel(1));
        QCOMPARE(f.Channel(11), f.Channel(2));
        QCOMPARE(f.View()->Grid().GetCellText(11, 7), std::string("Narrow"));
    }

    void APastedColumnOfFrequenciesFillsRxFreqAndSaysWhatItClamped() {
        EditFixture f;
        // CRLF line ends; 500 lies above the band, so channel 7 stores 480 and the status line
        // names the clamp.
        QGuiApplication::clipboard()->setText(QStringLiteral("446.1\r\n446.2\r\n500\r\n"));
        f.Click(5, 0);
        f.Keys("Shift+Ins");
        QCOMPARE(f.Rx(5), std::string("446.10000"));
        QCOMPARE(f.Rx(6), std::string("446.20000"));
        QCOMPARE(f.Rx(7), std::string("480.00000"));
        QCOMPARE(f.Frame()->StatusMessage(),
                 QStringLiteral("500.00000 is outside 400-480 MHz: stored 480.00000"));
    }

    void CutAndDeleteClearTheSelectedChannels() {
        EditFixture f;
        for (int n : {3, 4})
            TextToFrequency("446.5", f.Doc().Image(), n, Side::Rx);
        f.Doc().UpdateAllViews();
        // Recording a step here gives Undo a point to come back to and names that step in the
        // menu.
        f.Doc().RecordStep("programmed");
        f.Click(3, 0);
        // Del on a row heading clears that whole channel and leaves channel 4 untouched.
        f.Keys("Del");
        QCOMPARE(f.Rx(3), std::string());
        QCOMPARE(f.Rx(4), std::string("446.50000"));
        f.Keys("Ctrl+Z");
        QCOMPARE(f.Rx(3), std::string("446.50000"));
        f.Keys("Ctrl+Y");
        QCOMPARE(f.Rx(3), std::string());
        f.Click(4, 0);
        // Shift+Del cuts: the channel is cleared and its text goes to the clipboard.
        f.Keys("Shift+Del");
        QCOMPARE(f.Rx(4), std::string());
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("446.50000")));
        f.Keys("Ctrl+Z");
        QCOMPARE(f.Rx(4), std::string("446.50000"));
    }

    // Delete on one focused cell clears that cell as emptying it in its
    // editor would; each is one step that Ctrl+Z takes back.
    void DeleteClearsTheFocusCellOnly_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QByteArray>("channel"); // channel 3's 16 bytes afterwards
        // Channel 3: 446.5 / 447.5, RX tone 88.5 (code 6), TX tone D023N
        // (code 0 of the normal DCS codes), options as new.
        QTest::newRow("RX Freq: the channel")
            << 1 << QByteArray::fromHex("FFFFFFFFFFFFFFFFFFFFFFFFFCFFFFFF");
        QTest::newRow("TX Freq: the transmit side")
            << 3 << QByteArray::fromHex("00006544FFFFFFFF06F8FFFFFCFFFFFF");
        QTest::newRow("RX Tone: no tone")
            << 2 << QByteArray::fromHex("0000654400007544FFFF00F9FCFFFFFF");
        QTest::newRow("TX Tone: no tone")
            << 4 << QByteArray::fromHex("000065440000754406F8FFFFFCFFFFFF");
        // An empty expectation means channel 3 must stay exactly as it was.
        QTest::newRow("an option: nothing") << 7 << QByteArray();
    }

    void DeleteClearsTheFocusCellOnly() {
        QFETCH(int, column);
        QFETCH(QByteArray, channel);
        EditFixture f;
        CWavetDoc& doc = f.Doc();
        TextToFrequency("446.5", doc.Image(), 3, Side::Rx);
        TextToFrequency("447.5", doc.Image(), 3, Side::Tx);
        IndexToTone(doc.Image(), 3, Side::Rx, 7);
        IndexToTone(doc.Image(), 3, Side::Tx, 53);
        doc.UpdateAllViews();
        doc.RecordStep("programmed");
        const std::string before = f.Channel(3);
        const std::string other = f.Channel(4);
        // Setting the focus cell directly opens no editor, and setFocus sends the keys to the
        // grid.
        f.View()->Grid().SetFocusCell(3, column);
        f.Grid()->setFocus();
        f.Keys("Del");
        const QByteArray after = QByteArray::fromStdString(f.Channel(3));
        QCOMPARE(after.toHex(),
                 (channel.isEmpty() ? QByteArray::fromStdString(before) : channel).toHex());
        QCOMPARE(f.Channel(4), other);
        if (channel.isEmpty()) {
            // No step was recorded: Undo still names the programming.
            QCOMPARE(f.MenuText(ID_EDIT_UNDO), QStringLiteral("&Undo programmed\tCtrl+Z"));
            return;
        }
        // A cleared cell is one step whose name carries the channel number.
        QVERIFY(f.MenuText(ID_EDIT_UNDO).contains(QStringLiteral(", channel 3")));
        f.Keys("Ctrl+Z");
        QCOMPARE(f.Channel(3), before);
    }

    // A decimal comma, typed into the editor or pasted into it or onto the
    // cell, is the decimal point: 446,5 is 446.50000, not 4465 clamped.
    void ADecimalCommaIsThePoint() {
        EditFixture f;
        f.Click(1, 1);
        QTest::keyClicks(f.View()->FrequencyEditor(), QStringLiteral("446,5"));
        QTest::keyClick(f.View()->FrequencyEditor(), Qt::Key_Return);
        QCOMPARE(f.Rx(1), std::string("446.50000"));

        QGuiApplication::clipboard()->setText(QStringLiteral("446,5"));
        f.Click(2, 1);
        // Clicking a frequency cell opens the editor, so Ctrl+V pastes into its text and Enter
        // commits it.
        QVERIFY(f.View()->FrequencyEditor()->IsOpen());
        QTest::keyClick(f.View()->FrequencyEditor(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(f.View()->FrequencyEditor(), Qt::Key_Return);
        QCOMPARE(f.Rx(2), std::string("446.50000"));

        f.Click(3, 0);
        // A paste onto the row heading also reads the comma as the point; an empty status line
        // means nothing was clamped.
        f.Keys("Ctrl+V");
        QCOMPARE(f.Rx(3), std::string("446.50000"));
        QCOMPARE(f.Frame()->StatusMessage(), QString());
    }

    // A note about an edit goes when the edit is undone, on New and after a
    // while; a switch of language writes it again in the new language, and
    // the Edit menu names earlier steps in the new language too.
    void StatusNotesAndStepNamesAreNeverStale() {
        EditFixture f;
        f.dir.Write("chinese.lang",
                    test::TempDir::Read(std::filesystem::path(QX418_DIST_DIR) / "chinese.lang"));
        // Pasted at channel 15, the second line fills channel 16, and the third line has no
        // channel left below it.
        QGuiApplication::clipboard()->setText(QStringLiteral("440\n441\n442\n"));
        f.Click(15, 0);
        f.Keys("Ctrl+V");
        QCOMPARE(f.Rx(16), std::string("441.00000"));
        QCOMPARE(f.Frame()->StatusMessage(),
                 QStringLiteral("1 more channel(s) did not fit below channel 16 and were not "
                                "pasted."));
        // Applying the language rewrites the current note and the step names in Chinese;
        // ShowStatusNote takes a function, so a note can be produced again.
        f.app->SetLanguagePath(f.dir / "chinese.lang");
        f.app->ApplyLanguage();
        QCOMPARE(f.Frame()->StatusMessage(),
                 QStringLiteral("另有 1 个信道超出第 16 信道，未粘贴。"));
        QVERIFY(f.MenuText(ID_EDIT_UNDO).contains(QStringLiteral("粘贴")));
        // The file dialogs' filter follows too.
        QCOMPARE(f.prompts.ProgramFileFilter(), QStringLiteral("对讲机写频数据文件(*.pgm)"));
        // Undoing the paste removes its note.
        f.Keys("Ctrl+Z");
        QCOMPARE(f.Frame()->StatusMessage(), QString());

        // Typing 500 clamps the value and leaves a note.
        f.Type(1, "500");
        QVERIFY(!f.Frame()->StatusMessage().isEmpty());
        QVERIFY(f.MenuText(ID_EDIT_UNDO).contains(QStringLiteral("信道 1")));
        f.app->SetLanguagePath(f.dir / "english.lang");
        f.app->ApplyLanguage();
        QCOMPARE(f.MenuText(ID_EDIT_UNDO), QStringLiteral("&Undo RX Freq, channel 1\tCtrl+Z"));
        QCOMPARE(f.Frame()->StatusMessage(),
                 QStringLiteral("500.00000 is outside 400-480 MHz: stored 480.00000"));
        // Ctrl+N asks whether to save; the Discard answer lets New go ahead, and the note goes
        // with the old document.
        f.prompts.saveChangesAnswers.push_back(DocumentPrompts::SaveChanges::Discard);
        f.Keys("Ctrl+N");
        QCOMPARE(f.Frame()->StatusMessage(), QString());

        // A 200 ms timeout makes the ordinary note disappear while QTRY polls.
        f.Frame()->SetStatusNoteTimeout(200);
        f.Frame()->ShowStatusMessage(QStringLiteral("a note"));
        QCOMPARE(f.Frame()->StatusMessage(), QStringLiteral("a note"));
        QTRY_COMPARE(f.Frame()->StatusMessage(), QString());
        // A lasting note stays.
        f.Frame()->ShowStatusNote([] { return QStringLiteral("lasting"); },
                                  CMainFrame::NoteLife::Lasting);
        // Twice the timeout passes, and the lasting note is still there.
        QTest::qWait(400);
        QCOMPARE(f.Frame()->StatusMessage(), QStringLiteral("lasting"));
    }

    void ImportAndExportThroughTheFileMenu() {
        EditFixture f;
        // A header line, then channel 3 at 446.5 with Low power (stored as TxPower 0), and channel
        // 4 at 146.52, which lies outside the band.
        const auto list = f.dir.Write("list.csv", "Location,Frequency,Power\n"
                                                  "3,446.5,Low\n"
                                                  "4,146.52,\n");
        f.prompts.listAnswers = {f.Q(list)};
        f.Frame()->CommandAction(ID_FILE_IMPORT_CHANNELS)->trigger();
        QCOMPARE(f.Rx(3), std::string("446.50000"));
        QCOMPARE(f.Doc().Image().TxPower(3), 0);
        QCOMPARE(f.messages.shown().size(), 1u);
        const std::string report = f.messages.shown().front().text;
        QVERIFY2(report.find("Line 3 (Location 4): 146.520000 MHz is outside") != std::string::npos,
                 report.c_str());
        QCOMPARE(f.MenuText(ID_EDIT_UNDO), QStringLiteral("&Undo Import channels\tCtrl+Z"));

        const auto out = f.dir / "out.csv";
        f.prompts.listAnswers = {f.Q(out)};
        f.Frame()->CommandAction(ID_FILE_EXPORT_CHANNELS)->trigger();
        const std::string written = test::TempDir::Read(out);
        // Only channel 3 holds data, so one channel is exported, with its frequency written to six
        // decimals.
        QVERIFY(written.find("\n3,,446.500000,,0.000000,") != std::string::npos);
        QVERIFY(f.Frame()->StatusMessage().startsWith(QStringLiteral("1 channel(s) exported")));

        // The whole import is a single step, so one undo empties channel 3 again.
        f.Keys("Ctrl+Z");
        QCOMPARE(f.Rx(3), std::string());
    }
};

} // namespace qx418

// QTEST_MAIN creates the application object and runs each private slot.
QTEST_MAIN(qx418::EditCommandsTest)
#include "edit_commands_test.moc"
