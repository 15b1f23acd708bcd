// The application's File commands: new, open and save, the recent files,
// channel lists, backups opened again, the comparison with another file, and
// printing.

#include "editor/difference_text.h"
#include "editor/edit_texts.h"
#include "editor/view_printer.h"
#include "platform/file_io.h"
#include "platform/message_box.h"
#include "radio/backup_store.h"
#include "radio/channel_csv.h"
#include "radio/codecs.h"
#include "radio/program_file_notice.h"
#include "radio/scan_rules.h"
#include "res/command_ids.h"
#include "shell/compare_dialog.h"
#include "shell/document_prompts.h"
#include "shell/file_names.h"
#include "shell/main_frame.h"
#include "shell/recent_file_list.h"
#include "shell/wavet_app.h"
#include "text/file_messages.h"
#include "text/text_format.h"

#include <QFileInfo>
#include <QPrinter>

namespace qx418 {

void CWavetApp::RegisterFileCommands() {
    CMainFrame& frame = *frame_;
    frame.SetCommandHandler(ID_FILE_NEW, [this] { OnFileNew(); });
    frame.SetCommandHandler(ID_FILE_OPEN, [this] { OnFileOpen(); });
    frame.SetCommandHandler(ID_FILE_SAVE, [this] { OnFileSave(); });
    frame.SetCommandHandler(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    // The recent-file ids follow one another from ID_FILE_MRU_FILE1, so id FILE1 + k opens entry
    // k; k is captured by value so each handler keeps its own index, e.g. the third id opens entry
    // 2.
    for (int k = 0; k < ID_FILE_MRU_COUNT; ++k)
        frame.SetCommandHandler(ID_FILE_MRU_FILE1 + k, [this, k] { OnOpenRecentFile(k); });
    frame.SetCommandHandler(ID_FILE_IMPORT_CHANNELS, [this] { OnImportChannels(); });
    frame.SetCommandHandler(ID_FILE_EXPORT_CHANNELS, [this] { OnExportChannels(); });
    frame.SetCommandHandler(ID_FILE_OPEN_BACKUP, [this] { OnOpenBackup(); });
    frame.SetCommandHandler(ID_FILE_COMPARE, [this] { OnCompareWithFile(); });
    // The print commands go through the ViewPrinter, which Printing() makes on first use.
    frame.SetCommandHandler(ID_FILE_PRINT, [this] { Printing().Print(); });
    frame.SetCommandHandler(ID_FILE_PRINT_DIRECT, [this] { Printing().PrintDirect(); });
    frame.SetCommandHandler(ID_FILE_PRINT_PREVIEW, [this] { Printing().PrintPreview(); });
    frame.SetCommandHandler(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
}

QPrinter& CWavetApp::Printer() {
    // Made on the first call only; later calls return the same printer, so choices made in print
    // setup carry over to later prints.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

ViewPrinter& CWavetApp::Printing() {
    // Made on first use and kept; it holds the view, the language table, the message service and
    // the shared printer, so view_ must already be set by the frame.
    if (!viewPrinter_)
        viewPrinter_ = std::make_unique<ViewPrinter>(*view_, language_, *env_.messages, Printer());
    return *viewPrinter_;
}

void CWavetApp::OnFilePrintSetup() {
    ViewPrinter::PrintSetup(Printer(), frame_.get());
}

bool CWavetApp::SaveModified() {
    // An unmodified document needs no question and the caller may go on.
    if (!doc_->IsModified())
        return true;
    const auto text = [this](const char* key) {
        return QString::fromStdString(language_.LookupString(key));
    };
    DocumentPrompts::SaveQuestion question;
    // Only the file name is shown, e.g. "/x/a.dat" gives "a.dat"; an untitled document uses the
    // language's untitled text.
    question.documentName = doc_->HasPath() ? QFileInfo(FromPath(doc_->GetPathName())).fileName()
                                            : text("IDS_UNTITLED");
    question.caption = text("IDS_WINDOWNAME");
    question.text = text("IDS_SAVE_CHANGES").replace(QStringLiteral("%1"), question.documentName);
    question.save = text("IDS_BUTTON_SAVE");
    question.discard = text("IDS_BUTTON_DISCARD");
    question.cancel = text("IDS_BUTTON_CANCEL");
    // Cancel stops the caller; Discard lets it go on and drop the changes; Save falls through to
    // saving below.
    switch (env_.prompts->AskSaveChanges(question)) {
    case DocumentPrompts::SaveChanges::Cancel:
        return false;
    case DocumentPrompts::SaveChanges::Discard:
        return true;
    case DocumentPrompts::SaveChanges::Save:
        break;
    }
    // The platform's save: no confirmation, straight to the file.
    if (!doc_->HasPath())
        return SaveAs();
    // The save's result decides: a failed write shows the error and returns false, so the caller
    // stops just as after Cancel.
    const QString path = FromPath(doc_->GetPathName());
    return ReportFileResult(doc_->SaveFile(doc_->GetPathName()), path);
}

void CWavetApp::OnFileNew() {
    if (!SaveModified())
        return;
    // The fresh document replaces the current one only after the save question let it through.
    doc_->OnNewDocument();
    // The status notes belonged to the document that was just replaced.
    frame_->ClearStatusMessage();
}

void CWavetApp::OnFileOpen() {
    const QString path = env_.prompts->AskOpenFileName();
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

bool CWavetApp::OpenDocumentFile(const QString& path) {
    // A cancelled save question leaves the current document in place and never touches the file.
    if (!SaveModified())
        return false;
    frame_->ClearStatusMessage();
    const FileResult result = doc_->OpenDocumentFile(ToPath(path));
    // The views are refreshed before the result is judged, so they show the document as the
    // attempt left it, whether it worked or not.
    doc_->UpdateAllViews();
    if (!ReportFileResult(result, path))
        return false;
    // Only a file that opened enters the recent list.
    AddToRecentFiles(path);
    return true;
}

void CWavetApp::OnOpenRecentFile(int index) {
    const QStringList entries = recentFiles_->Entries();
    // An index beyond the list's current length does nothing, e.g. the fourth entry's id while the
    // list holds three.
    if (index < 0 || index >= entries.size())
        return;
    const QString path = entries.at(index);
    std::error_code error;
    // The entry is dropped only when the open failed and the file is gone; std::filesystem::exists
    // returns false on an error, so a path that cannot be checked counts as gone, while a file
    // that exists but failed, or a cancelled question, stays listed.
    if (!OpenDocumentFile(path) && !std::filesystem::exists(ToPath(path), error)) {
        recentFiles_->Remove(path);
        frame_->SetRecentFiles(recentFiles_->Entries());
    }
}

void CWavetApp::OnFileSave() {
    // An untitled document is saved through Save As.
    if (!doc_->HasPath()) {
        SaveAs();
        return;
    }
    const QString path = FromPath(doc_->GetPathName());
    const FileResult result = doc_->Save();
    // A successful save also moves the file up the recent list.
    if (ReportFileResult(result, path))
        AddToRecentFiles(path);
}

void CWavetApp::OnFileSaveAs() {
    SaveAs();
}

bool CWavetApp::SaveAs() {
    // The suggested name is the current path, or for an untitled document the untitled text plus
    // the program file suffix, e.g. "Untitled." followed by that suffix.
    QString suggested = FromPath(doc_->GetPathName());
    if (suggested.isEmpty())
        suggested = QString::fromStdString(language_.LookupString("IDS_UNTITLED")) +
                    QLatin1Char('.') + QString::fromLatin1(kProgramFileSuffix);
    const QString path = env_.prompts->AskSaveFileName(suggested);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return false;
    if (!ReportFileResult(doc_->SaveFile(ToPath(path)), path))
        return false;
    AddToRecentFiles(path);
    return true;
}

bool CWavetApp::ReportFileResult(const FileResult& result, const QString& path) {
    // Turns a file result into true or false and shows an error only for open and write failures.
    switch (result.status) {
    case FileStatus::Ok:
        return true;
    case FileStatus::Cancelled:
    case FileStatus::WrongSignature:
        return false; // the user has been asked or told
    case FileStatus::OpenFailed:
    case FileStatus::WriteFailed:
        // The message comes from the language table and names the action by the status (open or
        // save), the path and the system error.
        env_.prompts->ShowFileError(QString::fromStdString(FileErrorText(
            language_,
            result.status == FileStatus::OpenFailed ? FileAction::Open : FileAction::Save,
            ToPath(path), result.error)));
        return false;
    }
    // Reached only with a status outside the cases above.
    return false;
}

void CWavetApp::AddToRecentFiles(const QString& path) {
    // The menu is rebuilt from the list itself after every addition.
    recentFiles_->Add(path);
    frame_->SetRecentFiles(recentFiles_->Entries());
}

void CWavetApp::TranslateFileFilter() {
    // A filter without its pattern would hide the files: such a text is not used.
    const QString filter = Text("IDS_PGM_FILTER");
    // A translated filter is used only when it contains "*." plus the program suffix; otherwise
    // the built-in filter takes its place.
    env_.prompts->SetProgramFileFilter(
        filter.contains(QStringLiteral("*.") + QString::fromLatin1(kProgramFileSuffix))
            ? filter
            : QString::fromLatin1(kProgramFileFilter));
}

void CWavetApp::OnImportChannels() {
    const QString path = env_.prompts->AskChannelListFileName(DocumentPrompts::ListDialog::Import,
                                                              Text("IDS_CSV_IMPORT_TITLE"),
                                                              Text("IDS_CSV_FILTER"), QString());
    if (path.isEmpty())
        return;
    std::string error;
    // The read is capped at kMaxChannelListBytes; a file that cannot be read yields no text and
    // the reason in error.
    const auto text = ReadSmallFile(ToPath(path), kMaxChannelListBytes, &error);
    if (!text) {
        env_.prompts->ShowFileError(QString::fromStdString(FillPlaceholders(
            language_.LookupString("IDS_CSV_READ_FAILED"), {path.toStdString(), error})));
        return;
    }
    // The lines are taken into the document's image, checked against the document's band limits.
    const CsvChannelList list = ImportChannelsCsv(*text, doc_->Image(), doc_->GetBandLimits());
    if (!list.recognised) {
        // A file not recognised as a channel list is named by its first missing column.
        env_.messages->Show(FillPlaceholders(language_.LookupString("IDS_CSV_NOT_A_LIST"),
                                             {list.missingColumns.front()}),
                            language_.LookupString("IDS_PROMPT"), MbButtons::Ok,
                            MbIcon::Exclamation);
        return;
    }
    // Only when some channel was taken are the scan rules applied again, the views refreshed and
    // an undo step recorded; an import that took nothing leaves no step.
    if (!list.channels.empty()) {
        EnforceScanRules(doc_->Image());
        doc_->UpdateAllViews();
        doc_->RecordStep(KeyStep("IDS_STEP_IMPORT"));
    }
    // One message lists every line that was not taken; a clean import only
    // says so in the status bar.
    if (list.refused.empty()) {
        // The note is given as a function over a copy of the list, and builds its text from the
        // language table each time it is called.
        frame_->ShowStatusNote(
            [this, list] { return QString::fromStdString(ImportReport(language_, list)); });
    } else {
        env_.messages->Show(ImportReport(language_, list), language_.LookupString("IDS_PROMPT"),
                            MbButtons::Ok, MbIcon::Exclamation);
    }
}

void CWavetApp::OnExportChannels() {
    // The suggestion is the document's own name with ".csv", e.g. "a.dat" becomes "a.csv"; an
    // untitled document suggests "channels.csv".
    QString suggested = QStringLiteral("channels.csv");
    if (doc_->HasPath()) {
        std::filesystem::path listPath = doc_->GetPathName();
        suggested = FromPath(listPath.replace_extension(".csv"));
    }
    const QString path = env_.prompts->AskChannelListFileName(DocumentPrompts::ListDialog::Export,
                                                              Text("IDS_CSV_EXPORT_TITLE"),
                                                              Text("IDS_CSV_FILTER"), suggested);
    if (path.isEmpty())
        return;
    const std::string csv = ExportChannelsCsv(doc_->Image());
    // The write returns a FileError that tests true on failure; the file is written atomically and
    // the note below is skipped.
    if (const FileError error = WriteFileAtomically(ToPath(path), csv)) {
        env_.prompts->ShowFileError(QString::fromStdString(
            FileErrorText(language_, FileAction::Save, ToPath(path), error)));
        return;
    }
    int count = 0;
    // Channels are numbered from 1 to kChannelCount; the note gives how many of them are not
    // empty.
    for (int n = 1; n <= MemoryImage::kChannelCount; ++n)
        count += IsChannelEmpty(doc_->Image(), n) ? 0 : 1;
    frame_->ShowStatusNote([this, count, path] {
        return QString::fromStdString(
            FillPlaceholders(language_.LookupString("IDS_CSV_EXPORTED"),
                             {std::to_string(count), path.toStdString()}));
    });
}

// A backup opens as an untitled copy, so that a Save asks for a new name and
// can never overwrite the backup itself.
void CWavetApp::OnOpenBackup() {
    const std::filesystem::path folder = BackupStore::Folder();
    std::error_code ec;
    // The folder is made if it is missing so the dialog can start there; a failure is only kept in
    // ec.
    std::filesystem::create_directories(folder, ec);
    const QString path = env_.prompts->AskOpenFileName(QString::fromStdString(folder.string()));
    // The save question comes only after a file was chosen, so a cancelled dialog asks nothing.
    if (path.isEmpty() || !SaveModified())
        return;
    const FileResult result = doc_->OpenDocumentFile(path.toStdString());
    // The path is cleared only after a successful open.
    if (result.ok())
        doc_->SetPathName({});
    doc_->UpdateAllViews();
    ReportFileResult(result, path);
}

void CWavetApp::OnCompareWithFile() {
    const QString path = env_.prompts->AskOpenFileName();
    if (path.isEmpty())
        return;
    // The other file is loaded on its own; the document is left untouched.
    const ProgramFile::Loaded loaded = ProgramFile::Load(ToPath(path));
    if (loaded.fit == ProgramFile::Fit::Unreadable) {
        // An unreadable file is reported as a failed open with the load's error.
        ReportFileResult({FileStatus::OpenFailed, loaded.error}, path);
        return;
    }
    // The user is told how the file fits first; the comparison runs only when the file was taken.
    AnnounceLoadedFile(loaded, ToPath(path), language_, *env_.messages, kApplicationName);
    if (!loaded.Taken())
        return;
    ShowComparison("IDS_COMPARE_FILE", Filled("IDS_COMPARE_WITH_FILE", QFileInfo(path).fileName()),
                   loaded.file.image);
}

void CWavetApp::ShowComparison(const char* titleKey, const QString& summary,
                               const MemoryImage& other) {
    // The differences between the document's image and the other image are turned into text, using
    // the settings kept at settingsPath_.
    const DifferenceText text(language_, settingsPath_);
    CompareDialog dialog(language_, Text(titleKey), summary, text.Compare(doc_->Image(), other),
                         frame_.get());
    // Modal: the command ends when the dialog is closed.
    dialog.exec();
}

} // namespace qx418
