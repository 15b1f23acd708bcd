/*
 * Runs the transfer progress dialog against a simulated radio process that owns the port links
 * given to it, answers from radio.bin and logs every frame it receives to frames.log, which Frames
 * parses anew on each call. init sets up the port folder, a language file with fixed words,
 * settings with a port and band table, a radio image that differs from the new document's image,
 * and message boxes that are recorded and answered by script. MakeDialog shows the dialog
 * non-modally and, on acceptance, adopts a read image into the document, as a caller does. Tests
 * press OK, Cancel or Esc and wait until the dialog hides or OK is enabled again.
 */
#include "link/progress_dialog.h"
#include "link/serial_port.h"
#include "link/sim_process.h"
#include "platform/profile.h"
#include "radio/frequency_ranges.h"
#include "radio/wavet_doc.h"
#include "res/control_ids.h"
#include "res/dialog_builder.h"
#include "support/scripted_message_box.h"
#include "text/language_table.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

namespace qx418 {

namespace {

// Milliseconds, used as the wait limit for each QTRY step.
constexpr int kDone = 30000; // generous: the exchange itself takes about a second

// Every text a test compares comes from here. Resource 1 and 2 label the buttons, 1010 is the line
// shown before OK, and %1 in IDS_READ_DIFFERS receives the block with its address, such as "20
// (0x140)", since 20 blocks of 16 bytes is 0x140.
const char* const kLanguage = "[String]\n"
                              "IDS_READDATA=Read from radio\n"
                              "IDS_WRITEDATA=Write to radio\n"
                              "IDS_PROMPT_READ=Reading\n"
                              "IDS_PROMPT_WRITE=Writing\n"
                              "IDS_PROMPT_READFAIL=Read failed\n"
                              "IDS_PROMPT_WRITEFAIL=Write failed\n"
                              "IDS_SEARCHCOMPORT=Searching\n"
                              "IDS_ERROR=Error\n"
                              "IDS_ERROR_PORTCONN=No radio\n"
                              "IDS_ERROR_TYPE=Wrong radio\n"
                              "IDS_CONFIRM=Confirm\n"
                              "IDS_WRITE_STOP_ASK=Stop writing?\n"
                              "IDS_PARTLY_WRITTEN=Partly written\n"
                              "IDS_PARTLY_WRITTEN_NOTE=Partly written note\n"
                              "IDS_READ_DIFFERS=Readings differ at block %1\n"
                              "IDS_PROMPT_READCHECK=Checking\n"
                              "[Resource]\n"
                              "1=Start\n"
                              "2=Stop\n"
                              "1010=Press Start\n";

// Appended to every settings file after [setup]; band 0 is the one SelectBand gives the radio
// below.
const char* const kRanges = "[FreqRange]\n"
                            "freq0=136-174MHz\ndata0=60134017\n"
                            "freq1=400-470MHz\ndata1=00400047\n"
                            "freq2=400-480MHz\ndata2=00400048\n";

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    // Replaces the whole file each time, in binary so the text is written exactly.
    std::ofstream(file, std::ios::binary) << text;
}

// A plain byte copy of the image, comparable with what test::ReadBytes gives for radio.bin.
std::vector<std::uint8_t> Bytes(const MemoryImage& image) {
    return {image.Raw().begin(), image.Raw().end()};
}

// The wake-up frame is the seven letters PROGRAM, compared byte for byte.
bool IsWakeUp(const std::vector<std::uint8_t>& frame) {
    return frame == std::vector<std::uint8_t>{'P', 'R', 'O', 'G', 'R', 'A', 'M'};
}

} // namespace

class ProgressDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readReplacesTheImageAndUpdatesTheViews();
    void writeSendsTheImageAndLeavesTheDocument();
    void progressShowsPercentAndBar();
    void readFailureShowsItsTextAndOkStartsAgain();
    void writeFailureShowsItsText();
    void portErrorShowsItsMessageAndTheStoredPort();
    void identErrorShowsItsMessageAndTheStoredPort();
    void searchFindsTheRadioAndThePaneFollows();
    void cancelAtOnceSendsNothing();
    void cancelMidTransferLeavesTheDocument();
    void cancelDuringThePortSearchEndsTheWorker();
    void stoppingAWriteAsksAndNoGoesOnWriting();
    void aStoppedWriteSaysThatTheRadioIsPartlyWritten();
    void aStopAnsweredAfterTheLastBlockEndsAsAFinishedWrite();
    void aTalkingPortIsNoRadioAndCancelTakesEffectAtOnce();
    void aFlippedBitFailsAVerifiedReadAndNamesTheBlock();
    void aLongFailureTextIsShownWhole();

private:
    void Settings(const std::string& setup);
    std::unique_ptr<test::SimProcess> StartSim(const std::vector<int>& ports,
                                               std::vector<std::string> extra = {});
    std::unique_ptr<ProgressDialog> MakeDialog(Direction direction);
    static void PressOk(ProgressDialog& dialog);
    static QString Text(ProgressDialog& dialog);
    // Parses the log on every call, so a count taken now can be compared with one taken later.
    std::vector<std::vector<std::uint8_t>> Frames() const { return test::ReadFrameLog(log_); }

    std::unique_ptr<test::TempDir> dir_;
    std::filesystem::path settings_, ports_, radioImage_, log_;
    // Written to radio.bin in init, so radio.bin keeps this image unless a write replaces it.
    MemoryImage radio_; // what the simulated radio holds
    LanguageTable language_;
    test::ScriptedMessageBox messages_;
    std::unique_ptr<CWavetDoc> doc_;
    SerialPort port_;
    std::vector<int> shown_;
    std::vector<std::string> notes_; // lasting status-bar notes
    // Counts read images adopted by the accepted handler; a write must leave it at 0.
    int applied_ = 0;
    // Counts the view listener's calls, one per UpdateAllViews.
    int viewUpdates_ = 0;
};

void ProgressDialogTest::init() {
    dir_ = std::make_unique<test::TempDir>();
    settings_ = *dir_ / "setting.ini";
    ports_ = *dir_ / "ports";
    radioImage_ = *dir_ / "radio.bin";
    log_ = *dir_ / "frames.log";
    std::filesystem::create_directory(ports_);
    qputenv("QX418_PORT_DIR", QByteArray::fromStdString(ports_.string()));
    WriteFile(*dir_ / "english.lang", kLanguage);
    language_.SetPath(*dir_ / "english.lang");
    // The default is COM1 with the search off; tests that search call Settings again.
    Settings("com=1\nsearchcom=0\n");

    // The radio is programmed for 136-174 MHz with channel bytes of its own;
    // the document starts as a new 400-480 MHz file.
    radio_ = MemoryImage();
    SelectBand(radio_, 0, settings_);
    // Blocks 1 to 61 get bytes k*3+i, so block 1 starts 3, 4, 5 and block 2 starts 6, 7, 8, and
    // any block read into the wrong place shows.
    for (int k = 1; k < 62; ++k) {
        MemoryImage::Block block;
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<std::uint8_t>(k * 3 + i);
        radio_.SetBlock(k, block);
    }
    test::WriteBytes(radioImage_, Bytes(radio_));

    messages_.Clear();
    doc_ = std::make_unique<CWavetDoc>(language_, messages_, settings_);
    // The document must start from an image unlike the radio's, or a read could not be told from
    // nothing.
    QVERIFY(doc_->OnNewDocument());
    QVERIFY(doc_->Image() != radio_);
    shown_.clear();
    notes_.clear();
    applied_ = 0;
    viewUpdates_ = 0;
    // Added after the document is built, so only updates during the test are counted.
    doc_->AddViewListener([this] { ++viewUpdates_; });
}

void ProgressDialogTest::cleanup() {
    // The port is closed before the folder holding its link is removed.
    port_.Close();
    doc_.reset();
    dir_.reset();
    qunsetenv("QX418_PORT_DIR");
}

void ProgressDialogTest::Settings(const std::string& setup) {
    // The setup text must end with a newline so that the band section header starts a line of its
    // own.
    WriteFile(settings_, "[setup]\n" + setup + kRanges);
}

std::unique_ptr<test::SimProcess> ProgressDialogTest::StartSim(const std::vector<int>& ports,
                                                               std::vector<std::string> extra) {
    std::vector<std::string> args{"--image", radioImage_.string(), "--log", log_.string()};
    // Each --link names a port link in the port folder; ports not listed get no link and probe as
    // missing.
    for (int n : ports) {
        args.push_back("--link");
        args.push_back((ports_ / ("com" + std::to_string(n))).string());
    }
    args.insert(args.end(), extra.begin(), extra.end());
    return std::make_unique<test::SimProcess>(args);
}

std::unique_ptr<ProgressDialog> ProgressDialogTest::MakeDialog(Direction direction) {
    // The dialog writes from, and reads against, the document's raw image; the two callbacks
    // record the ports the pane shows and the lasting status-bar notes.
    auto dialog = std::make_unique<ProgressDialog>(
        direction,
        ProgressDialogContext{doc_->Image().Raw(), port_, settings_, language_, messages_,
                              [this](int n) { shown_.push_back(n); },
                              [this](const std::string& note) { notes_.push_back(note); }});
    // The caller's part: a read that ended well becomes the document's image.
    connect(dialog.get(), &QDialog::accepted, this, [this, d = dialog.get()] {
        // Only a finished read yields an image; the write tests expect applied_ to stay 0, so no
        // image is given there.
        if (const auto read = d->ReadImage()) {
            MemoryImage image;
            image.CopyIn(*read);
            doc_->AdoptRadioImage(image);
            ++applied_;
            doc_->UpdateAllViews();
        }
    });
    // Shown, not exec'd, so the test keeps control while the transfer runs.
    dialog->show();
    return dialog;
}

void ProgressDialogTest::PressOk(ProgressDialog& dialog) {
    QTest::mouseClick(FindControl<QPushButton>(&dialog, IDOK), Qt::LeftButton);
}

QString ProgressDialogTest::Text(ProgressDialog& dialog) {
    return FindControl<QLabel>(&dialog, IDC_PROGRESS_TEXT)->text();
}

void ProgressDialogTest::readReplacesTheImageAndUpdatesTheViews() {
    auto sim = StartSim({1});
    auto dialog = MakeDialog(Direction::Read);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Read from radio"));
    QCOMPARE(ControlText(FindControl(dialog.get(), IDOK)), QStringLiteral("Start"));
    // Until OK the line asks for it, in the language of the file.
    QCOMPARE(Text(*dialog), QStringLiteral("Press Start"));
    // Taken before the read, so the change of band can be shown.
    const BandLimits before = doc_->GetBandLimits();

    PressOk(*dialog);
    // OK is disabled while the exchange runs.
    QVERIFY(!FindControl(dialog.get(), IDOK)->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kDone);

    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(doc_->Image() == radio_);
    // The band limits follow the radio's band at once.
    QVERIFY(!(doc_->GetBandLimits() == before));
    QVERIFY(doc_->GetBandLimits() == ComputeBandLimits(radio_, settings_));
    QCOMPARE(applied_, 1);
    QCOMPARE(viewUpdates_, 1);
    QVERIFY(!doc_->IsModified());
    QVERIFY(messages_.shown().empty());
    QVERIFY(!port_.IsOpen());
    QVERIFY(!dialog->Session().Running());
    QVERIFY(!dialog->FollowingSession());
    // Wake-up, identification, key, then the 64 blocks twice: verification
    // is on unless setting.ini turns it off.
    QCOMPARE(Frames().size(), std::size_t{1 + 2 + 2 * 64});
}

void ProgressDialogTest::writeSendsTheImageAndLeavesTheDocument() {
    auto sim = StartSim({1});
    // Changing block 5 makes the written image differ from the new document's default, so
    // radio.bin proves what was sent.
    doc_->Image().SetBlock(5, MemoryImage::Block{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    const MemoryImage written = doc_->Image();
    auto dialog = MakeDialog(Direction::Write);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Write to radio"));
    PressOk(*dialog);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kDone);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(test::ReadBytes(radioImage_), Bytes(written));
    QVERIFY(doc_->Image() == written);
    QCOMPARE(applied_, 0);
    QVERIFY(messages_.shown().empty());
    QVERIFY(!port_.IsOpen());
}

void ProgressDialogTest::progressShowsPercentAndBar() {
    // Paced at the real byte time the read takes about half a second.
    auto sim = StartSim({1}, {"--pace"});
    auto dialog = MakeDialog(Direction::Read);
    PressOk(*dialog);
    QCOMPARE(Text(*dialog), QStringLiteral("Reading"));
    const QRegularExpression percent(QStringLiteral("^Reading (\\d+)%$"));
    QTRY_VERIFY_WITH_TIMEOUT(percent.match(Text(*dialog)).hasMatch(), kDone);
    const int shown = percent.match(Text(*dialog)).captured(1).toInt();
    QVERIFY(shown >= 1 && shown <= 100);
    auto* bar = FindControl<QProgressBar>(dialog.get(), IDC_PROGRESS_BAR);
    QCOMPARE(bar->maximum(), 1024);
    // The bar runs to 1024, so 50% shows as 512 and 33% as 33 * 1024 / 100 = 337 after integer
    // division.
    QCOMPARE(bar->value(), shown * 1024 / 100);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kDone);
    QVERIFY(doc_->Image() == radio_);
}

void ProgressDialogTest::readFailureShowsItsTextAndOkStartsAgain() {
    // The simulator answers the request for address 0x200 short, which stops the read after 0x200
    // / 16 = 32 blocks.
    auto sim = StartSim({1}, {"--short-block", "0x200"});
    const MemoryImage original = doc_->Image();
    auto dialog = MakeDialog(Direction::Read);
    auto* ok = FindControl<QPushButton>(dialog.get(), IDOK);
    PressOk(*dialog);
    // A failure leaves the dialog up with OK enabled again and no message box; only the line tells
    // of it.
    QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), kDone);
    QCOMPARE(Text(*dialog), QStringLiteral("Read failed"));
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->FollowingSession());
    QVERIFY(!port_.IsOpen());
    QVERIFY(doc_->Image() == original);
    QVERIFY(messages_.shown().empty());

    // OK runs the whole exchange again: a fresh wake-up and reads from block 0.
    const std::size_t first = Frames().size();
    PressOk(*dialog);
    QVERIFY(!ok->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), kDone);
    const auto frames = Frames();
    QVERIFY(frames.size() > first);
    QVERIFY(IsWakeUp(frames[first]));
    // Frame first + 3 follows the wake-up, identification and key: the first block request, for
    // address 0. The last frame asks for 0x200, where the read stopped again.
    QCOMPARE(frames[first + 3], (std::vector<std::uint8_t>{0x52, 0x00, 0x00, 0x10}));
    QCOMPARE(frames.back(), (std::vector<std::uint8_t>{0x52, 0x02, 0x00, 0x10}));
    QCOMPARE(Text(*dialog), QStringLiteral("Read failed"));
    QVERIFY(doc_->Image() == original);
    // Neither failed read touched the document or its views.
    QCOMPARE(viewUpdates_, 0);

    QTest::mouseClick(FindControl<QPushButton>(dialog.get(), IDCANCEL), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

void ProgressDialogTest::writeFailureShowsItsText() {
    // The simulator stops acknowledging at 0x100, so 0x100 / 16 = 16 blocks, 0 to 15, are already
    // in the radio when the write fails.
    auto sim = StartSim({1}, {"--no-write-ack", "0x100"});
    const MemoryImage original = doc_->Image();
    auto dialog = MakeDialog(Direction::Write);
    auto* ok = FindControl<QPushButton>(dialog.get(), IDOK);
    PressOk(*dialog);
    QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), kDone);
    QCOMPARE(Text(*dialog), QStringLiteral("Write failed"));
    QVERIFY(dialog->isVisible());
    QVERIFY(!port_.IsOpen());
    QVERIFY(doc_->Image() == original);
    // Blocks 0..15 went in before the failure: the radio is partly written.
    QCOMPARE(messages_.shown().size(), std::size_t{1});
    QCOMPARE(messages_.shown()[0].text, std::string("Partly written"));
    QCOMPARE(notes_, std::vector<std::string>{"Partly written note"});
}

void ProgressDialogTest::portErrorShowsItsMessageAndTheStoredPort() {
    // --no-answer makes the simulator silent: ten wake-ups, then an error box with the Error
    // caption, a stop icon and only OK, and the pane reports COM1.
    auto sim = StartSim({1}, {"--no-answer"});
    const MemoryImage original = doc_->Image();
    auto dialog = MakeDialog(Direction::Read);
    PressOk(*dialog);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kDone);
    QCOMPARE(messages_.shown().size(), std::size_t{1});
    QCOMPARE(messages_.shown()[0].text, std::string("No radio"));
    QCOMPARE(messages_.shown()[0].caption, std::string("Error"));
    QCOMPARE(messages_.shown()[0].icon, MbIcon::Stop);
    QCOMPARE(messages_.shown()[0].buttons, MbButtons::Ok);
    QCOMPARE(shown_, std::vector<int>{1});
    QVERIFY(doc_->Image() == original);
    QVERIFY(!port_.IsOpen());
    // Exactly the ten wake-up attempts, nothing after them.
    const auto frames = Frames();
    QCOMPARE(frames.size(), std::size_t{10});
    for (const auto& frame : frames)
        QVERIFY(IsWakeUp(frame));

    // With the search on and no radio anywhere the search runs out of ports;
    // the pane followed it and returns to the stored port.
    Settings("com=1\nsearchcom=1\n");
    messages_.Clear();
    shown_.clear();
    auto searching = MakeDialog(Direction::Read);
    PressOk(*searching);
    // The search tries ports in turn, so the wait limit is four times the usual one.
    QTRY_VERIFY_WITH_TIMEOUT(!searching->isVisible(), 4 * kDone);
    QCOMPARE(messages_.shown().size(), std::size_t{1});
    QCOMPARE(messages_.shown()[0].text, std::string("No radio"));
    QVERIFY(shown_.size() >= 2);
    // COM1 is the only link, so the search shows COM1 first, and the pane returns to the stored
    // COM1 at the end.
    QCOMPARE(shown_.front(), 1); // the search opened COM1, the only port there is
    QCOMPARE(shown_.back(), 1);
    QCOMPARE(ReadProfileInt("setup", "com", 0, settings_), 1);
}

void ProgressDialogTest::identErrorShowsItsMessageAndTheStoredPort() {
    // The configured COM2 has no device; the search finds a radio of another
    // model on COM4, which answers the wake-up but not the identification.
    Settings("com=2\nsearchcom=1\n");
    // COM2 has no link, so the search moves on and finds the simulator on COM4.
    auto sim = StartSim({4}, {"--wrong-ident"});
    const MemoryImage original = doc_->Image();
    auto dialog = MakeDialog(Direction::Read);
    PressOk(*dialog);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kDone);
    QCOMPARE(messages_.shown().size(), std::size_t{1});
    QCOMPARE(messages_.shown()[0].text, std::string("Wrong radio"));
    QCOMPARE(messages_.shown()[0].caption, std::string("Error"));
    QCOMPARE(messages_.shown()[0].icon, MbIcon::Stop);
    // The failed identification stored nothing, and the pane says so.
    QCOMPARE(ReadProfileInt("setup", "com", 0, settings_), 2);
    QVERIFY(!shown_.empty());
    QCOMPARE(shown_.back(), 2);
    QVERIFY(doc_->Image() == original);
    QVERIFY(!port_.IsOpen());
}

void ProgressDialogTest::searchFindsTheRadioAndThePaneFollows() {
    Settings("com=1\nsearchcom=1\n");
    auto sim = StartSim({3});
    auto dialog = MakeDialog(Direction::Read);
    PressOk(*dialog);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kDone);
    QVERIFY(messages_.shown().empty());
    QVERIFY(doc_->Image() == radio_);
    // A radio that answers is stored as the new port, and the pane ends on it.
    QCOMPARE(ReadProfileInt("setup", "com", 0, settings_), 3);
    QVERIFY(!shown_.empty());
    QCOMPARE(shown_.back(), 3);
}

void ProgressDialogTest::cancelAtOnceSendsNothing() {
    auto sim = StartSim({1});
    const MemoryImage original = doc_->Image();
    auto dialog = MakeDialog(Direction::Write);
    QTest::mouseClick(FindControl<QPushButton>(dialog.get(), IDCANCEL), Qt::LeftButton);
    // Cancel before OK ends the dialog at once; the 200 ms wait gives a late frame time to show up
    // in the log, and none may.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QTest::qWait(200);
    QVERIFY(Frames().empty());
    QVERIFY(doc_->Image() == original);
    // radio.bin still holds the image init wrote.
    QCOMPARE(test::ReadBytes(radioImage_), Bytes(radio_));
    QVERIFY(!port_.IsOpen());
    QVERIFY(shown_.empty());
}

void ProgressDialogTest::cancelMidTransferLeavesTheDocument() {
    // Pacing plus a 20 ms delay per answer keeps the read running long enough to cancel in
    // mid-image.
    auto sim = StartSim({1}, {"--pace", "--answer-delay", "20"});
    const MemoryImage original = doc_->Image();
    auto dialog = MakeDialog(Direction::Read);
    PressOk(*dialog);
    QTRY_VERIFY_WITH_TIMEOUT(Text(*dialog).endsWith(QLatin1Char('%')), kDone);
    QTest::mouseClick(FindControl<QPushButton>(dialog.get(), IDCANCEL), Qt::LeftButton);
    // The worker has been joined before the dialog ended.
    QVERIFY(!dialog->Session().Running());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!port_.IsOpen());
    QVERIFY(doc_->Image() == original);
    QCOMPARE(applied_, 0);
    QCOMPARE(viewUpdates_, 0);
    // It stopped in mid-image: not all 64 blocks were asked for.
    const std::size_t frames = Frames().size();
    // Fewer than 3 + 64 frames means the first pass of 64 block requests did not finish; the log
    // must not grow during the next 300 ms.
    QVERIFY(frames < 3 + 64);
    QTest::qWait(300);
    QCOMPARE(Frames().size(), frames);
}

void ProgressDialogTest::cancelDuringThePortSearchEndsTheWorker() {
    // A radio that never answers on COM1..COM3: each port takes ten wake-ups.
    Settings("com=1\nsearchcom=1\n");
    // Three silent ports keep the search busy long enough to cancel in it.
    auto sim = StartSim({1, 2, 3}, {"--no-answer"});
    auto dialog = MakeDialog(Direction::Read);
    PressOk(*dialog);
    QTRY_VERIFY_WITH_TIMEOUT(Text(*dialog).startsWith(QStringLiteral("Searching")), kDone);
    // The dots count the port being tried, as the pane shows it.
    QVERIFY(!shown_.empty());
    // The number of dots is the shown port's number modulo 16: COM2 gives "Searching..".
    QCOMPARE(Text(*dialog), QStringLiteral("Searching") + QString(shown_.back() % 16, '.'));
    QTest::mouseClick(FindControl<QPushButton>(dialog.get(), IDCANCEL), Qt::LeftButton);
    QVERIFY(!dialog->Session().Running());
    QVERIFY(!dialog->isVisible());
    QVERIFY(!port_.IsOpen());
    QVERIFY(messages_.shown().empty());
    const std::size_t frames = Frames().size();
    QTest::qWait(300);
    QCOMPARE(Frames().size(), frames);
}

// Esc, Cancel and the close box in mid-write ask first; the default answer
// goes on writing, and the write completes.
void ProgressDialogTest::stoppingAWriteAsksAndNoGoesOnWriting() {
    // Pacing and a 10 ms answer delay keep the write going while the question is up.
    auto sim = StartSim({1}, {"--pace", "--answer-delay", "10"});
    auto dialog = MakeDialog(Direction::Write);
    PressOk(*dialog);
    QTRY_VERIFY_WITH_TIMEOUT(Text(*dialog).endsWith(QLatin1Char('%')), kDone);
    // The scripted answer must be set before Esc, since the question is asked during the key
    // press.
    messages_.Answer(MbResult::No);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QCOMPARE(messages_.shown().size(), std::size_t{1});
    QCOMPARE(messages_.shown()[0].text, std::string("Stop writing?"));
    // No is the default button, so the question itself lets the write go on.
    QCOMPARE(messages_.shown()[0].buttons, MbButtons::YesNoDefaultNo);
    QVERIFY(dialog->isVisible());
    // The write then runs to the end and the dialog is accepted, with radio.bin equal to the
    // document and no note.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kDone);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(test::ReadBytes(radioImage_), Bytes(doc_->Image()));
    QVERIFY(notes_.empty());
}

// Yes stops between blocks: the radio holds part of the new image, and the
// message and the lasting note say so.
void ProgressDialogTest::aStoppedWriteSaysThatTheRadioIsPartlyWritten() {
    auto sim = StartSim({1}, {"--pace", "--answer-delay", "10"});
    auto dialog = MakeDialog(Direction::Write);
    PressOk(*dialog);
    // Waits until the session's progress counter reaches 40, so some blocks are in before the
    // stop.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->Session().progress.load() >= 40, kDone);
    messages_.Answer(MbResult::Yes);
    QTest::mouseClick(FindControl<QPushButton>(dialog.get(), IDCANCEL), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!dialog->Session().Running());
    QVERIFY(!port_.IsOpen());
    // Two boxes: the stop question, then the partly written message.
    QCOMPARE(messages_.shown().size(), std::size_t{2});
    QCOMPARE(messages_.shown()[1].text, std::string("Partly written"));
    QCOMPARE(notes_, std::vector<std::string>{"Partly written note"});
    const auto frames = Frames();
    // Block writes are counted as the 20-byte frames whose first byte is 0x77; some but not all 64
    // went out.
    const auto blocks = std::count_if(frames.begin(), frames.end(),
                                      [](const auto& f) { return f.size() == 20 && f[0] == 0x77; });
    QVERIFY(blocks > 0 && blocks < 64);
}

// The question stays up while the last blocks are acknowledged: Yes then has
// nothing left to stop, and the write ends as every finished write does, read
// back and verified, with no word of a partly written radio.
void ProgressDialogTest::aStopAnsweredAfterTheLastBlockEndsAsAFinishedWrite() {
    auto sim = StartSim({1}, {"--pace", "--answer-delay", "10"});
    auto dialog = MakeDialog(Direction::Write);
    std::vector<std::string> verified;
    // The callback receives the text shown after the read-back that follows a write; exactly one
    // call is expected.
    dialog->VerifyAfterWrite([&verified](const std::string& text) { verified.push_back(text); });
    PressOk(*dialog);
    QTRY_VERIFY_WITH_TIMEOUT(Text(*dialog).endsWith(QLatin1Char('%')), kDone);
    bool allAcknowledged = false;
    // Runs while the question box is up and blocks until the worker reports LinkWriteDone, polling
    // every 10 ms for at most kDone ms, so Yes is answered only after every block is acknowledged.
    messages_.WhileShown([&dialog, &allAcknowledged] {
        QElapsedTimer clock;
        clock.start();
        while (dialog->Session().state.load() != LinkWriteDone && clock.elapsed() < kDone)
            QThread::msleep(10);
        allAcknowledged = dialog->Session().state.load() == LinkWriteDone;
    });
    messages_.Answer(MbResult::Yes);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QVERIFY(allAcknowledged);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kDone);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // Only the question was shown: no partly written message, no note, and radio.bin holds the
    // whole image.
    QCOMPARE(messages_.shown().size(), std::size_t{1});
    QCOMPARE(verified.size(), std::size_t{1});
    QVERIFY(notes_.empty());
    QCOMPARE(test::ReadBytes(radioImage_), Bytes(doc_->Image()));
}

// A port on which something talks by itself holds no radio: the read fails
// as "no radio" at once. Cancel while a silent port is being woken ends the
// exchange within 0.2 s.
void ProgressDialogTest::aTalkingPortIsNoRadioAndCancelTakesEffectAtOnce() {
    {
        // --stream makes the simulator talk unprompted; the inner scope ends the simulator and
        // dialog before the second part starts.
        auto sim = StartSim({1}, {"--stream"});
        auto dialog = MakeDialog(Direction::Read);
        QElapsedTimer clock;
        clock.start();
        PressOk(*dialog);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kDone);
        // The talking port must be given up within a second, not after ten wake-ups.
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(messages_.shown().size(), std::size_t{1});
        QCOMPARE(messages_.shown()[0].text, std::string("No radio"));
    }
    messages_.Clear();
    Settings("com=1\nsearchcom=1\n");
    auto sim = StartSim({1}, {"--no-answer"});
    auto dialog = MakeDialog(Direction::Read);
    PressOk(*dialog);
    // 400 ms puts the worker in the middle of waking the silent port.
    QTest::qWait(400);
    QVERIFY(dialog->Session().Running());
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(FindControl<QPushButton>(dialog.get(), IDCANCEL), Qt::LeftButton);
    const qint64 took = clock.elapsed();
    // The click returns, having stopped the worker, within 200 ms.
    QVERIFY2(took < 200, qPrintable(QString::number(took)));
    QVERIFY(!dialog->isVisible());
    QVERIFY(!dialog->Session().Running());
    QVERIFY(!port_.IsOpen());
    QVERIFY(messages_.shown().empty());
}

// The line has no checksum: a bit flipped in block 20 of the first reading
// is caught only by the second. With verification off the read takes it.
// The radio's output: 8 bytes of wake-up and identification, then 20 bytes
// per block, of which bytes 4..19 are data.
void ProgressDialogTest::aFlippedBitFailsAVerifiedReadAndNamesTheBlock() {
    // 8 + 20 * 20 + 9 = 417: block 20's answer starts after 8 bytes and 20 answers of 20 bytes,
    // and its byte 9 is data byte 5, so image byte 20 * 16 + 5 = 325 comes back with the bit 0x10
    // flipped.
    const std::string spoil = std::to_string(8 + 20 * 20 + 9) + ":flip";
    for (const bool verify : {true, false}) {
        // verify=0 turns the second reading off, so the flip is taken as read.
        Settings(verify ? "com=1\nsearchcom=0\n" : "com=1\nsearchcom=0\nverify=0\n");
        auto sim = StartSim({1}, {"--spoil", spoil});
        const MemoryImage original = doc_->Image();
        auto dialog = MakeDialog(Direction::Read);
        PressOk(*dialog);
        if (verify) {
            QTRY_VERIFY_WITH_TIMEOUT(FindControl(dialog.get(), IDOK)->isEnabled(), kDone);
            // Only the second reading catches the flip; the text names block 20 and its address,
            // 20 * 16 = 0x140.
            QCOMPARE(Text(*dialog), QStringLiteral("Readings differ at block 20 (0x140)"));
            QVERIFY(doc_->Image() == original);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kDone);
            QVERIFY(doc_->Image() != radio_);
            QCOMPARE(doc_->Image().Raw()[20 * 16 + 5], radio_.Raw()[20 * 16 + 5] ^ 0x10);
        }
    }
}

// A failure text longer than the template's line wraps, and the dialog
// grows until all of it shows.
void ProgressDialogTest::aLongFailureTextIsShownWhole() {
    WriteFile(*dir_ / "english.lang",
              std::string(kLanguage).replace(std::string(kLanguage).find("Write failed"), 12,
                                             "Write failed, and this text goes on for long "
                                             "enough to need several lines in the dialog. "
                                             "Press OK to write again."));
    auto sim = StartSim({1}, {"--no-write-ack", "0x100"});
    auto dialog = MakeDialog(Direction::Write);
    // Taken before OK, so the growth caused by the failure text shows.
    const QSize before = dialog->size();
    PressOk(*dialog);
    auto* ok = FindControl<QPushButton>(dialog.get(), IDOK);
    QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), kDone);
    auto* text = FindControl<QLabel>(dialog.get(), IDC_PROGRESS_TEXT);
    QVERIFY(text->text().endsWith(QStringLiteral("Press OK to write again.")));
    QVERIFY(text->wordWrap());
    // The label is at least as tall as its wrapped text needs, so no line is cut off.
    QVERIFY(text->height() >= text->heightForWidth(text->width()));
    QVERIFY(dialog->height() > before.height());
    // The buttons moved down with the text: nothing covers it.
    QVERIFY(ok->geometry().top() >= text->geometry().bottom());
}

} // namespace qx418

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this file.
QTEST_MAIN(qx418::ProgressDialogTest)
#include "progress_dialog_qt_test.moc"
