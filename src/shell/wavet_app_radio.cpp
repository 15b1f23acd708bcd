// The application's radio commands: read and write the whole image, the
// test mode, the comparison with the radio, and the backup of every read.

#include "editor/edit_texts.h"
#include "factory/test_mode_dialog.h"
#include "link/calibration_guard.h"
#include "link/clone_protocol.h"
#include "link/progress_dialog.h"
#include "link/serial_port.h"
#include "link/write_verification.h"
#include "radio/backup_store.h"
#include "res/command_ids.h"
#include "shell/main_frame.h"
#include "shell/wavet_app.h"

namespace qx418 {

void CWavetApp::RegisterRadioCommands() {
    CMainFrame& frame = *frame_;
    frame.SetCommandHandler(ID_READ_DATA, [this] { OnReadData(); });
    frame.SetCommandHandler(ID_WRITE_DATA, [this] { OnWriteData(); });
    frame.SetCommandHandler(ID_TEST_MODE, [this] { OnTestMode(); });
    frame.SetCommandHandler(ID_COMPARE_RADIO, [this] { OnCompareWithRadio(); });
}

void CWavetApp::OnReadData() {
    // The notes of the document read over go with it.
    frame_->ClearStatusMessage();
    RunProgressDialog(Direction::Read);
}

void CWavetApp::OnWriteData() {
    if (!ConfirmCalibrationWrite(doc_->Image(), language_, *env_.messages))
        return;
    // A new write speaks for the radio from now on: what the last one left
    // behind is said again if this one fails too.
    frame_->ClearStatusMessage();
    RunProgressDialog(Direction::Write);
}

void CWavetApp::RunProgressDialog(Direction direction) {
    CMainFrame* frame = frame_.get();
    ProgressDialog dialog(direction,
                          {doc_->Image().Raw(), *port_, settingsPath_, language_, *env_.messages,
                           [frame](int port) { frame->ShowPort(port); },
                           [frame](const std::string& text) {
                               frame->ShowLastingNote(QString::fromStdString(text));
                           }},
                          frame);
    if (direction == Direction::Write && write_verification::Enabled(settingsPath_))
        dialog.VerifyAfterWrite([this](const std::string& text) { ShowStatus(text); });
    dialog.exec();
    if (const auto read = dialog.ReadImage())
        AdoptRadioImage(*read);
}

// The backup holds the image as the radio sent it, before the document has
// brought it under the scan rules; then the whole image replaces the
// document's, and the menu and every view follow it as after a language
// change.
void CWavetApp::AdoptRadioImage(const MemoryImage::Bytes& read) {
    const ProgramFile file(read);
    BackUpRead(file);
    doc_->AdoptRadioImage(file.image, KeyStep("IDS_STEP_READ"));
    ApplyLanguage();
}

void CWavetApp::OnTestMode() {
    CMainFrame* frame = frame_.get();
    TestModeDialog dialog(
        *doc_, testModeEntry_, language_, *env_.messages, *port_, settingsPath_,
        [frame](int port) { frame->ShowPort(port); }, frame);
    dialog.SetAfterCalibrationRead([this] { BackUpRead(doc_->File()); });
    dialog.SetStepRecorder([this](const char* stepKey) { doc_->RecordStep(KeyStep(stepKey)); });
    dialog.exec();
}

// The radio is read into a scratch image; the document stays as it is.
void CWavetApp::OnCompareWithRadio() {
    CMainFrame* frame = frame_.get();
    ProgressDialog dialog(Direction::Read,
                          {doc_->Image().Raw(), *port_, settingsPath_, language_, *env_.messages,
                           [frame](int port) { frame->ShowPort(port); }},
                          frame);
    dialog.exec();
    const auto read = dialog.ReadImage();
    if (!read)
        return;
    const ProgramFile file(*read);
    BackUpRead(file);
    const MemoryImage& radio = file.image;
    const int port = dialog.AnsweredPort();
    ShowComparison("IDS_COMPARE_RADIO",
                   Filled("IDS_COMPARE_WITH_RADIO", QStringLiteral("COM%1").arg(port)), radio);
}

void CWavetApp::BackUpRead(const ProgramFile& file) {
    const BackupStore::Result result =
        BackupStore::BackUpRead(file, settingsPath_, clone::ConfiguredPort(settingsPath_));
    if (result.status == BackupStore::Result::Status::Failed)
        ShowStatus(BackupStore::FailureText(result, language_));
}

void CWavetApp::ShowStatus(const std::string& text) {
    frame_->ShowStatusMessage(QString::fromStdString(text));
}

} // namespace qx418
