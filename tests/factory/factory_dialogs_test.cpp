/*
 * Drives the three factory dialogs through real Qt widgets against a FactoryBench, and checks what
 * they store in the document's image, the message boxes they show, the frames the simulated radio
 * logs and whether the serial port is left closed. The entry dialog's password gates its other
 * controls. The manual dialog edits the fifteen calibration fields and reads or writes the block.
 * The automatic dialog, opened after a read that keeps the port open, sends an adjust frame for
 * each settled scroll bar value. ModalWatcher closes the modal dialogs that blocking clicks open,
 * and ScrollPart, SendMouse and ClickArrow aim mouse input at scroll bar parts as the current
 * style lays them out.
 */
#include "factory/auto_calibration_dialog.h"
#include "factory/manual_calibration_dialog.h"
#include "factory/numeric_edit.h"
#include "factory/test_mode_dialog.h"
#include "factory_bench.h"
#include "platform/profile.h"
#include "res/control_ids.h"
#include "res/dialog_builder.h"
#include "res/up_down_control.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

using namespace qx418;
using namespace qx418::test;

// Lets QTest data columns and QFETCH carry the lists of simulator options.
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// Band index given to SelectBand; for the three bench bands the index equals the class that adjust
// frames carry.
constexpr int kDefaultBand = 2; // 136-470 MHz: band class 2

// The first 16 calibration bytes the simulated radio holds in most tests.
const std::vector<std::uint8_t> kRadioBlock{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88,
                                            0x99, 0x9C, 0x40, 0x05, 0x00, 0xAB, 0xCD, 0xEF};

// Puts the frame's fixed four bytes, 0x4B, 0x03, 0xE0 and 0x08, in front of an eight-byte record,
// so expected adjust frames can be written as their records.
Frame AdjustFrame(const std::array<std::uint8_t, 8>& record) {
    Frame frame{0x4B, 0x03, 0xE0, 0x08};
    for (std::uint8_t b : record)
        frame.push_back(b);
    return frame;
}

// Keyboard and focus checks only work in the active window, so this waits until the window manager
// has activated it.
void Activate(QWidget* window) {
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Runs `check` on the next modal dialog as soon as it is shown, then closes
// it so that the caller's blocking call returns. Stops watching when it goes.
class ModalWatcher {
public:
    // Polls every 10 ms for a visible modal QDialog, because a click that opens one blocks until
    // it closes. On the first one found it stops polling, runs `check`, and rejects the dialog if
    // `check` left it open, so the blocked call returns. The timer belongs to the watcher, so
    // destroying the watcher ends the watch; it must outlive the click it watches.
    explicit ModalWatcher(std::function<void(QDialog*)> check) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, check] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            timer_.stop();
            seen_ = true;
            check(dialog);
            // `check` may have closed the dialog itself, as the port search cancel does.
            if (dialog->isVisible())
                dialog->reject();
        });
        timer_.start();
    }
    bool Seen() const { return seen_; }

private:
    QTimer timer_;
    bool seen_ = false;
};

// Fills a slider style option from the bar's current state, so the rectangle matches what the
// style paints now. Part sizes depend on the platform style, and a page area may be empty.
QRect ScrollPart(QScrollBar* bar, QStyle::SubControl part) {
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar);
}

// Builds the event by hand so that a move carries no triggering button but still lists the held
// button, which is what makes the bar treat it as a drag. sendEvent delivers it before returning.
void SendMouse(QScrollBar* bar, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, at, bar->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &event);
}

// A press and release at the arrow's centre: one line step, and the end of the scroll.
void ClickArrow(QScrollBar* bar, QStyle::SubControl arrow) {
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, ScrollPart(bar, arrow).center());
}

} // namespace

class FactoryDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void passwordUnlocksOnlyOnTheExactEntry();
    void rememberedPasswordOpensUnlocked();
    void manualAdjustModeIsStoredAtOnceAndKeptOnCancel();
    void squelchFieldWrapsAt127AndZero();
    void batteryFieldClampsWhenLeft();
    void squelchByteWithBit7ShowsAs127();
    void fieldsTakeOnlyDigitsAndCommitOnEnter();
    void readShowsTheRadioBlock_data();
    void readShowsTheRadioBlock();
    void shortReadAnswerChangesNothing();
    void writeSendsTheCalibrationFrame();
    void erasedBlockIsWrittenOnlyOnYes();
    void exchangeFailuresShowTheirMessage_data();
    void exchangeFailuresShowTheirMessage();
    void testButtonsOpenTheCalibrationDialogs();
    void portSearchKeepsTheWindowsLiveAndCancels();
    void firstAdjustFrameCarriesTheBandClass_data();
    void firstAdjustFrameCarriesTheBandClass();
    void rightArrowAtTheTopWrapsStoresAndSends();
    void eachStoredValueIsOneStep();
    void squelchRowLoadsTheClampedValue();
    void rowAboveTheStoredValuesKeepsThePosition();
    void draggingSendsOneFrameWhenReleased();
    void scrollBarTakesTheKeyboardAndItsArrowKeysSend();
    void spinClickAndArrowKeysCommitTheFieldBeingTypedFirst();
    void okAndCancelSendTheirModeAndClosePort_data();
    void okAndCancelSendTheirModeAndClosePort();
    void screenshots();
};

// The edit mirrors every change into the bench's entry and unlocks the three controls only on
// exactly "270815". Adding a sixth digit, or a leading space, locks them again. No message box is
// ever shown.
void FactoryDialogsTest::passwordUnlocksOnlyOnTheExactEntry() {
    FactoryBench bench;
    TestModeDialog dialog(bench.doc, bench.testModeEntry, bench.language, bench.messages,
                          bench.port, bench.settings, {});
    auto* password = FindControl<QLineEdit>(&dialog, IDC_PASSWORD);
    const QList<QWidget*> locked{FindControl(&dialog, IDC_MANUAL_ADJUST),
                                 FindControl(&dialog, IDC_TEST1), FindControl(&dialog, IDC_TEST2)};
    // The three controls go together: -1 when they disagree.
    auto unlocked = [&] {
        // Counts enabled controls: 3 means unlocked, 0 locked, and anything else is reported as -1
        // so that a partial state fails the comparison.
        int enabled = 0;
        for (QWidget* w : locked)
            enabled += w->isEnabled();
        return enabled == 3 ? 1 : enabled == 0 ? 0 : -1;
    };
    Activate(&dialog);
    QVERIFY(password->echoMode() == QLineEdit::Password);
    QCOMPARE(unlocked(), 0);
    QTest::keyClicks(password, "27081");
    QCOMPARE(unlocked(), 0);
    QTest::keyClick(password, '5');
    QCOMPARE(unlocked(), 1);
    QCOMPARE(bench.testModeEntry, std::string("270815"));
    QTest::keyClick(password, '0');
    QCOMPARE(unlocked(), 0);
    QCOMPARE(bench.testModeEntry, std::string("2708150"));
    QTest::keyClick(password, Qt::Key_Backspace);
    QCOMPARE(unlocked(), 1);
    password->setText(" 270815");
    QCOMPARE(unlocked(), 0);
    QCOMPARE(bench.testModeEntry, std::string(" 270815"));
    QVERIFY(bench.messages.shown().empty());
}

// The first dialog writes the entry back into the bench while it exists, so the second one opens
// prefilled and unlocked. The near miss "27O815", with a letter O, keeps the controls locked.
void FactoryDialogsTest::rememberedPasswordOpensUnlocked() {
    FactoryBench bench;
    {
        TestModeDialog first(bench.doc, bench.testModeEntry, bench.language, bench.messages,
                             bench.port, bench.settings, {});
        FindControl<QLineEdit>(&first, IDC_PASSWORD)->setText("270815");
    }
    TestModeDialog again(bench.doc, bench.testModeEntry, bench.language, bench.messages, bench.port,
                         bench.settings, {});
    QCOMPARE(FindControl<QLineEdit>(&again, IDC_PASSWORD)->text(), QString("270815"));
    QVERIFY(FindControl(&again, IDC_TEST1)->isEnabled());
    QVERIFY(FindControl(&again, IDC_TEST2)->isEnabled());
    QVERIFY(FindControl(&again, IDC_MANUAL_ADJUST)->isEnabled());

    // The entry is changed directly in the bench before the next dialog is built, as the
    // application would keep it.
    bench.testModeEntry = "27O815";
    TestModeDialog wrong(bench.doc, bench.testModeEntry, bench.language, bench.messages, bench.port,
                         bench.settings, {});
    QVERIFY(!FindControl(&wrong, IDC_TEST1)->isEnabled());
}

// The check box sets bit 7 of byte 0x3C0 in the image at the moment of the click, and Cancel does
// not undo it. A second dialog shows it checked, and clearing it restores the image exactly.
void FactoryDialogsTest::manualAdjustModeIsStoredAtOnceAndKeptOnCancel() {
    FactoryBench bench;
    bench.testModeEntry = "270815";
    const MemoryImage before = bench.doc.Image();
    QCOMPARE(before.ManualAdjustMode(), 0);
    {
        TestModeDialog dialog(bench.doc, bench.testModeEntry, bench.language, bench.messages,
                              bench.port, bench.settings, {});
        auto* box = FindControl<QCheckBox>(&dialog, IDC_MANUAL_ADJUST);
        Activate(&dialog);
        QVERIFY(!box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(bench.doc.Image().ManualAdjustMode(), 1);
        QCOMPARE(bench.doc.Image().Raw()[0x3C0], std::uint8_t(before.Raw()[0x3C0] | 0x80));
        QTest::mouseClick(FindControl(&dialog, IDCANCEL), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }
    QCOMPARE(bench.doc.Image().ManualAdjustMode(), 1);
    TestModeDialog again(bench.doc, bench.testModeEntry, bench.language, bench.messages, bench.port,
                         bench.settings, {});
    auto* box = FindControl<QCheckBox>(&again, IDC_MANUAL_ADJUST);
    QVERIFY(box->isChecked());
    Activate(&again);
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(bench.doc.Image(), before);
}

// Fields 9 and 10 stay within 0..127 and wrap at both ends, and each step is stored at once at
// 0x3E0 plus the field index. Field 0 covers the whole byte and wraps from 255 to 0.
void FactoryDialogsTest::squelchFieldWrapsAt127AndZero() {
    FactoryBench bench;
    bench.doc.Image().SetCalibrationItem(9, 127);
    bench.doc.Image().SetCalibrationItem(10, 0);
    const CalibrationServices services = bench.Services();
    ManualCalibrationDialog dialog(services);
    auto* up = FindControl<UpDownControl>(&dialog, IDC_CAL_SQUELCH_LOW_SPIN);
    auto* down = FindControl<UpDownControl>(&dialog, IDC_CAL_SQUELCH_MID_SPIN);
    Activate(&dialog);
    QCOMPARE(dialog.Field(9)->Edit()->text(), QString("127"));
    QTest::mouseClick(up->UpButton(), Qt::LeftButton);
    QCOMPARE(dialog.Field(9)->Edit()->text(), QString("0"));
    QCOMPARE(bench.doc.Image().Raw()[0x3E9], 0);
    QTest::mouseClick(down->DownButton(), Qt::LeftButton);
    QCOMPARE(dialog.Field(10)->Edit()->text(), QString("127"));
    QCOMPARE(bench.doc.Image().Raw()[0x3EA], 127);
    // A whole-byte field wraps at 255.
    bench.doc.Image().SetCalibrationItem(0, 255);
    // The image alone does not move the field: the dialog already shows its old value, so the
    // field is set too before its arrow is clicked.
    dialog.Field(0)->SetValue(255);
    QTest::mouseClick(FindControl<UpDownControl>(&dialog, IDC_CAL_TX_FREQ_LOW_SPIN)->UpButton(),
                      Qt::LeftButton);
    QCOMPARE(bench.doc.Image().Raw()[0x3E0], 0);
}

// The battery field (byte 0x3EC) keeps its typed text until focus leaves it. It is then clamped to
// 1..255: "0" and an empty field become 1, and "300" becomes 255.
void FactoryDialogsTest::batteryFieldClampsWhenLeft() {
    FactoryBench bench;
    const CalibrationServices services = bench.Services();
    ManualCalibrationDialog dialog(services);
    QLineEdit* battery = dialog.Field(12)->Edit();
    QLineEdit* vox = dialog.Field(13)->Edit();
    Activate(&dialog);
    struct Case {
        const char* typed;
        const char* shown;
        int stored;
    };
    for (Case c :
         {Case{"0", "1", 1}, Case{"300", "255", 255}, Case{"", "1", 1}, Case{"77", "77", 77}}) {
        battery->setFocus();
        // Focus changes may arrive through the event loop, so the check retries until they have
        // landed.
        QTRY_VERIFY(battery->hasFocus());
        battery->selectAll();
        QTest::keyClick(battery, Qt::Key_Backspace);
        QTest::keyClicks(battery, c.typed);
        QCOMPARE(battery->text(), QString(c.typed));
        vox->setFocus(); // leaving the field commits it
        QTRY_VERIFY(vox->hasFocus());
        QCOMPARE(battery->text(), QString(c.shown));
        QCOMPARE(int(bench.doc.Image().Raw()[0x3EC]), c.stored);
    }
}

// Fields 9 to 11 show at most 127, whatever the stored byte (0x9C, 0x80 and 0x7F all show 127).
// Field 13 shows the same 0x80 as 128, and the battery shows its stored 0 unclamped. Only the
// first fifteen bytes are set, one per field.
void FactoryDialogsTest::squelchByteWithBit7ShowsAs127() {
    FactoryBench bench;
    MemoryImage& image = bench.doc.Image();
    const std::vector<std::uint8_t> block{1, 2,    3,    4,    5, 6,    7,    8,
                                          9, 0x9C, 0x80, 0x7F, 0, 0x80, 0xFF, 0x5A};
    for (int i = 0; i < 15; ++i)
        image.SetCalibrationItem(i, block[i]);
    const CalibrationServices services = bench.Services();
    ManualCalibrationDialog dialog(services);
    const QStringList expected{"1", "2",   "3",   "4",   "5", "6",   "7",  "8",
                               "9", "127", "127", "127", "0", "128", "255"};
    for (int i = 0; i < 15; ++i)
        QCOMPARE(dialog.Field(i)->Edit()->text(), expected[i]);
    // Showing changes nothing: the squelch byte keeps its stored 0x9C and the
    // battery its out-of-range 0 until a field is committed.
    QCOMPARE(image.Raw()[0x3E9], 0x9C);
    QCOMPARE(image.Raw()[0x3EC], 0);
}

// The VOX field (byte 0x3EE) drops every character that is not a digit, so "-1a2.3 +x" becomes
// "123". Nothing is stored until Return, which stores 123 and moves focus away while the dialog
// stays open.
void FactoryDialogsTest::fieldsTakeOnlyDigitsAndCommitOnEnter() {
    FactoryBench bench;
    const CalibrationServices services = bench.Services();
    ManualCalibrationDialog dialog(services);
    QLineEdit* vox = dialog.Field(14)->Edit();
    Activate(&dialog);
    vox->setFocus();
    QTRY_VERIFY(vox->hasFocus());
    vox->clear();
    QTest::keyClicks(vox, "-1a2.3 +x");
    QCOMPARE(vox->text(), QString("123"));
    QCOMPARE(int(bench.doc.Image().Raw()[0x3EE]), 0xFF);
    QTest::keyClick(vox, Qt::Key_Return);
    QVERIFY(!vox->hasFocus());
    QCOMPARE(int(bench.doc.Image().Raw()[0x3EE]), 123);
    QVERIFY(dialog.isVisible());
    // Esc commits too, then closes the dialog as usual.
    vox->setFocus();
    QTRY_VERIFY(vox->hasFocus());
    // With one more digit the text has four digits, above 255, so the commit that Esc makes stores
    // 255 before closing.
    QTest::keyClicks(vox, "9");
    QTest::keyClick(vox, Qt::Key_Escape);
    QCOMPARE(int(bench.doc.Image().Raw()[0x3EE]), 255);
    QTRY_VERIFY(!dialog.isVisible());
}

void FactoryDialogsTest::readShowsTheRadioBlock_data() {
    QTest::addColumn<std::vector<std::string>>("faults");
    // A single row with no options; the test takes a data column so that more answers can be added
    // as rows.
    QTest::newRow("good answer") << std::vector<std::string>{};
}

// A successful read replaces exactly the sixteen bytes 0x3E0..0x3EF with the radio's block and
// leaves every other byte as it was. The fields then show the block, with 0x9C in field 9 capped
// at 127. The success box is plain OK, the port is closed afterwards, and the last logged frame is
// the read request for sixteen bytes at 0x3E0.
void FactoryDialogsTest::readShowsTheRadioBlock() {
    QFETCH(std::vector<std::string>, faults);
    FactoryBench bench;
    bench.StartRadio(MemoryWithCalibration(kRadioBlock), faults);
    const MemoryImage before = bench.doc.Image();
    const CalibrationServices services = bench.Services();
    ManualCalibrationDialog dialog(services);
    Activate(&dialog);
    QTest::mouseClick(FindControl(&dialog, IDC_CAL_READ), Qt::LeftButton);

    QCOMPARE(bench.messages.shown().size(), std::size_t(1));
    const auto& box = bench.messages.shown()[0];
    QCOMPARE(box.text, bench.language.LookupString("IDS_PROMPT_READSUCC"));
    QCOMPARE(box.caption, bench.language.LookupString("IDS_PROMPT"));
    QVERIFY(box.buttons == MbButtons::Ok && box.icon == MbIcon::None);
    const MemoryImage& image = bench.doc.Image();
    for (std::size_t i = 0; i < MemoryImage::kSize; ++i)
        QCOMPARE(image.Raw()[i],
                 i >= 0x3E0 && i < 0x3F0 ? kRadioBlock[i - 0x3E0] : before.Raw()[i]);
    const QStringList shown{"17",  "34",  "51", "68", "85", "102", "119", "136",
                            "153", "127", "64", "5",  "0",  "171", "205"};
    for (int i = 0; i < 15; ++i)
        QCOMPARE(dialog.Field(i)->Edit()->text(), shown[i]);
    QVERIFY(!bench.port.IsOpen());
    const std::vector<Frame> frames = bench.Frames();
    QVERIFY(!frames.empty());
    QCOMPARE(Hex(frames.back()), Hex({0x52, 0x03, 0xE0, 0x10}));
}

// When the radio answers the block with too few bytes, the read fails with a Stop box. The image
// stays as it was, and the field's uncommitted text 42 is left on screen.
void FactoryDialogsTest::shortReadAnswerChangesNothing() {
    FactoryBench bench;
    bench.StartRadio(MemoryWithCalibration(kRadioBlock), {"--short-block", "0x3E0"});
    const CalibrationServices services = bench.Services();
    ManualCalibrationDialog dialog(services);
    dialog.Field(3)->SetValue(42); // typed, not yet committed
    const MemoryImage before = bench.doc.Image();
    QTest::mouseClick(FindControl(&dialog, IDC_CAL_READ), Qt::LeftButton);

    QCOMPARE(bench.messages.shown().size(), std::size_t(1));
    const auto& box = bench.messages.shown()[0];
    QCOMPARE(box.text, bench.language.LookupString("IDS_PROMPT_READFAIL"));
    QCOMPARE(box.caption, bench.language.LookupString("IDS_ERROR"));
    QVERIFY(box.icon == MbIcon::Stop);
    QCOMPARE(bench.doc.Image(), before);
    QCOMPARE(dialog.Field(3)->Edit()->text(), QString("42"));
    QVERIFY(!bench.port.IsOpen());
}

// Items 0 to 14 become 0..14; the sixteenth byte lies outside the fifteen items, so it is set
// through the whole block. The write frame carries all sixteen bytes after its header, and a read
// of the block follows it.
void FactoryDialogsTest::writeSendsTheCalibrationFrame() {
    FactoryBench bench;
    bench.StartRadio(MemoryWithCalibration(kRadioBlock));
    MemoryImage& image = bench.doc.Image();
    for (int i = 0; i < 15; ++i)
        image.SetCalibrationItem(i, i);
    MemoryImage::Block block = image.GetBlock(MemoryImage::kCalibrationBlockIndex);
    block[15] = 0x0F;
    image.SetBlock(MemoryImage::kCalibrationBlockIndex, block);
    const CalibrationServices services = bench.Services();
    ManualCalibrationDialog dialog(services);
    Activate(&dialog);
    QTest::mouseClick(FindControl(&dialog, IDC_CAL_WRITE), Qt::LeftButton);

    QCOMPARE(bench.messages.shown().size(), std::size_t(1));
    QCOMPARE(bench.messages.shown()[0].text, bench.language.LookupString("IDS_PROMPT_WRITESUCC"));
    QCOMPARE(bench.messages.shown()[0].caption, bench.language.LookupString("IDS_PROMPT"));
    QVERIFY(bench.messages.shown()[0].icon == MbIcon::None);
    // The write frame, then the read-back of the block.
    auto writeFrame = [&] {
        const std::vector<Frame> frames = FramesOf(bench.Frames(), 0x74);
        return frames.empty() ? std::string() : Hex(frames.back());
    };
    auto lastFrame = [&] {
        const std::vector<Frame> frames = bench.Frames();
        return frames.empty() ? std::string() : Hex(frames.back());
    };
    // Waits for the read-back, which is logged after the write frame, before looking for the write
    // frame itself.
    QTRY_COMPARE(lastFrame(), Hex({0x52, 0x03, 0xE0, 0x10}));
    QCOMPARE(writeFrame(), Hex({0x74, 0x03, 0xE0, 0x10, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
                                0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F}));
    QVERIFY(!bench.port.IsOpen());
    // The radio keeps what it got (it saves its memory once it has answered).
    auto radioByte = [&](std::size_t at) {
        const std::vector<std::uint8_t> radio = bench.RadioMemory();
        return radio.size() == 1024 ? int(radio[at]) : -1;
    };
    QTRY_COMPARE(radioByte(0x3E5), 5);
    QCOMPARE(radioByte(0x3EF), 0x0F);
}

// An erased calibration block would leave the radio unadjusted: the write
// asks first, and its default answer sends nothing.
void FactoryDialogsTest::erasedBlockIsWrittenOnlyOnYes() {
    // The bench's fresh document holds an erased block. The first click asks Yes/No with No as
    // default; the scripted box gives that answer, so nothing is sent and the port stays closed.
    // Once Yes is scripted, the write goes ahead and the radio's byte 0x3E0 becomes the document's
    // 0xFF.
    FactoryBench bench;
    bench.StartRadio(MemoryWithCalibration(kRadioBlock));
    QVERIFY(bench.doc.Image().CalibrationErased());
    const CalibrationServices services = bench.Services();
    ManualCalibrationDialog dialog(services);
    Activate(&dialog);
    QTest::mouseClick(FindControl(&dialog, IDC_CAL_WRITE), Qt::LeftButton);

    QCOMPARE(bench.messages.shown().size(), std::size_t(1));
    QCOMPARE(bench.messages.shown()[0].text, bench.language.LookupString("IDS_CALIB_ERASED_WRITE"));
    QVERIFY(bench.messages.shown()[0].buttons == MbButtons::YesNoDefaultNo);
    // Gives any late frame 100 ms to reach the log before the log is checked as empty.
    QTest::qWait(100);
    QVERIFY(bench.Frames().empty());
    QVERIFY(!bench.port.IsOpen());

    bench.messages.Clear();
    bench.messages.Answer(MbResult::Yes);
    QTest::mouseClick(FindControl(&dialog, IDC_CAL_WRITE), Qt::LeftButton);
    QCOMPARE(bench.messages.shown().size(), std::size_t(2));
    QCOMPARE(bench.messages.shown()[1].text, bench.language.LookupString("IDS_PROMPT_WRITESUCC"));
    auto radioByte = [&](std::size_t at) {
        const std::vector<std::uint8_t> radio = bench.RadioMemory();
        return radio.size() == 1024 ? int(radio[at]) : -1;
    };
    QTRY_COMPARE(radioByte(0x3E0), 0xFF);
}

// One row per button and radio behaviour. With no answer at all the box names the port connection,
// and only then is port 1 shown. A wrong identity or an unacknowledged key gives the type error. A
// short or wrongly headed block answer gives the read failure.
void FactoryDialogsTest::exchangeFailuresShowTheirMessage_data() {
    QTest::addColumn<std::vector<std::string>>("faults");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("showsPort");
    const std::vector<std::string> noAnswer{"--no-answer"};
    const std::vector<std::string> wrongIdent{"--wrong-ident"};
    const std::vector<std::string> noKeyAck{"--no-key-ack"};
    const std::vector<std::string> shortBlock{"--short-block", "0x3E0"};
    for (auto [name, button] : {std::pair{"read", IDC_CAL_READ}, std::pair{"write", IDC_CAL_WRITE},
                                std::pair{"test2", IDC_TEST2}}) {
        QTest::addRow("%s: no answer", name)
            << noAnswer << button << QString("IDS_ERROR_PORTCONN") << true;
        QTest::addRow("%s: wrong radio", name)
            << wrongIdent << button << QString("IDS_ERROR_TYPE") << false;
        QTest::addRow("%s: key not acknowledged", name)
            << noKeyAck << button << QString("IDS_ERROR_TYPE") << false;
    }
    QTest::addRow("test2: short answer")
        << shortBlock << int(IDC_TEST2) << QString("IDS_PROMPT_READFAIL") << false;
    // Only the whole answer to the request counts: 20 bytes under a wrong
    // header are refused.
    const std::vector<std::string> wrongEcho{"--wrong-echo", "0x3E0"};
    QTest::addRow("read: wrong header")
        << wrongEcho << int(IDC_CAL_READ) << QString("IDS_PROMPT_READFAIL") << false;
    QTest::addRow("test2: wrong header")
        << wrongEcho << int(IDC_TEST2) << QString("IDS_PROMPT_READFAIL") << false;
}

// Each failure shows exactly one Stop box with the row's text, leaves the image unchanged and the
// port closed, and neither opens a calibration dialog nor sends an adjust frame.
void FactoryDialogsTest::exchangeFailuresShowTheirMessage() {
    QFETCH(std::vector<std::string>, faults);
    QFETCH(int, button);
    QFETCH(QString, key);
    QFETCH(bool, showsPort);
    FactoryBench bench;
    bench.SetSetting("com", "1");
    bench.StartRadio(MemoryWithCalibration(kRadioBlock), faults);
    bench.testModeEntry = "270815";
    // A block that is not erased, so a write goes straight to the radio without the question that
    // erasedBlockIsWrittenOnlyOnYes checks.
    bench.doc.Image().SetCalibrationItem(0, 0x40); // a write that needs no question
    const MemoryImage before = bench.doc.Image();
    const CalibrationServices services = bench.Services();
    TestModeDialog entry(bench.doc, bench.testModeEntry, bench.language, bench.messages, bench.port,
                         bench.settings, services.showPort);
    ManualCalibrationDialog manual(services);
    // The test2 button lives on the entry dialog; read and write live on the manual one.
    QWidget* window = button == IDC_TEST2 ? static_cast<QWidget*>(&entry) : &manual;
    Activate(window);
    // Its empty check closes any dialog that opens, so a wrongly opened dialog cannot block the
    // test and is caught by Seen().
    ModalWatcher watcher([](QDialog*) {});
    QTest::mouseClick(FindControl(window, button), Qt::LeftButton);

    QCOMPARE(bench.messages.shown().size(), std::size_t(1));
    const auto& box = bench.messages.shown()[0];
    QCOMPARE(box.text, bench.language.LookupString(key.toStdString()));
    QCOMPARE(box.caption, bench.language.LookupString("IDS_ERROR"));
    QVERIFY(box.buttons == MbButtons::Ok && box.icon == MbIcon::Stop);
    QCOMPARE(bench.shownPorts, showsPort ? std::vector<int>{1} : std::vector<int>{});
    QCOMPARE(bench.doc.Image(), before);
    QVERIFY(!bench.port.IsOpen());
    QTest::qWait(50);
    QVERIFY2(!watcher.Seen(), "no calibration dialog after a failed read");
    QVERIFY(bench.AdjustFrames().empty());
}

// Every extra port COM2..COM40 is a link to the same silent radio, so the search would try port
// after port. While the progress window is up, the watcher waits until three ports have been shown
// and then clicks its cancel button.
void FactoryDialogsTest::portSearchKeepsTheWindowsLiveAndCancels() {
    // A silent radio stands behind 40 port numbers: a search that would take
    // half a minute. The read of the automatic calibration starts it.
    FactoryBench bench;
    bench.SetSetting("searchcom", "1");
    SimProcess& radio =
        bench.link.StartRadio(1, MemoryWithCalibration(kRadioBlock), {"--no-answer"});
    for (int n = 2; n <= 40; ++n)
        std::filesystem::create_symlink(radio.pty(),
                                        bench.link.portDir() / ("com" + std::to_string(n)));
    bench.testModeEntry = "270815";
    const MemoryImage before = bench.doc.Image();
    TestModeDialog entry(bench.doc, bench.testModeEntry, bench.language, bench.messages, bench.port,
                         bench.settings, bench.Services().showPort);
    Activate(&entry);

    // A timer of the window's own counts how long the event loop stays live.
    int ticks = 0;
    // Ticks every 10 ms; 20 ticks before the progress window means about 200 ms of the exchange
    // passed with the event loop still running.
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(10);
    QString label;
    int ticksAtWindow = 0;
    std::size_t portsAtCancel = 0;
    ModalWatcher watcher([&](QDialog* dialog) {
        ticksAtWindow = ticks;
        auto* search = qobject_cast<QProgressDialog*>(dialog);
        QVERIFY(search);
        // Waits inside the watcher's check, which keeps the event loop and the search going while
        // it waits.
        QTRY_VERIFY_WITH_TIMEOUT(bench.shownPorts.size() >= 3, 10000);
        label = search->labelText();
        portsAtCancel = bench.shownPorts.size();
        QTest::mouseClick(search->findChild<QPushButton*>(), Qt::LeftButton);
    });
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(FindControl(&entry, IDC_TEST2), Qt::LeftButton);
    const qint64 took = clock.elapsed();

    QVERIFY(watcher.Seen());
    // Ten wake-ups on COM1 come first; the window's timers ran meanwhile.
    QVERIFY2(ticksAtWindow >= 20, "the event loop ran while the exchange did");
    QVERIFY(
        label.startsWith(QString::fromStdString(bench.language.LookupString("IDS_SEARCHCOMPORT"))));
    // The pane followed the ports COM1, COM2, ... and went back to COM1.
    QCOMPARE(bench.shownPorts[0], 1);
    QCOMPARE(bench.shownPorts[1], 2);
    QCOMPARE(bench.shownPorts.back(), 1);
    QVERIFY(bench.shownPorts.size() <= portsAtCancel + 2);
    QVERIFY(took < 20000);
    QVERIFY(bench.messages.shown().empty());
    QCOMPARE(bench.doc.Image(), before);
    QVERIFY(!bench.port.IsOpen());
    // The cancelled search leaves the stored port at 1.
    QCOMPARE(ReadProfileInt("setup", "com", 0, bench.settings), 1);
}

// TEST1 opens the manual dialog without any exchange. TEST2 reads the block, opens the automatic
// dialog with the port still open and the position at the first radio byte 0x11, and closes the
// port once the watcher rejects the dialog. Two adjust frames result: mode 1 when the dialog opens
// and mode 0 when it is rejected.
void FactoryDialogsTest::testButtonsOpenTheCalibrationDialogs() {
    FactoryBench bench;
    bench.StartRadio(MemoryWithCalibration(kRadioBlock));
    bench.testModeEntry = "270815";
    TestModeDialog entry(bench.doc, bench.testModeEntry, bench.language, bench.messages, bench.port,
                         bench.settings, {});
    Activate(&entry);

    bool manualShown = false;
    {
        // The manual dialog talks to nobody on its own.
        ModalWatcher watcher([&](QDialog* dialog) {
            manualShown = qobject_cast<ManualCalibrationDialog*>(dialog) != nullptr;
        });
        QTest::mouseClick(FindControl(&entry, IDC_TEST1), Qt::LeftButton);
        QVERIFY(watcher.Seen());
    }
    QVERIFY(manualShown);
    QVERIFY(bench.Frames().empty());

    bool portOpenInside = false;
    int position = -1;
    ModalWatcher watcher([&](QDialog* dialog) {
        if (auto* automatic = qobject_cast<AutoCalibrationDialog*>(dialog))
            position = automatic->Calibration().Position();
        portOpenInside = bench.port.IsOpen();
    });
    QTest::mouseClick(FindControl(&entry, IDC_TEST2), Qt::LeftButton);
    QVERIFY(watcher.Seen());
    QVERIFY(portOpenInside);
    QCOMPARE(position, 0x11);
    QVERIFY(!bench.port.IsOpen());
    QVERIFY(bench.messages.shown().empty()); // the opening read shows no success message
    QCOMPARE(bench.doc.Image().Raw()[0x3E0], 0x11);
    const std::vector<Frame> adjust = bench.AdjustFrames(2);
    QCOMPARE(adjust.size(), std::size_t(2));
    QCOMPARE(Hex(adjust[0]), Hex(AdjustFrame({1, 2, 0, 0, 0x11, 0xFF, 0xFF, 0xFF})));
    QCOMPARE(Hex(adjust[1]), Hex(AdjustFrame({0, 2, 0, 0, 0x11, 0xFF, 0xFF, 0xFF})));
}

// The automatic calibration on a port the opening read left open.
class AutoBench {
public:
    // Selects the band before the read so the dialog starts with that band's class, reads the
    // block keeping the port open as TEST2 does, and then finds the dialog's list, scroll bar and
    // value field.
    explicit AutoBench(FactoryBench& bench, int band = kDefaultBand)
        : bench_(bench), services_(bench.Services()) {
        bench.doc.SelectBand(band);
        QVERIFY(ReadCalibrationFromRadio(services_, CalibrationExchange::PortAfterRead::KeepOpen));
        dialog = std::make_unique<AutoCalibrationDialog>(services_);
        list = FindControl<QListWidget>(dialog.get(), IDC_AUTO_LIST);
        bar = FindControl<QScrollBar>(dialog.get(), IDC_AUTO_SCROLL);
        value = FindControl<QLineEdit>(dialog.get(), IDC_AUTO_VALUE);
    }

    int Band() const { return dialog->Calibration().BandClassValue(); }

    std::unique_ptr<AutoCalibrationDialog> dialog;
    QListWidget* list = nullptr;
    QScrollBar* bar = nullptr;
    QLineEdit* value = nullptr;

private:
    FactoryBench& bench_;
    CalibrationServices services_;
};

void FactoryDialogsTest::firstAdjustFrameCarriesTheBandClass_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("bandClass");
    QTest::newRow("136-174 MHz") << 0 << 0;
    QTest::newRow("400-470 MHz") << 1 << 1;
    QTest::newRow("136-470 MHz") << 2 << 2;
}

void FactoryDialogsTest::firstAdjustFrameCarriesTheBandClass() {
    QFETCH(int, band);
    QFETCH(int, bandClass);
    FactoryBench bench;
    bench.StartRadio(MemoryWithCalibration(kRadioBlock));
    AutoBench automatic(bench, band);
    QVERIFY(bench.port.IsOpen());
    // Fifteen rows, the first selected. The bar spans the full byte at 0x11, and the value field,
    // shown in decimal, cannot be typed into.
    QCOMPARE(automatic.list->count(), 15);
    QCOMPARE(automatic.list->currentRow(), 0);
    QCOMPARE(automatic.list->item(0)->text(), QString("TX Freq (Low)"));
    QCOMPARE(automatic.bar->minimum(), 0);
    QCOMPARE(automatic.bar->maximum(), 255);
    QCOMPARE(automatic.bar->value(), 0x11);
    QCOMPARE(automatic.value->text(), QString("17"));
    QVERIFY(automatic.value->isReadOnly());
    const std::vector<Frame> adjust = bench.AdjustFrames(1);
    QCOMPARE(adjust.size(), std::size_t(1));
    QCOMPARE(Hex(adjust[0]),
             Hex(AdjustFrame({1, std::uint8_t(bandClass), 0, 0, 0x11, 0xFF, 0xFF, 0xFF})));
    // Selecting a row refreshes the band class too.
    automatic.list->setCurrentRow(4);
    QCOMPARE(Hex(bench.AdjustFrames(2).back()),
             Hex(AdjustFrame({1, std::uint8_t(bandClass), 1, 4, 0x55, 0xFF, 0xFF, 0xFF})));
}

// A line step up from 255 wraps to 0, is shown, stored and sent at once, because a click ends its
// own scroll. A step down wraps back to 255. The page click is skipped when the style draws no
// page area; otherwise it keeps 255 but still sends a fourth frame.
void FactoryDialogsTest::rightArrowAtTheTopWrapsStoresAndSends() {
    FactoryBench bench;
    std::vector<std::uint8_t> block = kRadioBlock;
    block[0] = 255;
    bench.StartRadio(MemoryWithCalibration(block));
    AutoBench automatic(bench, 1);
    Activate(automatic.dialog.get());
    QCOMPARE(automatic.bar->value(), 255);
    ClickArrow(automatic.bar, QStyle::SC_ScrollBarAddLine);
    QCOMPARE(automatic.bar->value(), 0);
    QCOMPARE(automatic.value->text(), QString("0"));
    QCOMPARE(bench.doc.Image().Raw()[0x3E0], 0);
    std::vector<Frame> adjust = bench.AdjustFrames(2);
    QCOMPARE(adjust.size(), std::size_t(2));
    QCOMPARE(Hex(adjust[1]),
             Hex({0x4B, 0x03, 0xE0, 0x08, 0x01, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF}));
    // And back down over the bottom end.
    ClickArrow(automatic.bar, QStyle::SC_ScrollBarSubLine);
    QCOMPARE(automatic.value->text(), QString("255"));
    QCOMPARE(bench.doc.Image().Raw()[0x3E0], 255);
    QCOMPARE(Hex(bench.AdjustFrames(3).back()),
             Hex(AdjustFrame({1, 1, 0, 0, 255, 0xFF, 0xFF, 0xFF})));
    // A page click leaves the value where it is; its end still reports it.
    const QRect page = ScrollPart(automatic.bar, QStyle::SC_ScrollBarSubPage);
    if (page.isValid() && !page.isEmpty()) {
        QTest::mouseClick(automatic.bar, Qt::LeftButton, Qt::NoModifier, page.center());
        QCOMPARE(automatic.bar->value(), 255);
        QCOMPARE(Hex(bench.AdjustFrames(4).back()),
                 Hex(AdjustFrame({1, 1, 0, 0, 255, 0xFF, 0xFF, 0xFF})));
    }
}

// The opening read and every settled position are each one step of the
// document's history; a row change or a row above the stored values stores
// nothing and is none.
void FactoryDialogsTest::eachStoredValueIsOneStep() {
    // Steps read, up, down: three history steps, and byte 0x3E0 back at 0x11. Row 13 has no stored
    // byte, so a step there adds none. Undo then takes back the down step only, leaving 0x11 + 1 =
    // 0x12.
    FactoryBench bench;
    bench.StartRadio(MemoryWithCalibration(kRadioBlock));
    AutoBench automatic(bench, 1);
    Activate(automatic.dialog.get());
    using Steps = std::vector<std::string>;
    QCOMPARE(bench.steps, Steps{"IDS_STEP_CALIBRATION_READ"});
    ClickArrow(automatic.bar, QStyle::SC_ScrollBarAddLine);
    ClickArrow(automatic.bar, QStyle::SC_ScrollBarSubLine);
    QCOMPARE(bench.steps,
             (Steps{"IDS_STEP_CALIBRATION_READ", "IDS_STEP_CALIBRATION", "IDS_STEP_CALIBRATION"}));
    QCOMPARE(bench.doc.Image().Raw()[0x3E0], kRadioBlock[0]);
    automatic.list->setCurrentRow(13);
    ClickArrow(automatic.bar, QStyle::SC_ScrollBarAddLine);
    QCOMPARE(bench.steps.size(), std::size_t(3));
    // Undo takes back one position at a time, then the read.
    bench.doc.Undo();
    QCOMPARE(bench.doc.Image().Raw()[0x3E0], std::uint8_t(kRadioBlock[0] + 1));
}

// Byte 10 holds 0xC8, so selecting row 10 by mouse loads 127 into a 0..127 bar and sends it with
// point 10 % 3 = 1. The image keeps 0xC8 until the up arrow wraps the value to 0 and stores it.
void FactoryDialogsTest::squelchRowLoadsTheClampedValue() {
    FactoryBench bench;
    std::vector<std::uint8_t> block = kRadioBlock;
    block[10] = 0xC8;
    bench.StartRadio(MemoryWithCalibration(block));
    AutoBench automatic(bench);
    Activate(automatic.dialog.get());
    QTest::mouseClick(automatic.list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      automatic.list->visualItemRect(automatic.list->item(10)).center());
    QCOMPARE(automatic.list->currentRow(), 10);
    QCOMPARE(automatic.bar->maximum(), 127);
    QCOMPARE(automatic.bar->value(), 127);
    QCOMPARE(automatic.value->text(), QString("127"));
    QCOMPARE(Hex(bench.AdjustFrames(2).back()),
             Hex(AdjustFrame({1, 2, 1, 10, 127, 0xFF, 0xFF, 0xFF})));
    QCOMPARE(bench.doc.Image().Raw()[0x3EA], 0xC8);
    ClickArrow(automatic.bar, QStyle::SC_ScrollBarAddLine);
    QCOMPARE(automatic.value->text(), QString("0"));
    QCOMPARE(bench.doc.Image().Raw()[0x3EA], 0);
}

// Row 7 loads 0x88 with point 7 % 3 = 1. Row 13 then clamps the bar to 127, keeps point 1 and
// sends 127. Its down step is sent as 126, and the image is left unchanged.
void FactoryDialogsTest::rowAboveTheStoredValuesKeepsThePosition() {
    FactoryBench bench;
    bench.StartRadio(MemoryWithCalibration(kRadioBlock));
    AutoBench automatic(bench);
    Activate(automatic.dialog.get());
    automatic.list->setCurrentRow(7); // 0x88: point 1
    QCOMPARE(automatic.bar->value(), 0x88);
    automatic.list->setCurrentRow(13);
    QCOMPARE(automatic.bar->maximum(), 127);
    QCOMPARE(automatic.bar->value(), 127);
    QCOMPARE(automatic.value->text(), QString("127"));
    QCOMPARE(Hex(bench.AdjustFrames(3).back()),
             Hex(AdjustFrame({1, 2, 1, 13, 127, 0xFF, 0xFF, 0xFF})));
    const MemoryImage before = bench.doc.Image();
    ClickArrow(automatic.bar, QStyle::SC_ScrollBarSubLine);
    QCOMPARE(Hex(bench.AdjustFrames(4).back()),
             Hex(AdjustFrame({1, 2, 1, 13, 126, 0xFF, 0xFF, 0xFF})));
    QCOMPARE(bench.doc.Image(), before);
}

// Starting from 0, the slider is pressed and moved right four times by an eighth of the groove.
// Each move changes the shown value, but nothing is sent or stored until the release, which sends
// and stores the last shown value once.
void FactoryDialogsTest::draggingSendsOneFrameWhenReleased() {
    FactoryBench bench;
    std::vector<std::uint8_t> block = kRadioBlock;
    block[0] = 0;
    bench.StartRadio(MemoryWithCalibration(block));
    AutoBench automatic(bench);
    Activate(automatic.dialog.get());
    QScrollBar* bar = automatic.bar;
    // Waits for the opening frame so that the later count compares against it.
    const std::size_t framesBefore = bench.AdjustFrames(1).size();
    const QRect groove = ScrollPart(bar, QStyle::SC_ScrollBarGroove);
    QPoint at = ScrollPart(bar, QStyle::SC_ScrollBarSlider).center();
    SendMouse(bar, QEvent::MouseButtonPress, at, Qt::LeftButton);
    QVERIFY(bar->isSliderDown());
    QStringList shown;
    for (int step = 1; step <= 4; ++step) {
        at.setX(at.x() + groove.width() / 8);
        SendMouse(bar, QEvent::MouseMove, at, Qt::LeftButton);
        shown << automatic.value->text();
    }
    QVERIFY2(shown.removeDuplicates() == 0 && shown.last().toInt() > 0,
             qPrintable(shown.join(',')));
    QCOMPARE(bench.AdjustFrames().size(), framesBefore);
    QCOMPARE(bench.doc.Image().Raw()[0x3E0], 0);
    SendMouse(bar, QEvent::MouseButtonRelease, at, Qt::NoButton);
    const std::vector<Frame> adjust = bench.AdjustFrames(framesBefore + 1);
    QCOMPARE(adjust.size(), framesBefore + 1);
    const int settled = shown.last().toInt();
    QCOMPARE(automatic.value->text().toInt(), settled);
    QCOMPARE(Hex(adjust.back()),
             Hex(AdjustFrame({1, 2, 0, 0, std::uint8_t(settled), 0xFF, 0xFF, 0xFF})));
    QCOMPARE(int(bench.doc.Image().Raw()[0x3E0]), settled);
    // The wheel does not move the value behind the radio's back.
    QWheelEvent wheel(QPointF(5, 5), bar->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
    QCOMPARE(bar->value(), settled);
}

// Tab goes from the list to the value field and then to the bar. Each arrow key is one step,
// stored and sent on its own: 0x11 goes right to 0x12, then left twice to 0x10, exactly three
// frames.
void FactoryDialogsTest::scrollBarTakesTheKeyboardAndItsArrowKeysSend() {
    FactoryBench bench;
    bench.StartRadio(MemoryWithCalibration(kRadioBlock));
    AutoBench automatic(bench, 1);
    Activate(automatic.dialog.get());
    // From the list over the value field to the scroll bar with Tab.
    automatic.list->setFocus();
    QTRY_VERIFY(automatic.list->hasFocus());
    QTest::keyClick(automatic.list, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(automatic.bar->hasFocus());
    const std::size_t framesBefore = bench.AdjustFrames(1).size();
    QTest::keyClick(automatic.bar, Qt::Key_Right);
    QCOMPARE(automatic.value->text(), QString("18"));
    QCOMPARE(bench.doc.Image().Raw()[0x3E0], 0x12);
    QCOMPARE(Hex(bench.AdjustFrames(framesBefore + 1).back()),
             Hex(AdjustFrame({1, 1, 0, 0, 0x12, 0xFF, 0xFF, 0xFF})));
    QTest::keyClick(automatic.bar, Qt::Key_Left);
    QTest::keyClick(automatic.bar, Qt::Key_Left);
    QCOMPARE(automatic.value->text(), QString("16"));
    QCOMPARE(Hex(bench.AdjustFrames(framesBefore + 3).back()),
             Hex(AdjustFrame({1, 1, 0, 0, 0x10, 0xFF, 0xFF, 0xFF})));
    QCOMPARE(bench.AdjustFrames().size(), framesBefore + 3);
}

// Another field's arrow first commits the field being typed, so the battery's "300" is stored as
// 255 before VOX1 steps from 40 to 41. A field's own arrow or Up/Down key steps from its typed
// text (90 to 89, 70 to 71 and back to 69), stores each step, and leaves focus in the field.
// Squelch typed as 127 wraps to 0 on Up.
void FactoryDialogsTest::spinClickAndArrowKeysCommitTheFieldBeingTypedFirst() {
    FactoryBench bench;
    bench.doc.Image().SetCalibrationItem(13, 40);
    const CalibrationServices services = bench.Services();
    ManualCalibrationDialog dialog(services);
    QLineEdit* battery = dialog.Field(12)->Edit();
    QLineEdit* vox = dialog.Field(13)->Edit();
    Activate(&dialog);
    battery->setFocus();
    QTRY_VERIFY(battery->hasFocus());
    battery->selectAll();
    QTest::keyClicks(battery, "300");
    // Another field's arrow: the typed field counts first (clamped), then
    // the other field steps.
    QTest::mouseClick(FindControl<UpDownControl>(&dialog, IDC_CAL_VOX1_SPIN)->UpButton(),
                      Qt::LeftButton);
    QCOMPARE(battery->text(), QString("255"));
    QCOMPARE(int(bench.doc.Image().Raw()[0x3EC]), 255);
    QCOMPARE(vox->text(), QString("41"));
    QCOMPARE(int(bench.doc.Image().Raw()[0x3ED]), 41);
    // Its own arrow steps from the typed value.
    vox->setFocus();
    QTRY_VERIFY(vox->hasFocus());
    vox->selectAll();
    QTest::keyClicks(vox, "90");
    QTest::mouseClick(FindControl<UpDownControl>(&dialog, IDC_CAL_VOX1_SPIN)->DownButton(),
                      Qt::LeftButton);
    QCOMPARE(vox->text(), QString("89"));
    QCOMPARE(int(bench.doc.Image().Raw()[0x3ED]), 89);
    // The arrow keys step the field as its arrows do, from the typed value,
    // and store at once; the field keeps the keyboard.
    vox->selectAll();
    QTest::keyClicks(vox, "70");
    QTest::keyClick(vox, Qt::Key_Up);
    QCOMPARE(vox->text(), QString("71"));
    QCOMPARE(int(bench.doc.Image().Raw()[0x3ED]), 71);
    QTest::keyClick(vox, Qt::Key_Down);
    QTest::keyClick(vox, Qt::Key_Down);
    QCOMPARE(vox->text(), QString("69"));
    QCOMPARE(int(bench.doc.Image().Raw()[0x3ED]), 69);
    QVERIFY(vox->hasFocus());
    // At the top of a squelch field the key wraps as the arrow does.
    QLineEdit* squelch = dialog.Field(9)->Edit();
    squelch->setFocus();
    QTRY_VERIFY(squelch->hasFocus());
    squelch->selectAll();
    QTest::keyClicks(squelch, "127");
    QTest::keyClick(squelch, Qt::Key_Up);
    QCOMPARE(int(bench.doc.Image().Raw()[0x3E9]), 0);
}

void FactoryDialogsTest::okAndCancelSendTheirModeAndClosePort_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("mode");
    // The row with button 0 presses Esc in the list instead of clicking a button.
    QTest::newRow("OK") << int(IDOK) << 2;
    QTest::newRow("Cancel") << int(IDCANCEL) << 0;
    QTest::newRow("Esc") << 0 << 0;
}

// Row 2 holds 0x33 and one step up makes 0x34. The four adjust frames are the opening, the row
// change, the step and the closing, and the last carries the closing mode with point 2, item 2 and
// 0x34. Destroying the closed dialog sends nothing more.
void FactoryDialogsTest::okAndCancelSendTheirModeAndClosePort() {
    QFETCH(int, button);
    QFETCH(int, mode);
    FactoryBench bench;
    bench.StartRadio(MemoryWithCalibration(kRadioBlock));
    AutoBench automatic(bench);
    Activate(automatic.dialog.get());
    automatic.list->setCurrentRow(2);
    ClickArrow(automatic.bar, QStyle::SC_ScrollBarAddLine); // 0x34 stored
    if (button)
        QTest::mouseClick(FindControl(automatic.dialog.get(), button), Qt::LeftButton);
    else
        QTest::keyClick(automatic.list, Qt::Key_Escape);
    QVERIFY(!automatic.dialog->isVisible());
    QVERIFY(!bench.port.IsOpen());
    QCOMPARE(Hex(bench.AdjustFrames(4).back()),
             Hex(AdjustFrame({std::uint8_t(mode), 2, 2, 2, 0x34, 0xFF, 0xFF, 0xFF})));
    QCOMPARE(bench.doc.Image().Raw()[0x3E2], 0x34);
    const std::size_t frames = bench.Frames().size();
    automatic.dialog.reset();
    QCOMPARE(bench.Frames().size(), frames);
}

// With QX418_SCREENSHOT_DIR set, saves the three dialogs in English and
// Chinese as PNG files there (scripts/screenshots-factory.sh).
void FactoryDialogsTest::screenshots() {
    // Skipped unless the environment names a folder for the pictures.
    const QString folder = qEnvironmentVariable("QX418_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("QX418_SCREENSHOT_DIR not set");
    for (const char* language : {"english", "chinese"}) {
        FactoryBench bench(language);
        bench.testModeEntry = "270815";
        // No radio is used: the document gets the block directly so the fields have values to
        // show.
        for (int i = 0; i < 15; ++i)
            bench.doc.Image().SetCalibrationItem(i, kRadioBlock[i]);
        const CalibrationServices services = bench.Services();
        auto save = [&](QWidget* dialog, const char* name) {
            Activate(dialog);
            const QString file = QString("%1/factory-%2-%3.png").arg(folder, name, language);
            // grab() renders the widget without reading the screen.
            QVERIFY(dialog->grab().save(file));
        };
        TestModeDialog entry(bench.doc, bench.testModeEntry, bench.language, bench.messages,
                             bench.port, bench.settings, {});
        save(&entry, "test-mode");
        ManualCalibrationDialog manual(services);
        save(&manual, "manual");
        AutoCalibrationDialog automatic(services);
        FindControl<QListWidget>(&automatic, IDC_AUTO_LIST)->setCurrentRow(3);
        save(&automatic, "automatic");
    }
}

// Creates the QApplication and runs every private slot. The moc file is included here because the
// Q_OBJECT class is defined in this file.
QTEST_MAIN(FactoryDialogsTest)
#include "factory_dialogs_test.moc"
