#include "link/progress_dialog.h"

#include "link/link_outcome.h"
#include "link/serial_port.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "radio/wavet_doc.h"
#include "res/control_ids.h"
#include "res/dialog_builder.h"
#include "res/template_ids.h"
#include "res/translate_dialog.h"
#include "text/language_table.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimerEvent>

namespace qx418 {

namespace {
constexpr int kPollMs = 20;
constexpr int kBarRange = 1024;
} // namespace

ProgressDialog::ProgressDialog(Direction direction, ProgressDialogContext context, QWidget* parent)
    : QDialog(parent), direction_(direction), context_(std::move(context)) {
    const DialogControls controls = BuildDialog(this, IDD_PROGRESS);
    text_ = controls.Get<QLabel>(IDC_PROGRESS_TEXT);
    bar_ = controls.Get<QProgressBar>(IDC_PROGRESS_BAR);
    ok_ = controls.Get<QPushButton>(IDOK);
    TranslateDialog(this, IDD_PROGRESS, context_.language);
    setWindowTitle(QString::fromStdString(context_.language.LookupString(
        direction_ == Direction::Read ? "IDS_READDATA" : "IDS_WRITEDATA")));
    // Nothing goes to the radio before OK: an empty line and a bar at zero.
    text_->clear();
    bar_->setRange(0, kBarRange);
    bar_->setValue(0);
    connect(ok_, &QPushButton::clicked, this, &ProgressDialog::Start);
    connect(controls.Get<QPushButton>(IDCANCEL), &QPushButton::clicked, this,
            &ProgressDialog::reject);
}

ProgressDialog::~ProgressDialog() {
    timer_.stop();
    EndSession();
}

void ProgressDialog::Start() {
    // Every run starts from a fresh copy of the document's image, also the
    // one OK starts again after a failed transfer.
    StartLinkSession(session_, {context_.port, context_.settingsPath, direction_,
                                context_.document.Image().Raw()});
    ShowActivity();
    ok_->setEnabled(false);
    timer_.start(kPollMs, this);
}

void ProgressDialog::timerEvent(QTimerEvent* event) {
    if (event->timerId() == timer_.timerId())
        Poll();
    else
        QDialog::timerEvent(event);
}

void ProgressDialog::Poll() {
    const int progress = session_.progress.load();
    if (session_.foundPort.load() > 0 && context_.showPort)
        context_.showPort(progress);
    switch (const LinkState state = session_.state.load(); state) {
    case LinkIdle:
        break;
    case LinkSearchingPort:
        ShowActivity();
        break;
    case LinkReadProgress:
    case LinkWriteProgress:
        ShowActivity(QStringLiteral(" %1%").arg(progress));
        bar_->setValue(progress * kBarRange / 100);
        break;
    default:
        if (IsTerminalLinkState(state))
            Finish();
        break;
    }
}

// A terminal state: the worker has returned or is returning at once. The
// port pane may still show a port the search tried; whatever the outcome, it
// returns to the port now stored (the one the search found, or the old one).
// A broken transfer leaves the dialog open for another try; every other end
// closes it.
void ProgressDialog::Finish() {
    timer_.stop();
    context_.port.Close();
    session_.Join();
    ShowStoredPort();
    const LinkOutcome outcome = DescribeLinkEnd(session_, context_.language);
    switch (outcome.kind) {
    case LinkOutcome::Kind::Succeeded:
        if (direction_ == Direction::Read)
            AdoptImage();
        accept();
        break;
    case LinkOutcome::Kind::Broken:
        text_->setText(QString::fromStdString(outcome.text));
        ok_->setEnabled(true);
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
    timer_.stop();
    EndSession();
    QDialog::reject();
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
    text_->setText(QString::fromStdString(LinkActivityText(session_, context_.language)) + suffix);
}

void ProgressDialog::ShowStoredPort() {
    if (context_.showPort)
        context_.showPort(ReadProfileInt("setup", "com", 1, context_.settingsPath));
}

void ProgressDialog::AdoptImage() {
    MemoryImage image;
    image.CopyIn(session_.image);
    context_.document.AdoptRadioImage(image);
    if (context_.applyLanguage)
        context_.applyLanguage();
    else
        context_.document.UpdateAllViews();
}

} // namespace qx418
