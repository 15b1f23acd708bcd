#pragma once

#include "link/link_session.h"
#include "radio/memory_image.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qx418 {

class LanguageTable;
struct LinkOutcome;
class MessageBoxService;
class LinkPort;

// What the progress dialog needs of the program around it.
struct ProgressDialogContext {
    // The image a write sends; a read starts from it and replaces it whole.
    MemoryImage::Bytes image;
    LinkPort& port;
    std::filesystem::path settingsPath;
    const LanguageTable& language;
    MessageBoxService& messages;
    // Writes "COM<n>" into the main window's port pane.
    std::function<void(int port)> showPort;
    // Leaves a note in the main window's status bar that stays until another
    // replaces it: a radio left partly written, a failed verification.
    std::function<void(const std::string& text)> showLastingNote = {};
};

// The modal dialog of the read and write commands: nothing is sent until the
// user presses OK, which starts a LinkSession on a copy of the document's
// image; every change the session reports is then shown with a text line and
// a bar, and its end closes the dialog on success or on a port or
// identification error.
// A failed transfer leaves the dialog open with its failure text (the dialog
// grows to show it whole), and OK starts the whole exchange again. A read is
// made twice when [setup] verify is on.
//
// A running write is not given up without a question (default: go on); a
// write stopped or broken off after its first block is announced by a
// message box and a lasting status-bar note, since the radio then holds part
// new and part old data.
//
// The dialog changes no document: a completed read is handed back by
// ReadImage() for the caller to adopt. Every way out of the dialog closes the
// port and joins the worker, so the session's buffer never goes away under it.
class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    ProgressDialog(Direction direction, ProgressDialogContext context, QWidget* parent = nullptr);
    ~ProgressDialog() override;

    // A write is read back and compared before it counts as done; a verified
    // write is announced through `showStatus` (the main window's status bar).
    void VerifyAfterWrite(std::function<void(const std::string& text)> showStatus) {
        verifyAfterWrite_ = true;
        showStatus_ = std::move(showStatus);
    }

    // The session record, for observing the exchange.
    const LinkSession& Session() const { return session_; }
    // True once the transfer has ended well (a write also verified, when
    // asked for).
    bool Succeeded() const { return succeeded_; }
    // What a read that ended well brought from the radio, all 1024 bytes;
    // nothing after a write or a read that did not end well.
    std::optional<MemoryImage::Bytes> ReadImage() const;
    // The port the radio answered on in the last transfer; 0 when none did.
    int AnsweredPort() const { return session_.usedPort.load(); }
    // True while (or after) the written image is being read back.
    bool Verifying() const { return verifying_; }
    // True while the dialog follows a running session.
    bool FollowingSession() const { return following_; }

public slots:
    void reject() override; // Cancel, Esc and the close box

private:
    void Start();
    void Refresh();
    void Finish();
    void EndSession();
    void ShowActivity(const QString& suffix = {});
    void ShowStoredPort();
    void FinishVerification();
    bool ConfirmStopWriting();
    void ReportPartlyWritten();
    void ShowLastingNote(const std::string& text);
    void ShowText(const QString& text);

    Direction direction_;
    ProgressDialogContext context_;
    LinkSession session_;
    bool following_ = false;
    // The stop question is open: the session's reports wait for its answer.
    bool asking_ = false;
    QLabel* text_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* ok_ = nullptr;
    bool verifyAfterWrite_ = false;
    std::function<void(const std::string& text)> showStatus_;
    bool succeeded_ = false;
    bool verifying_ = false;
    std::array<std::uint8_t, kLinkImageSize> written_{};
    // The template's geometry, from which the dialog grows for a long text.
    struct Layout {
        QSize dialog;
        QRect text, bar, ok, cancel;
    } layout_;
    QPushButton* cancel_ = nullptr;
};

} // namespace qx418
