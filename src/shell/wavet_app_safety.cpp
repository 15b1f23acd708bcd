// The application's safety net around the radio: a backup of every read,
// the backups opened again, the document compared with a file or with the
// radio, and the switch that has every write read back.

#include "editor/difference_text.h"
#include "link/clone_protocol.h"
#include "link/progress_dialog.h"
#include "link/serial_port.h"
#include "link/write_verification.h"
#include "platform/message_box.h"
#include "radio/backup_store.h"
#include "radio/program_file_notice.h"
#include "res/command_ids.h"
#include "shell/compare_dialog.h"
#include "shell/document_prompts.h"
#include "shell/file_names.h"
#include "shell/main_frame.h"
#include "shell/wavet_app.h"
#include "text/text_format.h"

#include <QAction>
#include <QFileInfo>

namespace qx418 {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The language text with `value` in place of %1.
QString Filled(const LanguageTable& language, const char* key, const QString& value) {
    return Q(FillPlaceholders(language.LookupString(key), {value.toStdString()}));
}

} // namespace

void CWavetApp::RegisterSafetyCommands() {
    CMainFrame& frame = *frame_;
    frame.SetCommandHandler(ID_FILE_OPEN_BACKUP, [this] { OnOpenBackup(); });
    frame.SetCommandHandler(ID_FILE_COMPARE, [this] { OnCompareWithFile(); });
    frame.SetCommandHandler(ID_COMPARE_RADIO, [this] { OnCompareWithRadio(); });
    frame.SetCommandHandler(ID_VERIFY_AFTER_WRITE, [this] { OnVerifyAfterWriting(); });
    frame.CommandAction(ID_VERIFY_AFTER_WRITE)
        ->setChecked(write_verification::Enabled(settingsPath_));
}

void CWavetApp::ShowStatus(const std::string& text) {
    frame_->ShowStatusMessage(Q(text));
}

void CWavetApp::BackUpRead(const ProgramFile& file) {
    const BackupStore::Result result =
        BackupStore::BackUpRead(file, settingsPath_, clone::ConfiguredPort(settingsPath_));
    if (result.status == BackupStore::Result::Status::Failed)
        ShowStatus(BackupStore::FailureText(result, language_));
}

// A backup opens as an untitled copy, so that a Save asks for a new name and
// can never overwrite the backup itself.
void CWavetApp::OnOpenBackup() {
    const std::filesystem::path folder = BackupStore::Folder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const QString path = env_.prompts->AskOpenFileName(Q(folder.string()));
    if (path.isEmpty() || !SaveModified())
        return;
    const FileResult result = doc_->OpenDocumentFile(path.toStdString());
    if (result.ok())
        doc_->SetPathName({});
    doc_->UpdateAllViews();
    ReportFileResult(result, path);
}

void CWavetApp::OnCompareWithFile() {
    const QString path = env_.prompts->AskOpenFileName();
    if (path.isEmpty())
        return;
    const ProgramFile::Loaded loaded = ProgramFile::Load(ToPath(path));
    if (loaded.fit == ProgramFile::Fit::Unreadable) {
        ReportFileResult({FileStatus::OpenFailed, loaded.error}, path);
        return;
    }
    AnnounceLoadedFile(loaded, ToPath(path), language_, *env_.messages, kApplicationName);
    if (!loaded.Taken())
        return;
    ShowComparison("IDS_COMPARE_FILE",
                   Filled(language_, "IDS_COMPARE_WITH_FILE", QFileInfo(path).fileName()),
                   loaded.file.image);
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
    const int port = clone::ConfiguredPort(settingsPath_);
    ShowComparison("IDS_COMPARE_RADIO",
                   Filled(language_, "IDS_COMPARE_WITH_RADIO", QStringLiteral("COM%1").arg(port)),
                   radio);
}

void CWavetApp::ShowComparison(const char* titleKey, const QString& summary,
                               const MemoryImage& other) {
    const DifferenceText text(language_, settingsPath_);
    CompareDialog dialog(language_, Q(language_.LookupString(titleKey)), summary,
                         text.Compare(doc_->Image(), other), frame_.get());
    dialog.exec();
}

// The check mark always shows what setting.ini holds, also when the file
// could not be written.
void CWavetApp::OnVerifyAfterWriting() {
    write_verification::SetEnabled(settingsPath_, !write_verification::Enabled(settingsPath_));
    frame_->CommandAction(ID_VERIFY_AFTER_WRITE)
        ->setChecked(write_verification::Enabled(settingsPath_));
}

} // namespace qx418
