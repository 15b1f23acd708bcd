#include "editor/frequency_edit.h"
#include "editor/in_place_combo.h"
#include "editor/wavet_view.h"
#include "editor_fixture.h"
#include "grid/grid_widget.h"
#include "res/control_ids.h"
#include "res/dialog_builder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>
#include <map>
#include <memory>

namespace qx418 {
namespace {

// The real form over a fresh document, shown and active, driven with the
// mouse and the keyboard as a user would.
struct Form : test::EditorFixture {
    std::unique_ptr<CWavetView> view;

    Form() { Show(); }

    void Show() {
        view = std::make_unique<CWavetView>(doc, language, messages, settings);
        view->show();
        QApplication::setActiveWindow(view.get());
        if (!QTest::qWaitForWindowActive(view.get()))
            qWarning("the form did not become active");
    }

    GridWidget* Grid() const { return view->GridWindow(); }
    FrequencyEdit* Edit() const { return view->FrequencyEditor(); }
    ToneCombo* Tones() const { return view->ToneEditor(); }
    OptionCombo* Options() const { return view->OptionEditor(); }
    QComboBox* List(int id) const { return qobject_cast<QComboBox*>(view->Control(id)); }
    QCheckBox* Check(int id) const { return qobject_cast<QCheckBox*>(view->Control(id)); }

    QString Cell(int row, int col) {
        return QString::fromStdString(view->Grid().GetCellText(row, col));
    }
    bool ReadOnly(int row, int col) {
        return (view->Grid().GetCellState(row, col) & GCS_READONLY) != 0;
    }

    // A click on a cell: the grid moves its focus there and, on release,
    // asks the view to edit it.
    void Click(int row, int col) {
        const QRect screen = Grid()->CellScreenRect(row, col);
        QVERIFY(!screen.isEmpty());
        const QPoint at = Grid()->viewport()->mapFromGlobal(screen.center());
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, at);
    }
    // A click on a check box's box.
    void Tick(int id) {
        QCheckBox* box = Check(id);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    // Types into the frequency editor of a cell and presses Enter.
    void Type(int row, int col, const QString& text) {
        Click(row, col);
        QVERIFY(Edit()->IsOpen());
        if (text.isEmpty())
            QTest::keyClick(Edit(), Qt::Key_Backspace);
        else
            QTest::keyClicks(Edit(), text);
        QTest::keyClick(Edit(), Qt::Key_Return);
        QVERIFY(!Edit()->IsOpen());
    }
    // Drops a list editor's list with a click on its arrow; the list takes
    // the keyboard and the edit goes on.
    void Drop(InPlaceCombo* combo) {
        QTest::mouseClick(combo, Qt::LeftButton, {},
                          QPoint(combo->width() - 4, combo->height() / 2));
        QTRY_VERIFY(combo->view()->isVisible());
        QVERIFY(combo->IsOpen());
        // A list ignores a button release that comes right after it dropped.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
    }
    // Scrolls the dropped list to an item and clicks it.
    void Pick(InPlaceCombo* combo, int index) {
        QAbstractItemView* list = combo->view();
        const QModelIndex item = list->model()->index(index, 0);
        list->scrollTo(item);
        const QPoint at = list->visualRect(item).center();
        QVERIFY(list->viewport()->rect().contains(at));
        QTest::mouseMove(list->viewport(), at);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(!list->isVisible());
    }
    // The image changed behind the view's back: show it as after a load.
    void Reload() { doc.UpdateAllViews(); }

    std::array<std::uint8_t, 4> Bytes(std::size_t offset) {
        const auto& raw = Image().Raw();
        return {raw[offset], raw[offset + 1], raw[offset + 2], raw[offset + 3]};
    }
};

using Bytes4 = std::array<std::uint8_t, 4>;

// One case of the keyboard model: the focus cell, the keys pressed there
// (key names, or text typed as it stands), where the focus cell ends (none:
// the keyboard left the grid) and bytes of the image afterwards.
struct KeyCase {
    CellCoord from;
    QStringList keys;
    CellCoord to;
    std::size_t offset = 0; // 0: no bytes to check
    QByteArray bytes;
};

} // namespace
} // namespace qx418

Q_DECLARE_METATYPE(qx418::KeyCase)

namespace qx418 {
namespace {

// Presses the keys at whatever widget has the keyboard, as a user would.
void Press(const QStringList& keys) {
    static const std::map<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> named{
        {"Enter", {Qt::Key_Return, {}}},
        {"Tab", {Qt::Key_Tab, {}}},
        {"S-Tab", {Qt::Key_Backtab, Qt::ShiftModifier}},
        {"Up", {Qt::Key_Up, {}}},
        {"Down", {Qt::Key_Down, {}}},
        {"Left", {Qt::Key_Left, {}}},
        {"Right", {Qt::Key_Right, {}}},
        {"A-Down", {Qt::Key_Down, Qt::AltModifier}},
        {"F2", {Qt::Key_F2, {}}},
        {"F4", {Qt::Key_F4, {}}},
        {"Esc", {Qt::Key_Escape, {}}},
        {"Del", {Qt::Key_Delete, {}}},
    };
    const auto target = [] {
        QWidget* widget = QApplication::focusWidget();
        if (widget == nullptr)
            qFatal("no widget has the keyboard");
        return widget;
    };
    for (const QString& key : keys) {
        if (const auto found = named.find(key); found != named.end()) {
            QTest::keyClick(target(), found->second.first, found->second.second);
            continue;
        }
        // Each character goes where the keyboard is by then: the first one
        // may have opened an editor.
        for (QChar c : key)
            QTest::keyClick(target(), c.toLatin1());
    }
}

class WavetViewTest : public QObject {
    Q_OBJECT

private slots:
    void formHoldsTheTemplateControls() {
        Form f;
        for (int id : {IDC_GROUP_MODEL, IDC_GROUP_VOX, IDC_GROUP_SCAN, IDC_GROUP_OPTIONS,
                       IDC_RANGE_LIST, IDC_VOX_LEVEL_LIST, IDC_VOX_DELAY_LIST, IDC_CH16_SCAN,
                       IDC_SCAN_MODE_LIST, IDC_PRIORITY_LIST, IDC_BATTERY_SAVE, IDC_SQUELCH_LIST,
                       IDC_TX_LIMIT_LIST, IDC_VOICE_LIST, IDC_GRID})
            QVERIFY2(f.view->Control(id) && f.view->Control(id)->isVisible(),
                     qPrintable(QString::number(id)));
        // The hidden check boxes exist, carry the image and are never shown.
        QVERIFY(f.Check(IDC_BLUETOOTH) && !f.Check(IDC_BLUETOOTH)->isVisible());
        QVERIFY(f.Check(IDC_WIRED_CLONE) && !f.Check(IDC_WIRED_CLONE)->isVisible());
        QVERIFY(!f.Edit()->isVisible() && !f.Edit()->isEnabled());
        QVERIFY(!f.Tones()->isVisible() && !f.Options()->isVisible());
        // Translated group box titles; the others keep their template text.
        QCOMPARE(ControlText(f.view->Control(IDC_GROUP_MODEL)), QString("Model"));
        QCOMPARE(ControlText(f.view->Control(IDC_GROUP_VOX)), QString::fromUtf8("声控功能"));
        // The group boxes stand side by side above the grid.
        const QRect model = f.view->Control(IDC_GROUP_MODEL)->geometry();
        const QRect scan = f.view->Control(IDC_GROUP_SCAN)->geometry();
        const QRect options = f.view->Control(IDC_GROUP_OPTIONS)->geometry();
        const QRect grid = f.Grid()->geometry();
        QVERIFY(model.right() < scan.left() && scan.right() < options.left());
        QVERIFY(options.bottom() < grid.top());
    }

    void languageChangeRetranslatesEverything() {
        Form f;
        f.Type(1, 1, "446.1");
        std::string text(test::kEditorLanguage);
        for (auto [from, to] :
             {std::pair{"IDS_ChText1=RX Freq", "IDS_ChText1=Empfang"},
              std::pair{"IDS_WIDE=Wide", "IDS_WIDE=Breit"}, std::pair{"IDS_OFF=Off", "IDS_OFF=Aus"},
              std::pair{"1020=Model", "1020=Modell"}})
            text.replace(text.find(from), std::string(from).size(), to);
        f.language.SetPath(f.dir.Write("deutsch.lang", text));
        f.Reload();
        QCOMPARE(f.Cell(0, 1), QString("Empfang"));
        QCOMPARE(f.Cell(1, 7), QString("Breit"));
        QCOMPARE(f.Cell(1, 2), QString("Aus"));
        QCOMPARE(f.Tones()->itemText(0), QString("AUS"));
        QCOMPARE(f.List(IDC_VOX_LEVEL_LIST)->itemText(0), QString("Aus"));
        QCOMPARE(ControlText(f.view->Control(IDC_GROUP_MODEL)), QString("Modell"));
        QCOMPARE(f.Rx(1), std::string("446.10000"));
    }

    void freshImagePanel() {
        Form f;
        QCOMPARE(f.List(IDC_RANGE_LIST)->currentText(), QString("400-480MHz"));
        QCOMPARE(f.List(IDC_SQUELCH_LIST)->currentText(), QString("3"));
        QCOMPARE(f.List(IDC_VOX_LEVEL_LIST)->currentText(), QString("Off"));
        QCOMPARE(f.List(IDC_VOX_DELAY_LIST)->currentText(), QString("2.0"));
        QCOMPARE(f.List(IDC_TX_LIMIT_LIST)->currentText(), QString("60"));
        QCOMPARE(f.List(IDC_VOICE_LIST)->currentIndex(), 0);
        QCOMPARE(f.List(IDC_SCAN_MODE_LIST)->currentIndex(), 0);
        QCOMPARE(f.List(IDC_PRIORITY_LIST)->currentText(), QString("Off"));
        QCOMPARE(f.List(IDC_PRIORITY_LIST)->count(), 1);
        QVERIFY(f.Check(IDC_BATTERY_SAVE)->isChecked());
        QVERIFY(!f.Check(IDC_CH16_SCAN)->isChecked());
        QVERIFY(!f.Check(IDC_CH16_SCAN)->isEnabled());
        QVERIFY(!f.List(IDC_SCAN_MODE_LIST)->isEnabled());
        QVERIFY(!f.List(IDC_PRIORITY_LIST)->isEnabled());
        QCOMPARE(f.List(IDC_VOX_DELAY_LIST)->count(), 28);
        QCOMPARE(f.Cell(0, 1), QString("RX Freq"));
        QCOMPARE(f.Cell(16, 0), QString("16"));
        QVERIFY(f.ReadOnly(1, 2));
        QVERIFY(!f.doc.IsModified());
    }

    void typedFrequencyIsClampedAndCopied() {
        Form f;
        f.doc.DeleteContents();
        f.doc.SelectBand(0); // 136-174 MHz
        f.Reload();
        f.Type(1, 1, "400");
        QCOMPARE(f.Bytes(0x10), (Bytes4{0x00, 0x00, 0x40, 0x17}));
        QCOMPARE(f.Bytes(0x14), (Bytes4{0x00, 0x00, 0x40, 0x17}));
        QCOMPARE(f.Cell(1, 1), QString("174.00000"));
        QCOMPARE(f.Cell(1, 3), QString("174.00000"));
        QCOMPARE(f.Cell(1, 10), QString("Yes"));
        QVERIFY(!f.ReadOnly(1, 4));
        QVERIFY(f.doc.IsModified());
        // Enter gave the focus back to the grid and the editor is gone.
        QVERIFY(f.Grid()->hasFocus());
        QVERIFY(!f.Edit()->isVisible());
        QVERIFY(!f.view->Grid().IsEditorActive());
        f.Type(2, 1, "100");
        QCOMPARE(f.Rx(2), std::string("136.00000"));
    }

    void clearingTheReceiveFrequencyEmptiesTheChannel() {
        Form f;
        f.Type(3, 1, "446.00625");
        f.Image().SetToneBytes(3, Side::Rx, 0x00, 0xF8);
        f.Image().SetBusyLock(3, 1);
        f.Image().SetScanAdd(3, 0);
        auto raw = f.Image().Raw();
        raw[0x3C] |= 0xA0; // bits 5 and 7 of ChannelFlags: not ours
        raw[0x3D] = 0x00;  // ChannelFlags2: option B set to yes, the rest not ours
        f.Image().CopyIn(raw);
        f.Reload();
        QCOMPARE(f.Cell(3, 2), QString("67.0"));
        f.Type(3, 1, "");
        const auto& b = f.Image().Raw();
        for (std::size_t i = 0x30; i < 0x3C; ++i)
            QCOMPARE(b[i], std::uint8_t{0xFF});
        QCOMPARE(b[0x3C], std::uint8_t{0xFC});
        QCOMPARE(b[0x3D], std::uint8_t{0x20});
        for (int c = 1; c <= 10; ++c)
            QCOMPARE(f.Cell(3, c), QString());
        for (int c = 2; c <= 10; ++c)
            QVERIFY(f.ReadOnly(3, c));
        QVERIFY(!f.ReadOnly(3, 1));
    }

    void clearingOnlyTheTransmitFrequency() {
        Form f;
        f.Type(4, 1, "446.5");
        f.Click(4, 4);
        QVERIFY(f.Tones()->IsOpen());
        QTest::keyClick(f.Tones(), Qt::Key_Down); // Off -> 67.0
        f.Type(4, 3, "");
        QCOMPARE(f.Rx(4), std::string("446.50000"));
        QCOMPARE(f.Tx(4), std::string());
        QCOMPARE(f.Image().ToneType(4, Side::Tx), std::uint8_t{0xFF});
        QCOMPARE(f.Cell(4, 4), QString());
        QVERIFY(f.ReadOnly(4, 4));
        // A click on the read-only cell opens nothing.
        f.Click(4, 4);
        QVERIFY(!f.Tones()->IsOpen());
    }

    void commitWithoutChangeIsNoModification() {
        Form f;
        f.Type(5, 1, "446.1");
        f.doc.MarkSaved();
        f.Click(5, 1);
        QCOMPARE(f.Edit()->text(), QString("446.10000"));
        QCOMPARE(f.Edit()->selectedText(), QString("446.10000"));
        QTest::keyClick(f.Edit(), Qt::Key_Return);
        QVERIFY(!f.doc.IsModified());
    }

    void storedOutOfBandFrequencyIsClampedWhenTheEditorIsLeft() {
        Form f;
        f.Program(2, "446.1");
        f.Image().SetFrequencyBytes(2, Side::Rx, {0x00, 0x00, 0x00, 0x50}); // 500 MHz
        f.Reload();
        QCOMPARE(f.Cell(2, 1), QString("500.00000"));
        f.Click(2, 1);
        QVERIFY(f.Edit()->IsOpen());
        f.Click(7, 1); // leaving by a click on another cell
        QCOMPARE(f.Rx(2), std::string("480.00000"));
        QCOMPARE(f.Cell(2, 1), QString("480.00000"));
        QVERIFY(f.doc.IsModified());
        // The click went on to open the editor of the cell clicked.
        QVERIFY(f.Edit()->IsOpen());
        QCOMPARE(f.view->Table().EditRow(), 7);
    }

    void characterFilterAndLimit() {
        Form f;
        f.Click(1, 1);
        QTest::keyClicks(f.Edit(), "4a4-6, .0.0625x9");
        QCOMPARE(f.Edit()->text(), QString("446.00625")); // nine characters, the tenth refused
        QTest::keyClick(f.Edit(), Qt::Key_Home);
        QTest::keyClick(f.Edit(), Qt::Key_Delete);
        QTest::keyClick(f.Edit(), Qt::Key_Period); // the text still holds a point
        QCOMPARE(f.Edit()->text(), QString("46.00625"));
        QTest::keyClick(f.Edit(), Qt::Key_End);
        QTest::keyClick(f.Edit(), Qt::Key_Backspace);
        QCOMPARE(f.Edit()->text(), QString("46.0062"));
        // The whole text selected: a point is still refused, a digit replaces it.
        f.Edit()->selectAll();
        QTest::keyClick(f.Edit(), Qt::Key_Period);
        QCOMPARE(f.Edit()->text(), QString("46.0062"));
        QTest::keyClick(f.Edit(), Qt::Key_4);
        QCOMPARE(f.Edit()->text(), QString("4"));
        // Pasted text passes the filter but not the limit, and is checked on commit.
        f.Edit()->selectAll();
        f.Edit()->insert("44x.0123456789");
        QCOMPARE(f.Edit()->text().size(), 9);
        QTest::keyClick(f.Edit(), Qt::Key_Return);
        QCOMPARE(f.Rx(1), std::string("400.00000")); // "44x.01234" reads 44 MHz: below the band
    }

    void escapeRestoresAndEnterCommits() {
        Form f;
        f.Type(6, 1, "446.1");
        f.doc.MarkSaved();
        f.Click(6, 1);
        QTest::keyClicks(f.Edit(), "440");
        QTest::keyClick(f.Edit(), Qt::Key_Escape);
        QVERIFY(!f.Edit()->IsOpen());
        QVERIFY(f.Grid()->hasFocus());
        QCOMPARE(f.Rx(6), std::string("446.10000"));
        QVERIFY(!f.doc.IsModified());
        // Enter on the focus cell opens the editor again; Enter commits.
        QTest::keyClick(f.Grid(), Qt::Key_Return);
        QVERIFY(f.Edit()->IsOpen());
        QTest::keyClicks(f.Edit(), "440");
        QTest::keyClick(f.Edit(), Qt::Key_Return);
        QCOMPARE(f.Rx(6), std::string("440.00000"));
        QCOMPARE(f.Tx(6), std::string("446.10000")); // the transmit side stays
        QVERIFY(f.doc.IsModified());
    }

    void anotherWindowTakingOverCommitsTheEdit() {
        Form f;
        f.Click(2, 1);
        QTest::keyClicks(f.Edit(), "446.5");
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(f.Rx(2), std::string("446.50000"));
        QVERIFY(!f.Edit()->IsOpen());
        QVERIFY(f.doc.IsModified());
    }

    void toneList() {
        Form f;
        f.Type(1, 1, "446.1");
        f.doc.MarkSaved();
        f.Click(1, 2);
        ToneCombo* tones = f.Tones();
        QVERIFY(tones->IsOpen());
        QCOMPARE(tones->count(), 261);
        QCOMPARE(tones->itemText(0), QString("OFF"));
        QCOMPARE(tones->itemText(1), QString("67.0"));
        QCOMPARE(tones->itemText(52), QString("64.7"));
        QCOMPARE(tones->itemText(53), QString("D023N"));
        QCOMPARE(tones->itemText(157), QString("D023I"));
        QCOMPARE(tones->itemText(260), QString("D526I"));
        QCOMPARE(tones->currentIndex(), 0);
        QVERIFY(f.view->Grid().IsEditorActive());
        // The first move stores that tone and closes the list.
        QTest::keyClick(tones, Qt::Key_Down);
        QVERIFY(!tones->IsOpen());
        QCOMPARE(f.Image().ToneCode(1, Side::Rx), std::uint8_t{0x00});
        QCOMPARE(f.Image().ToneType(1, Side::Rx), std::uint8_t{0xF8});
        QCOMPARE(f.Cell(1, 2), QString("67.0"));
        QVERIFY(f.doc.IsModified());
        QVERIFY(!f.view->Grid().IsEditorActive());
        // Reopened on a tone, the list shows that tone; Esc leaves it stored.
        f.Image().SetToneBytes(1, Side::Tx, 0x67, 0xFB);
        f.Reload();
        QCOMPARE(f.Cell(1, 4), QString("D526I"));
        f.Click(1, 4);
        QCOMPARE(tones->currentIndex(), 260);
        QTest::keyClick(tones, Qt::Key_Escape);
        QVERIFY(!tones->IsOpen());
        QCOMPARE(f.Image().ToneType(1, Side::Tx), std::uint8_t{0xFB});
    }

    void droppedToneListStoresTheToneClicked() {
        Form f;
        f.Type(1, 1, "446.1");
        f.doc.MarkSaved();
        f.Click(1, 2);
        ToneCombo* tones = f.Tones();
        f.Drop(tones);
        QVERIFY(f.view->Grid().IsEditorActive());
        // The list hangs below the cell, at most twelve tones high (less
        // where the screen ends), and scrolls.
        QWidget* popup = tones->view()->window();
        QVERIFY(popup->mapToGlobal(QPoint(0, 0)).y() >=
                tones->mapToGlobal(QPoint(0, tones->height())).y() - 1);
        const int rows = tones->view()->viewport()->height() / tones->view()->sizeHintForRow(0);
        QVERIFY2(rows >= 5 && rows <= 12, qPrintable(QString::number(rows)));
        QVERIFY(tones->view()->verticalScrollBar()->isVisible());
        // Far down the list, among the inverted DCS codes (item 157 is the
        // first, code byte 0).
        const int index = 200;
        f.Pick(tones, index);
        QVERIFY(!tones->IsOpen());
        QCOMPARE(f.Image().ToneCode(1, Side::Rx), std::uint8_t(index - 157));
        QCOMPARE(f.Image().ToneType(1, Side::Rx), std::uint8_t{0xFB});
        QCOMPARE(f.Cell(1, 2), tones->itemText(index));
        QVERIFY(f.doc.IsModified());
        QVERIFY(!f.view->Grid().IsEditorActive());
        QVERIFY(f.Grid()->hasFocus());

        // The tone already shown, picked again, is stored again (here over
        // bytes changed behind the view's back).
        f.Image().SetToneBytes(1, Side::Rx, 0xFF, 0xFF);
        f.doc.MarkSaved();
        f.Click(1, 2);
        QCOMPARE(tones->currentIndex(), index);
        f.Drop(tones);
        f.Pick(tones, index);
        QCOMPARE(f.Image().ToneCode(1, Side::Rx), std::uint8_t(index - 157));
        QCOMPARE(f.Image().ToneType(1, Side::Rx), std::uint8_t{0xFB});
        QVERIFY(f.doc.IsModified());
    }

    void droppedOptionListStoresEveryClickAndStaysOpen() {
        Form f;
        f.Type(1, 1, "446.1");
        f.Click(1, 5);
        OptionCombo* options = f.Options();
        f.Drop(options);
        f.Pick(options, 2);
        QCOMPARE(f.Image().BusyLock(1), 2);
        QCOMPARE(f.Cell(1, 5), QString("QT/DQT"));
        QVERIFY(options->IsOpen());
        QVERIFY(options->hasFocus());
        // The option already selected, chosen again, is stored again.
        f.Image().SetBusyLock(1, 0);
        f.Drop(options);
        f.Pick(options, 2);
        QCOMPARE(f.Image().BusyLock(1), 2);
        QVERIFY(options->IsOpen());
        // Dropped by the keyboard (F4, Alt+Down): arrows and Enter in the list.
        QTest::keyClick(options, Qt::Key_F4);
        QTRY_VERIFY(options->view()->isVisible());
        QTest::keyClick(options->view(), Qt::Key_Up);
        QTest::keyClick(options->view(), Qt::Key_Return);
        QTRY_VERIFY(!options->view()->isVisible());
        QCOMPARE(f.Image().BusyLock(1), 1);
        QVERIFY(options->IsOpen());
        QTest::keyClick(options, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(options->view()->isVisible());
        QTest::keyClick(options->view(), Qt::Key_Escape);
        QTRY_VERIFY(!options->view()->isVisible());
        QVERIFY(options->IsOpen());
        QCOMPARE(f.Image().BusyLock(1), 1);
        // Another cell takes the focus: the list closes without storing and
        // opens again on that cell.
        f.Click(1, 8);
        QCOMPARE(f.view->Table().EditColumn(), 8);
        QCOMPARE(options->currentText(), QString("High"));
        QCOMPARE(f.Image().BusyLock(1), 1);
        QCOMPARE(f.Image().TxPower(1), 1);
    }

    // The keyboard model, case by case. Channel 1 receives and transmits on
    // 446.1; channel 2 is empty.
    void keyboardModel_data() {
        QTest::addColumn<KeyCase>("c");
        const auto add = [](const char* name, KeyCase c) { QTest::newRow(name) << c; };
        const CellCoord out{-1, -1};
        add("Enter edits, Enter commits and goes down",
            {{1, 1}, {"Enter", "446,5", "Enter"}, {2, 1}, 0x10, QByteArray::fromHex("00006544")});
        add("a typed digit starts the edit of an empty channel",
            {{2, 1}, {"446.2", "Enter"}, {3, 1}, 0x20, QByteArray::fromHex("0000624400006244")});
        add("a typed point starts the edit", {{1, 1}, {".5", "Enter"}, {2, 1}, 0, {}});
        add("a letter does not start a frequency edit", {{1, 1}, {"x"}, {1, 1}, 0, {}});
        add("F2 edits, Tab commits and goes right",
            {{1, 3}, {"F2", "447", "Tab"}, {1, 4}, 0x14, QByteArray::fromHex("00007044")});
        add("Shift+Tab commits and goes left",
            {{1, 3}, {"F2", "447", "S-Tab"}, {1, 2}, 0x14, QByteArray::fromHex("00007044")});
        add("Up commits and goes up",
            {{2, 1}, {"F2", "446.3", "Up"}, {1, 1}, 0x20, QByteArray::fromHex("00006344")});
        add("Down commits and goes down",
            {{1, 1}, {"F2", "446.3", "Down"}, {2, 1}, 0x10, QByteArray::fromHex("00006344")});
        add("Esc cancels",
            {{1, 1}, {"F2", "447", "Esc"}, {1, 1}, 0x10, QByteArray::fromHex("00006144")});
        add("Tab at the last cell leaves the grid", {{16, 10}, {"Tab"}, out, 0, {}});
        add("Shift+Tab at the first cell leaves the grid", {{1, 1}, {"S-Tab"}, out, 0, {}});
        add("Tab within a row", {{1, 10}, {"Tab"}, {2, 1}, 0, {}});
        add("a whole tone code typed quickly is that code",
            {{1, 4}, {"D754N", "Enter"}, {1, 4}, 0x1A, QByteArray::fromHex("52F9")});
        add("a typed tone is chosen when the typing pauses",
            {{1, 2}, {"88.5"}, {1, 2}, 0x18, QByteArray::fromHex("07F8")});
        // Bandwidth is bit 3 of the flags byte: Narrow clears it.
        add("a letter on an option cell types ahead in its list",
            {{1, 7}, {"n", "Enter"}, {1, 7}, 0x1C, QByteArray::fromHex("F4")});
    }

    void keyboardModel() {
        QFETCH(KeyCase, c);
        Form f;
        f.Program(1, "446.1");
        f.Reload();
        f.view->Grid().SetFocusCell(c.from.row, c.from.col);
        f.Grid()->setFocus();
        Press(c.keys);
        // A type-ahead choice is made once the typing pauses.
        QTest::qWait(QApplication::keyboardInputInterval() + 100);
        if (c.to.row < 0) {
            QVERIFY(!f.Grid()->hasFocus());
            QVERIFY(f.view->Form()->isAncestorOf(QApplication::focusWidget()));
        } else {
            QVERIFY(f.Grid()->hasFocus() || f.Options()->hasFocus());
            QCOMPARE(f.view->Grid().GetFocusCell(), c.to);
        }
        if (c.offset != 0) {
            const auto& raw = f.Image().Raw();
            const QByteArray stored(reinterpret_cast<const char*>(raw.data()) + c.offset,
                                    c.bytes.size());
            QCOMPARE(stored.toHex(), c.bytes.toHex());
        }
    }

    // F4 and Alt+Down on a list cell open its editor with the list dropped.
    void dropKeysOpenTheListDropped() {
        Form f;
        f.Program(1, "446.1");
        f.Reload();
        for (const QStringList& keys : {QStringList{"F4"}, QStringList{"A-Down"}}) {
            f.view->Grid().SetFocusCell(1, 5);
            f.Grid()->setFocus();
            Press(keys);
            QVERIFY(f.Options()->IsOpen());
            QTRY_VERIFY(f.Options()->view()->isVisible());
            QTest::keyClick(f.Options()->view(), Qt::Key_Escape);
            QTRY_VERIFY(!f.Options()->view()->isVisible());
            QTest::keyClick(f.Options(), Qt::Key_Escape);
            QVERIFY(f.Grid()->hasFocus());
        }
    }

    // A user without a mouse: Tab from the last list of the settings panel
    // into the grid, a frequency typed, a tone picked by type-ahead in the
    // dropped list, an option chosen with the arrow keys.
    void keyboardAloneEditsAChannel() {
        Form f;
        QComboBox* voice = f.List(IDC_VOICE_LIST);
        voice->setFocus();
        QTest::keyClick(voice, Qt::Key_Tab);
        QVERIFY(f.Grid()->hasFocus());
        QCOMPARE(f.view->Grid().GetFocusCell(), (CellCoord{1, 1}));

        QTest::keyClick(f.Grid(), Qt::Key_Return);
        QVERIFY(f.Edit()->IsOpen());
        QTest::keyClicks(f.Edit(), "446.1");
        QTest::keyClick(f.Edit(), Qt::Key_Return);
        QVERIFY(f.Grid()->hasFocus());
        QCOMPARE(f.Bytes(0x10), (Bytes4{0x00, 0x00, 0x61, 0x44}));
        // Enter went down the column.
        QCOMPARE(f.view->Grid().GetFocusCell(), (CellCoord{2, 1}));

        QTest::keyClick(f.Grid(), Qt::Key_Up);
        QTest::keyClick(f.Grid(), Qt::Key_Right);
        QTest::keyClick(f.Grid(), Qt::Key_Return);
        ToneCombo* tones = f.Tones();
        QVERIFY(tones->IsOpen());
        QTest::keyClick(tones, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(tones->view()->isVisible());
        QTest::keyClicks(tones->view(), "88.5");
        QTest::keyClick(tones->view(), Qt::Key_Return);
        QTRY_VERIFY(!tones->IsOpen());
        QCOMPARE(f.Image().ToneCode(1, Side::Rx), std::uint8_t{7});
        QCOMPARE(f.Image().ToneType(1, Side::Rx), std::uint8_t{0xF8});
        QCOMPARE(f.Cell(1, 2), QString("88.5"));
        QVERIFY(f.Grid()->hasFocus());

        // Tab to bandwidth, a move of the closed list stores Narrow, Enter
        // hands the keyboard back to the grid.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(f.Grid(), Qt::Key_Tab);
        QCOMPARE(f.view->Grid().GetFocusCell(), (CellCoord{1, 7}));
        QTest::keyClick(f.Grid(), Qt::Key_Return);
        OptionCombo* options = f.Options();
        QVERIFY(options->IsOpen());
        QTest::keyClick(options, Qt::Key_Up);
        QCOMPARE(f.Image().Bandwidth(1), 0);
        QTest::keyClick(options, Qt::Key_Return);
        QVERIFY(!options->IsOpen());
        QVERIFY(f.Grid()->hasFocus());
        QVERIFY(f.doc.IsModified());
    }

    void optionListStaysOpenAndStoresEverySelection() {
        Form f;
        f.Type(1, 1, "446.1");
        f.Click(1, 5);
        OptionCombo* options = f.Options();
        QVERIFY(options->IsOpen());
        QCOMPARE(options->count(), 3);
        QCOMPARE(options->itemText(1), QString("Carrier"));
        QCOMPARE(options->currentText(), QString("Off"));
        QTest::keyClick(options, Qt::Key_Down);
        QCOMPARE(f.Image().BusyLock(1), 1);
        QVERIFY(options->IsOpen());
        QTest::keyClick(options, Qt::Key_Down);
        QCOMPARE(f.Image().BusyLock(1), 2);
        QCOMPARE(f.Cell(1, 5), QString("QT/DQT"));
        // Esc shows the previous text again but stores nothing.
        QTest::keyClick(options, Qt::Key_Escape);
        QCOMPARE(options->currentText(), QString("Off"));
        QVERIFY(!options->IsOpen());
        QVERIFY(!f.view->Grid().IsEditorActive());
        QCOMPARE(f.Image().BusyLock(1), 2);

        const std::uint8_t flags = f.Byte(0x1C);
        f.Click(1, 8);
        QCOMPARE(options->itemText(0), QString("Low"));
        QCOMPARE(options->currentText(), QString("High"));
        QTest::keyClick(options, Qt::Key_Up);
        QCOMPARE(f.Byte(0x1C), std::uint8_t(flags & ~0x10));
        f.Click(1, 9);
        QTest::keyClick(options, Qt::Key_Down); // Yes -> No: bit 5 of the second byte
        QCOMPARE(f.Byte(0x1D), std::uint8_t{0xFF});
        QCOMPARE(f.Cell(1, 9), QString("No"));
    }

    void scanRulesWithTwoScannedChannels() {
        Form f;
        f.Type(1, 1, "446.1");
        QVERIFY(!f.Check(IDC_CH16_SCAN)->isEnabled());
        f.Type(9, 1, "446.2");
        QVERIFY(f.Check(IDC_CH16_SCAN)->isEnabled());
        QVERIFY(!f.List(IDC_SCAN_MODE_LIST)->isEnabled());
        QCOMPARE(f.List(IDC_PRIORITY_LIST)->count(), 3);

        f.Tick(IDC_CH16_SCAN);
        QVERIFY(f.Check(IDC_CH16_SCAN)->isChecked());
        QCOMPARE(f.Image().Channel16Scan(), 1);
        QVERIFY(f.List(IDC_SCAN_MODE_LIST)->isEnabled());
        QVERIFY(f.List(IDC_PRIORITY_LIST)->isEnabled());

        // Channel 9 leaves the scan list.
        f.Click(9, 10);
        QCOMPARE(f.Options()->currentText(), QString("Yes"));
        QTest::keyClick(f.Options(), Qt::Key_Up);
        QCOMPARE(f.Image().ScanAdd(9), 0);
        QVERIFY(!f.Check(IDC_CH16_SCAN)->isChecked());
        QVERIFY(!f.Check(IDC_CH16_SCAN)->isEnabled());
        QVERIFY(!f.List(IDC_SCAN_MODE_LIST)->isEnabled());
        QVERIFY(!f.List(IDC_PRIORITY_LIST)->isEnabled());
        QCOMPARE(f.Image().Channel16Scan(), 0);
        QCOMPARE(f.List(IDC_PRIORITY_LIST)->count(), 2);
    }

    void priorityChannelGoesWithItsFrequency() {
        Form f;
        f.Type(1, 1, "446.1");
        f.Type(3, 1, "446.3");
        f.Tick(IDC_CH16_SCAN);
        QComboBox* priority = f.List(IDC_PRIORITY_LIST);
        QCOMPARE(priority->itemText(2), QString("3"));
        QTest::keyClick(priority, Qt::Key_End);
        QCOMPARE(f.Image().PriorityChannel(), 3);
        f.Type(3, 1, "");
        QCOMPARE(priority->count(), 2);
        QCOMPARE(priority->currentText(), QString("Off"));
        QCOMPARE(f.Image().PriorityChannel(), 0);
    }

    void voxDelay() {
        Form f;
        f.Image().SetVoxDelay(-3); // stored byte 0x00
        f.Reload();
        QComboBox* delay = f.List(IDC_VOX_DELAY_LIST);
        QCOMPARE(delay->currentText(), QString("3.0"));
        QTest::keyClick(delay, Qt::Key_Home);
        QCOMPARE(delay->currentText(), QString("0.3"));
        QCOMPARE(f.Byte(0x3C4), std::uint8_t{0x03});
        QVERIFY(f.doc.IsModified());
    }

    void thirdScanTypeEntry() {
        Form f;
        std::string text(test::kEditorLanguage);
        text.replace(text.find("1=Carrier\n"), 10, "1=Carrier\n2=Search\n");
        f.dir.Write("english.lang", text);
        f.Type(1, 1, "446.1");
        f.Type(2, 1, "446.2");
        f.Tick(IDC_CH16_SCAN);
        f.Reload();
        QComboBox* mode = f.List(IDC_SCAN_MODE_LIST);
        QCOMPARE(mode->count(), 3);
        QVERIFY(mode->isEnabled());
        QTest::keyClick(mode, Qt::Key_End);
        QCOMPARE(mode->currentText(), QString("Search"));
        QCOMPARE(f.Image().ScanMode(), 1);
    }

    void settingsListsStoreTheirValues() {
        Form f;
        QTest::keyClick(f.List(IDC_SQUELCH_LIST), Qt::Key_End);
        QTest::keyClick(f.List(IDC_VOX_LEVEL_LIST), Qt::Key_Down);
        QTest::keyClick(f.List(IDC_TX_LIMIT_LIST), Qt::Key_Home);
        QTest::keyClick(f.List(IDC_VOICE_LIST), Qt::Key_End);
        f.Tick(IDC_BATTERY_SAVE);
        QCOMPARE(f.Byte(0x3C2), std::uint8_t{9});
        QCOMPARE(f.Byte(0x3C3), std::uint8_t{1});
        QCOMPARE(f.Byte(0x3C5), std::uint8_t{0});
        QCOMPARE(f.Byte(0x3C1), std::uint8_t{2});
        QCOMPARE(f.Image().BatterySave(), 0);
        QVERIFY(f.doc.IsModified());
    }

    void rangeChangeWithCancelAndOk() {
        Form f;
        f.Type(1, 1, "446.1");
        f.doc.MarkSaved();
        QComboBox* range = f.List(IDC_RANGE_LIST);
        f.messages.Answer(MbResult::Cancel);
        QTest::keyClick(range, Qt::Key_Home);
        QCOMPARE(f.messages.shown().size(), std::size_t{1});
        QCOMPARE(f.messages.shown()[0].caption, std::string("Confirm"));
        QCOMPARE(range->currentIndex(), 2);
        QCOMPARE(f.Rx(1), std::string("446.10000"));
        QCOMPARE(f.Cell(1, 1), QString("446.10000"));
        QVERIFY(!f.doc.IsModified());

        f.messages.Answer(MbResult::Ok);
        QTest::keyClick(range, Qt::Key_Home);
        QCOMPARE(f.messages.shown().size(), std::size_t{2});
        QCOMPARE(range->currentIndex(), 0);
        QCOMPARE(f.Rx(1), std::string());
        QCOMPARE(f.Cell(1, 1), QString());
        QCOMPARE(f.Bytes(0x08), (Bytes4{0x60, 0x13, 0x40, 0x17}));
        QVERIFY(f.doc.IsModified());
        // The new band's limits hold at once.
        f.Type(1, 1, "446.1");
        QCOMPARE(f.Rx(1), std::string("174.00000"));
    }
};

} // namespace
} // namespace qx418

QTEST_MAIN(qx418::WavetViewTest)
#include "wavet_view_test.moc"
