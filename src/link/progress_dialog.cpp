#include "link/progress_dialog.h"

#include "link/clone_protocol.h"
#include "link/link_outcome.h"
#include "link/transfer_announcement.h"
#include "link/write_verification.h"
#include "platform/message_box.h"
#include "res/announcer.h"
#include "res/control_ids.h"
#include "res/dialog_builder.h"
#include "res/template_ids.h"
#include "res/translate_dialog.h"
#include "text/language_table.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

namespace qx418 {

namespace {
constexpr int kBarRange = 1024;
} // namespace

ProgressDialog::ProgressDialog(Direction direction, ProgressDialogContext context, QWidget* parent)
    : QDialog(parent), direction_(direction), context_(std::move(context)) {
    const DialogControls controls = BuildDialog(this, IDD_PROGRESS);
    text_ = controls.Get<QLabel>(IDC_PROGRESS_TEXT);
    bar_ = controls.Get<QProgressBar>(IDC_PROGRESS_BAR);
    ok_ = controls.Get<QPushButton>(IDOK);
    cancel_ = controls.Get<QPushButton>(IDCANCEL);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout_ = {size(), text_->geometry(), bar_->geometry(), ok_->geometry(), cancel_->geometry()};
    TranslateDialog(this, IDD_PROGRESS, context_.language);
    setWindowTitle(QString::fromStdString(context_.language.LookupString(
        direction_ == Direction::Read ? "IDS_READDATA" : "IDS_WRITEDATA")));
    // Nothing goes to the radio before OK: the line keeps the template's
    // translated "Press OK to start." and the bar stands at zero.
    bar_->setRange(0, kBarRange);
    bar_->setValue(0);
    connect(ok_, &QPushButton::clicked, this, &ProgressDialog::Start);
    connect(cancel_, &QPushButton::clicked, this, &ProgressDialog::reject);
}

ProgressDialog::~ProgressDialog() {
    following_ = false;
    EndSession();
}

void ProgressDialog::Start() {
    // Every run starts from a fresh copy of the image given, also the one OK
    // starts again after a failed transfer.
    succeeded_ = false;
    verifying_ = false;
    written_ = context_.image;
    LinkRequest request{context_.port, context_.settingsPath, direction_, written_};
    request.verifyRead = write_verification::Enabled(context_.settingsPath);
    request.verifyWrite = verifyAfterWrite_;
    // The worker reports each change; the dialog takes it up on its own
    // thread. Reports still queued when the dialog goes are dropped with it.
    session_.onChange = [this] {
        QMetaObject::invokeMethod(this, &ProgressDialog::Refresh, Qt::QueuedConnection);
    };
    StartLinkSession(session_, request);
    following_ = true;
    bar_->setValue(0);
    ShowActivity();
    ok_->setEnabled(false);
}

void ProgressDialog::Refresh() {
    if (!following_ || asking_)
        return;
    const int progress = session_.progress.load();
    if (session_.foundPort.load() > 0 && context_.showPort)
        context_.showPort(progress);
    if (!session_.Running()) {
        Finish();
        return;
    }
    if (session_.verifying.load() && !verifying_) {
        // The read-back of a write: its own phase with its own text, read
        // into a scratch image; the document is not touched.
        verifying_ = true;
        bar_->setValue(0);
        ShowActivity();
    }
    switch (session_.state.load()) {
    case LinkSearchingPort:
        ShowActivity();
        break;
    case LinkReadProgress:
    case LinkWriteProgress:
        ShowActivity(QStringLiteral(" %1%").arg(progress));
        bar_->setValue(progress * kBarRange / 100);
        break;
    default:
        break;
    }
}

// The worker has ended. The port pane may still show a port the search
// tried; whatever the outcome, it returns to the port now stored (the one
// the search found, or the old one). A broken transfer leaves the dialog
// open for another try; every other end closes it.
void ProgressDialog::Finish() {
    following_ = false;
    session_.Join();
    context_.port.Close();
    ShowStoredPort();
    if (session_.verifying.load()) {
        verifying_ = true;
        FinishVerification();
        return;
    }
    const LinkOutcome outcome = DescribeLinkEnd(session_, context_.language);
    // A finished transfer closes the dialog, so its end is told in the
    // window beneath; a broken one is told where its line stays.
    Announce(
        outcome.kind == LinkOutcome::Kind::Broken || parentWidget() == nullptr ? this
                                                                               : parentWidget(),
        QString::fromStdString(TransferEndAnnouncement(direction_, outcome, context_.language)));
    switch (outcome.kind) {
    case LinkOutcome::Kind::Succeeded:
        succeeded_ = true;
        accept();
        break;
    case LinkOutcome::Kind::Broken:
        ShowText(QString::fromStdString(outcome.text));
        ok_->setEnabled(true);
        if (LeftRadioPartlyWritten(session_))
            ReportPartlyWritten();
        break;
    case LinkOutcome::Kind::NoRadio:
        context_.messages.Show(outcome.text, outcome.caption, MbButtons::Ok, MbIcon::Stop);
        accept();
        break;
    case LinkOutcome::Kind::Cancelled:
        break;
    }
}

void ProgressDialog::reject() {
    const bool writing =
        direction_ == Direction::Write && !session_.verifying.load() && session_.Running();
    if (writing && !ConfirmStopWriting())
        return;
    if (writing && session_.state.load() == LinkWriteDone) {
        // The last block was acknowledged while the question was open:
        // nothing is left to stop, so the write ends as every finished write
        // does, read back first when verification is on.
        session_.HoldVerification(false);
        Refresh();
        return;
    }
    following_ = false;
    EndSession();
    if (writing && session_.state.load() == LinkWriteDone) {
        // The stop came after the last block was acknowledged: the radio
        // holds the whole image, the write has succeeded.
        succeeded_ = true;
        ShowStoredPort();
        accept();
        return;
    }
    if (writing && LeftRadioPartlyWritten(session_))
        ReportPartlyWritten();
    QDialog::reject();
}

// Asks before a running write is given up. Meanwhile the session's reports
// wait, so the dialog does not end under the question, and a write whose
// last block goes in waits before its read-back. False: go on writing.
bool ProgressDialog::ConfirmStopWriting() {
    asking_ = true;
    session_.HoldVerification(true);
    const MbResult answer = context_.messages.Show(
        context_.language.LookupString("IDS_WRITE_STOP_ASK"),
        context_.language.LookupString("IDS_CONFIRM"), MbButtons::YesNoDefaultNo, MbIcon::Question);
    asking_ = false;
    if (answer == MbResult::Yes)
        return true;
    session_.HoldVerification(false);
    Refresh();
    return false;
}

void ProgressDialog::ReportPartlyWritten() {
    context_.messages.Show(PartlyWrittenText(context_.language),
                           context_.language.LookupString("IDS_ERROR"), MbButtons::Ok,
                           MbIcon::Exclamation);
    ShowLastingNote(PartlyWrittenNote(context_.language));
}

void ProgressDialog::ShowLastingNote(const std::string& text) {
    if (context_.showLastingNote)
        context_.showLastingNote(text);
}

// The text line wraps; the dialog grows downwards until every line shows.
void ProgressDialog::ShowText(const QString& text) {
    text_->setText(text);
    const int needed = text_->heightForWidth(layout_.text.width());
    const int grow = std::max(0, needed - layout_.text.height());
    text_->setGeometry(layout_.text.adjusted(0, 0, 0, grow));
    bar_->setGeometry(layout_.bar.translated(0, grow));
    ok_->setGeometry(layout_.ok.translated(0, grow));
    cancel_->setGeometry(layout_.cancel.translated(0, grow));
    setFixedSize(layout_.dialog + QSize(0, grow));
}

// Stops the worker before the port is closed: a read on a closed port waits
// out its whole time-out, while on the open port the block in progress is
// answered at once and the worker returns between blocks.
void ProgressDialog::EndSession() {
    session_.cancelRequested = 1;
    session_.Stop();
    context_.port.Close();
}

void ProgressDialog::ShowActivity(const QString& suffix) {
    const bool searching = session_.state.load() == LinkSearchingPort;
    const std::string text = verifying_ && !searching
                                 ? write_verification::RunningText(context_.language)
                                 : LinkActivityText(session_, context_.language);
    ShowText(QString::fromStdString(text) + suffix);
}

// A read-back that differs from what was written, or that fails, is a failed
// write: its text stays in the dialog and OK writes again. A read-back that
// was stopped says nothing.
void ProgressDialog::FinishVerification() {
    const TransferResult& result = session_.Result();
    if (!result.verification)
        return;
    if (result.verification->kind == write_verification::Result::Kind::Verified) {
        succeeded_ = true;
        if (showStatus_)
            showStatus_(write_verification::VerifiedText(result.port, context_.language));
        accept();
        return;
    }
    ShowText(QString::fromStdString(
        write_verification::FailureText(*result.verification, context_.language)));
    ShowLastingNote(write_verification::FailureNote(context_.language));
    ok_->setEnabled(true);
}

void ProgressDialog::ShowStoredPort() {
    if (context_.showPort)
        context_.showPort(clone::ConfiguredPort(context_.settingsPath));
}

std::optional<MemoryImage::Bytes> ProgressDialog::ReadImage() const {
    if (direction_ != Direction::Read || !succeeded_)
        return std::nullopt;
    return session_.image;
}

} // namespace qx418
