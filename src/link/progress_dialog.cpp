#include "link/progress_dialog.h"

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
constexpr int kBaud = 9600;
constexpr int kBarRange = 1024;
} // namespace

ProgressDialog::ProgressDialog(Mode mode, ProgressDialogContext context, QWidget* parent)
    : QDialog(parent), mode_(mode), context_(std::move(context)) {
    const DialogControls controls = BuildDialog(this, IDD_PROGRESS);
    text_ = controls.Get<QLabel>(IDC_PROGRESS_TEXT);
    bar_ = controls.Get<QProgressBar>(IDC_PROGRESS_BAR);
    ok_ = controls.Get<QPushButton>(IDOK);
    TranslateDialog(this, IDD_PROGRESS, context_.language);
    setWindowTitle(QString::fromStdString(
        context_.language.LookupString(mode_ == Mode::Read ? "IDS_READDATA" : "IDS_WRITEDATA")));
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
    // After a failed transfer the earlier worker has ended; it is joined
    // before its record is filled again.
    session_.Join();
    context_.document.Image().CopyOut(session_.image);
    context_.port.SetBaudRate(kBaud);
    session_.port = &context_.port;
    session_.settingsPath = context_.settingsPath;
    session_.readMode = mode_ == Mode::Read ? 1 : 0;
    session_.state = LinkIdle;
    session_.cancelRequested = 0;
    session_.foundPort = -1;
    ShowText(mode_ == Mode::Read ? "IDS_PROMPT_READ" : "IDS_PROMPT_WRITE");
    StartLinkSession(session_);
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
    switch (session_.state.load()) {
    case LinkIdle:
        break;
    case LinkSearchingPort:
        ShowText("IDS_SEARCHCOMPORT", QString(progress % 16, QLatin1Char('.')));
        break;
    case LinkReadProgress:
    case LinkWriteProgress:
        ShowText(mode_ == Mode::Read ? "IDS_PROMPT_READ" : "IDS_PROMPT_WRITE",
                 QStringLiteral(" %1%").arg(progress));
        bar_->setValue(progress * kBarRange / 100);
        break;
    case LinkPortError:
        Finish();
        ShowError("IDS_ERROR_PORTCONN");
        accept();
        break;
    case LinkIdentError:
        Finish();
        ShowError("IDS_ERROR_TYPE");
        accept();
        break;
    case LinkReadFailed:
        Finish();
        ShowText("IDS_PROMPT_READFAIL");
        ok_->setEnabled(true);
        break;
    case LinkWriteFailed:
        Finish();
        ShowText("IDS_PROMPT_WRITEFAIL");
        ok_->setEnabled(true);
        break;
    case LinkReadDone:
        Finish();
        AdoptImage();
        accept();
        break;
    case LinkWriteDone:
        Finish();
        accept();
        break;
    }
}

// A terminal state: the worker has returned or is returning at once. The
// port pane may still show a port the search tried; whatever the outcome, it
// returns to the port now stored (the one the search found, or the old one).
void ProgressDialog::Finish() {
    timer_.stop();
    context_.port.Close();
    session_.Join();
    ShowStoredPort();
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

void ProgressDialog::ShowText(const std::string& key, const QString& suffix) {
    text_->setText(QString::fromStdString(context_.language.LookupString(key)) + suffix);
}

void ProgressDialog::ShowError(const std::string& key) {
    context_.messages.Show(context_.language.LookupString(key),
                           context_.language.LookupString("IDS_ERROR"), MbButtons::Ok,
                           MbIcon::Stop);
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
