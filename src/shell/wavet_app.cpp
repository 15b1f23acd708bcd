#include "shell/wavet_app.h"

#include "editor/edit_texts.h"
#include "editor/view_printer.h"
#include "editor/wavet_view.h"
#include "factory/test_mode_dialog.h"
#include "grid/grid_widget.h"
#include "link/calibration_guard.h"
#include "link/port_dialog.h"
#include "link/progress_dialog.h"
#include "link/serial_port.h"
#include "link/write_verification.h"
#include "platform/file_io.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "radio/channel_commit.h"
#include "radio/channel_csv.h"
#include "radio/codecs.h"
#include "radio/settings_check.h"
#include "res/command_ids.h"
#include "shell/about_dialog.h"
#include "shell/document_prompts.h"
#include "shell/file_names.h"
#include "shell/language_dialog.h"
#include "shell/main_frame.h"
#include "shell/recent_file_list.h"
#include "text/file_messages.h"
#include "text/language_choice.h"
#include "text/language_fault.h"
#include "text/text_format.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPrinter>
#include <QUrl>

namespace qx418 {

namespace {

bool IsChinaChinese(const QLocale& locale) {
    return locale.language() == QLocale::Chinese && locale.territory() == QLocale::China;
}

// The desktop's viewer (a browser for the HTML guide) reports its own
// problems, if at all.
void OpenWithDesktop(const QString& file) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

} // namespace

CWavetApp::CWavetApp(Environment environment)
    : env_(std::move(environment)), port_(std::make_unique<SerialPort>()),
      helpOpener_(OpenWithDesktop) {}

CWavetApp::~CWavetApp() {
    // The window goes first: it closes the port and lets go of the view,
    // which refers to the document. Printing refers to the view.
    viewPrinter_.reset();
    frame_.reset();
    doc_.reset();
}

bool CWavetApp::InitInstance(const QStringList& arguments) {
    settingsPath_ = qx418::SettingsPath(env_.programDir);
    std::error_code error;
    if (!std::filesystem::is_regular_file(settingsPath_, error)) {
        // The language is not known yet, so this one message is fixed.
        env_.messages->Show("Can not find the file setting.ini!", kApplicationName, MbButtons::Ok,
                            MbIcon::Stop);
        return false;
    }
    const std::string languageName =
        ChooseLanguageName(settingsPath_, IsChinaChinese(env_.systemLocale));
    language_.SetPath(FindLanguageFile(Folders(), languageName));
    if (!AnnounceDamagedInstallation())
        return false;
    toolkitTexts_.Follow(language_);
    TranslateFileFilter();

    recentFiles_ = std::make_unique<RecentFileList>(*env_.userSettings);
    doc_ = std::make_unique<CWavetDoc>(language_, *env_.messages, settingsPath_);
    CreateMainWindow();

    // The new document comes first also when a file is named: a file that
    // is refused leaves it in place.
    if (!doc_->OnNewDocument())
        return false;
    if (!arguments.isEmpty()) {
        const FileResult result = doc_->OpenDocumentFile(ToPath(arguments.constFirst()));
        if (result.status == FileStatus::OpenFailed) {
            ReportFileResult(result, arguments.constFirst());
            return false;
        }
        if (result.ok())
            AddToRecentFiles(arguments.constFirst());
    }
    doc_->UpdateAllViews();

    frame_->ShrinkToFitView();
    frame_->show();
    frame_->repaint();
    frame_->UpdateFrameTitle();
    return true;
}

// A damaged language file or setting.ini is told as a missing setting.ini
// is, before the window: a language file that cannot be read in plain
// English, as every text would read "Not Found".
bool CWavetApp::AnnounceDamagedInstallation() {
    if (const auto warning = LanguageFileWarning(language_.Path()))
        env_.messages->Show(*warning, kApplicationName, MbButtons::Ok, MbIcon::Exclamation);
    for (const SettingsFault& fault : CheckSettingsFile(settingsPath_, language_)) {
        env_.messages->Show(fault.text, kApplicationName, MbButtons::Ok,
                            fault.fatal ? MbIcon::Stop : MbIcon::Exclamation);
        if (fault.fatal)
            return false;
    }
    return true;
}

void CWavetApp::CreateMainWindow() {
    frame_ = std::make_unique<CMainFrame>(language_, settingsPath_);
    view_ = new CWavetView(*doc_, language_, *env_.messages, settingsPath_, frame_.get());
    frame_->SetView(view_);
    frame_->canClose = [this] { return SaveModified(); };
    frame_->onDestroy = [this] { port_->Close(); };
    frame_->onFileDropped = [this](const QString& file) { OpenDocumentFile(file); };
    frame_->beforeMenuShown = [this] { UpdateEditCommands(); };
    connect(view_, &CWavetView::statusNote, frame_.get(),
            [frame = frame_.get()](const std::function<QString()>& text) {
                frame->ShowStatusNote(text);
            });
    // The grid's right-button menu is the menu bar's second one: Edit.
    view_->GridWindow()->SetContextMenu(frame_->MenuAt(1));
    frame_->SetRecentFiles(recentFiles_->Entries());
    RegisterCommands();
    frame_->TranslateMenu();
    UpdateEditCommands();
    frame_->UpdateFrameTitle();
}

void CWavetApp::RegisterCommands() {
    CMainFrame& frame = *frame_;
    // A note about an edit speaks of a state that undo and redo leave.
    frame.SetCommandHandler(ID_EDIT_UNDO, [this] {
        view_->Undo();
        frame_->ClearEditNote();
    });
    frame.SetCommandHandler(ID_EDIT_REDO, [this] {
        view_->Redo();
        frame_->ClearEditNote();
    });
    frame.SetCommandHandler(ID_EDIT_CUT, [this] { view_->CutChannels(); });
    frame.SetCommandHandler(ID_EDIT_COPY, [this] { view_->CopyChannels(); });
    frame.SetCommandHandler(ID_EDIT_PASTE, [this] { view_->PasteChannels(); });
    frame.SetCommandHandler(ID_EDIT_CLEAR, [this] { view_->ClearChannels(); });
    frame.SetCommandHandler(ID_EDIT_DELETE, [this] { view_->DeleteKey(); });
    frame.SetCommandHandler(ID_EDIT_SELECT_ALL, [this] { view_->SelectAllChannels(); });
    frame.SetCommandHandler(ID_FILE_IMPORT_CHANNELS, [this] { OnImportChannels(); });
    frame.SetCommandHandler(ID_FILE_EXPORT_CHANNELS, [this] { OnExportChannels(); });
    frame.SetCommandHandler(ID_FILE_NEW, [this] { OnFileNew(); });
    frame.SetCommandHandler(ID_FILE_OPEN, [this] { OnFileOpen(); });
    frame.SetCommandHandler(ID_FILE_SAVE, [this] { OnFileSave(); });
    frame.SetCommandHandler(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    for (int k = 0; k < ID_FILE_MRU_COUNT; ++k)
        frame.SetCommandHandler(ID_FILE_MRU_FILE1 + k, [this, k] { OnOpenRecentFile(k); });
    frame.SetCommandHandler(ID_APP_EXIT, [this] { OnAppExit(); });
    frame.SetCommandHandler(ID_READ_DATA, [this] { OnReadData(); });
    frame.SetCommandHandler(ID_WRITE_DATA, [this] { OnWriteData(); });
    frame.SetCommandHandler(ID_SETTING_PORT, [this] { OnSettingPort(); });
    frame.SetCommandHandler(ID_TEST_MODE, [this] { OnTestMode(); });
    frame.SetCommandHandler(ID_SETTING_LANGUAGE, [this] { OnSettingLanguage(); });
    frame.SetCommandHandler(ID_APP_ABOUT, [this] { OnAppAbout(); });
    frame.SetCommandHandler(ID_HELP_HELP, [this] { OnHelp(); });
    frame.SetCommandHandler(ID_FILE_PRINT, [this] { Printing().Print(); });
    frame.SetCommandHandler(ID_FILE_PRINT_DIRECT, [this] { Printing().PrintDirect(); });
    frame.SetCommandHandler(ID_FILE_PRINT_PREVIEW, [this] { Printing().PrintPreview(); });
    frame.SetCommandHandler(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
    RegisterSafetyCommands();
}

QPrinter& CWavetApp::Printer() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

ViewPrinter& CWavetApp::Printing() {
    if (!viewPrinter_)
        viewPrinter_ = std::make_unique<ViewPrinter>(*view_, language_, *env_.messages, Printer());
    return *viewPrinter_;
}

void CWavetApp::OnFilePrintSetup() {
    ViewPrinter::PrintSetup(Printer(), frame_.get());
}

bool CWavetApp::SaveModified() {
    if (!doc_->IsModified())
        return true;
    const auto text = [this](const char* key) {
        return QString::fromStdString(language_.LookupString(key));
    };
    DocumentPrompts::SaveQuestion question;
    question.documentName = doc_->HasPath() ? QFileInfo(FromPath(doc_->GetPathName())).fileName()
                                            : text("IDS_UNTITLED");
    question.caption = text("IDS_WINDOWNAME");
    question.text = text("IDS_SAVE_CHANGES").replace(QStringLiteral("%1"), question.documentName);
    question.save = text("IDS_BUTTON_SAVE");
    question.discard = text("IDS_BUTTON_DISCARD");
    question.cancel = text("IDS_BUTTON_CANCEL");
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
    const QString path = FromPath(doc_->GetPathName());
    return ReportFileResult(doc_->SaveFile(doc_->GetPathName()), path);
}

void CWavetApp::OnFileNew() {
    if (!SaveModified())
        return;
    doc_->OnNewDocument();
    frame_->ClearStatusMessage();
}

void CWavetApp::OnFileOpen() {
    const QString path = env_.prompts->AskOpenFileName();
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

bool CWavetApp::OpenDocumentFile(const QString& path) {
    if (!SaveModified())
        return false;
    frame_->ClearStatusMessage();
    const FileResult result = doc_->OpenDocumentFile(ToPath(path));
    doc_->UpdateAllViews();
    if (!ReportFileResult(result, path))
        return false;
    AddToRecentFiles(path);
    return true;
}

void CWavetApp::OnOpenRecentFile(int index) {
    const QStringList entries = recentFiles_->Entries();
    if (index < 0 || index >= entries.size())
        return;
    const QString path = entries.at(index);
    std::error_code error;
    if (!OpenDocumentFile(path) && !std::filesystem::exists(ToPath(path), error)) {
        recentFiles_->Remove(path);
        frame_->SetRecentFiles(recentFiles_->Entries());
    }
}

void CWavetApp::OnFileSave() {
    if (!doc_->HasPath()) {
        SaveAs();
        return;
    }
    const QString path = FromPath(doc_->GetPathName());
    const FileResult result = doc_->Save();
    if (ReportFileResult(result, path))
        AddToRecentFiles(path);
}

void CWavetApp::OnFileSaveAs() {
    SaveAs();
}

bool CWavetApp::SaveAs() {
    QString suggested = FromPath(doc_->GetPathName());
    if (suggested.isEmpty())
        suggested = QString::fromStdString(language_.LookupString("IDS_UNTITLED")) +
                    QLatin1Char('.') + QString::fromLatin1(kProgramFileSuffix);
    const QString path = env_.prompts->AskSaveFileName(suggested);
    if (path.isEmpty())
        return false;
    if (!ReportFileResult(doc_->SaveFile(ToPath(path)), path))
        return false;
    AddToRecentFiles(path);
    return true;
}

bool CWavetApp::ReportFileResult(const FileResult& result, const QString& path) {
    switch (result.status) {
    case FileStatus::Ok:
        return true;
    case FileStatus::Cancelled:
    case FileStatus::WrongSignature:
        return false; // the user has been asked or told
    case FileStatus::OpenFailed:
    case FileStatus::WriteFailed:
        env_.prompts->ShowFileError(QString::fromStdString(FileErrorText(
            language_,
            result.status == FileStatus::OpenFailed ? FileAction::Open : FileAction::Save,
            ToPath(path), result.error)));
        return false;
    }
    return false;
}

void CWavetApp::AddToRecentFiles(const QString& path) {
    recentFiles_->Add(path);
    frame_->SetRecentFiles(recentFiles_->Entries());
}

void CWavetApp::OnAppExit() {
    frame_->close();
}

void CWavetApp::TranslateFileFilter() {
    // A filter without its pattern would hide the files: such a text is not used.
    const QString filter = Text("IDS_PGM_FILTER");
    env_.prompts->SetProgramFileFilter(
        filter.contains(QStringLiteral("*.") + QString::fromLatin1(kProgramFileSuffix))
            ? filter
            : QString::fromLatin1(kProgramFileFilter));
}

void CWavetApp::ApplyLanguage() {
    toolkitTexts_.Follow(language_);
    TranslateFileFilter();
    frame_->TranslateMenu();
    UpdateEditCommands();
    doc_->UpdateAllViews();
    frame_->UpdateFrameTitle();
    frame_->RetranslateStatusNote();
    // Another language gives the menu bar, the toolbar and the form other
    // sizes: the window is fitted to the form again, as at start-up.
    frame_->ShrinkToFitView();
}

void CWavetApp::SetLanguagePath(const std::filesystem::path& path) {
    language_.SetPath(path);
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
                          {*doc_, *port_, settingsPath_, language_, *env_.messages,
                           [frame](int port) { frame->ShowPort(port); },
                           [this] { ApplyLanguage(); },
                           [frame](const std::string& text) {
                               frame->ShowLastingNote(QString::fromStdString(text));
                           }},
                          frame);
    if (direction == Direction::Write && write_verification::Enabled(settingsPath_))
        dialog.VerifyAfterWrite([this](const std::string& text) { ShowStatus(text); });
    dialog.exec();
    if (direction == Direction::Read && dialog.Succeeded())
        BackUpRadioImage(dialog.Session().image);
    if (direction == Direction::Read)
        doc_->RecordStep(KeyStep("IDS_STEP_READ"));
}

void CWavetApp::OnSettingPort() {
    CMainFrame* frame = frame_.get();
    PortDialog dialog(
        {*port_, settingsPath_, language_, [frame](int port) { frame->ShowPort(port); }}, frame);
    dialog.exec();
}

void CWavetApp::OnTestMode() {
    CMainFrame* frame = frame_.get();
    TestModeDialog dialog(
        *doc_, language_, *env_.messages, *port_, settingsPath_,
        [frame](int port) { frame->ShowPort(port); }, frame);
    dialog.SetAfterCalibrationRead([this] { BackUpRead(*doc_); });
    dialog.SetStepRecorder([this](const char* stepKey) {
        if (doc_->RecordStep(KeyStep(stepKey)))
            doc_->SetModifiedFlag(true);
    });
    dialog.exec();
}

void CWavetApp::OnSettingLanguage() {
    CLanguageDialog dialog(language_, Folders(), settingsPath_, frame_.get());
    dialog.onLanguageChosen = [this](const std::filesystem::path& path) { SetLanguagePath(path); };
    dialog.onApply = [this] { ApplyLanguage(); };
    dialog.exec();
}

void CWavetApp::UpdateEditCommands() {
    CMainFrame& frame = *frame_;
    const UndoHistory& history = doc_->History();
    const auto named = [this](const char* plainKey, const char* stepKey, const std::string& step) {
        const std::string text = step.empty() ? language_.LookupString(plainKey)
                                              : FillPlaceholders(language_.LookupString(stepKey),
                                                                 {view_->StepText(step)});
        return QString::fromStdString(text);
    };
    frame.SetCommandText(ID_EDIT_UNDO,
                         named("Menu_Edit_Undo", "Menu_Edit_Undo_Step", history.UndoName()));
    frame.SetCommandText(ID_EDIT_REDO,
                         named("Menu_Edit_Redo", "Menu_Edit_Redo_Step", history.RedoName()));
    frame.SetCommandEnabled(ID_EDIT_UNDO, history.CanUndo());
    frame.SetCommandEnabled(ID_EDIT_REDO, history.CanRedo());
    const bool selected = view_->SelectedChannels().first != 0;
    frame.SetCommandEnabled(ID_EDIT_CUT, selected);
    frame.SetCommandEnabled(ID_EDIT_COPY, selected);
    frame.SetCommandEnabled(ID_EDIT_CLEAR, selected);
    frame.SetCommandEnabled(ID_EDIT_PASTE, view_->CanPaste());
}

void CWavetApp::OnImportChannels() {
    const QString path = env_.prompts->AskChannelListFileName(DocumentPrompts::ListDialog::Import,
                                                              Text("IDS_CSV_IMPORT_TITLE"),
                                                              Text("IDS_CSV_FILTER"), QString());
    if (path.isEmpty())
        return;
    std::string error;
    const auto text = ReadSmallFile(ToPath(path), kMaxChannelListBytes, &error);
    if (!text) {
        env_.prompts->ShowFileError(QString::fromStdString(FillPlaceholders(
            language_.LookupString("IDS_CSV_READ_FAILED"), {path.toStdString(), error})));
        return;
    }
    const CsvChannelList list = ImportChannelsCsv(*text, doc_->Image(), doc_->GetBandLimits());
    if (!list.recognised) {
        env_.messages->Show(FillPlaceholders(language_.LookupString("IDS_CSV_NOT_A_LIST"),
                                             {list.missingColumns.front()}),
                            language_.LookupString("IDS_PROMPT"), MbButtons::Ok,
                            MbIcon::Exclamation);
        return;
    }
    if (!list.channels.empty()) {
        CommitScanRules(doc_->Image());
        doc_->UpdateAllViews();
        doc_->RecordStep(KeyStep("IDS_STEP_IMPORT"));
    }
    // One message lists every line that was not taken; a clean import only
    // says so in the status bar.
    if (list.refused.empty()) {
        frame_->ShowStatusNote(
            [this, list] { return QString::fromStdString(ImportReport(language_, list)); });
    } else {
        env_.messages->Show(ImportReport(language_, list), language_.LookupString("IDS_PROMPT"),
                            MbButtons::Ok, MbIcon::Exclamation);
    }
}

void CWavetApp::OnExportChannels() {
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
    if (const FileError error = WriteFileAtomically(ToPath(path), csv)) {
        env_.prompts->ShowFileError(QString::fromStdString(
            FileErrorText(language_, FileAction::Save, ToPath(path), error)));
        return;
    }
    int count = 0;
    for (int n = 1; n <= MemoryImage::kChannelCount; ++n)
        count += IsChannelEmpty(doc_->Image(), n) ? 0 : 1;
    frame_->ShowStatusNote([this, count, path] {
        return QString::fromStdString(
            FillPlaceholders(language_.LookupString("IDS_CSV_EXPORTED"),
                             {std::to_string(count), path.toStdString()}));
    });
}

QString CWavetApp::Text(const char* key) const {
    return QString::fromStdString(language_.LookupString(key));
}

void CWavetApp::OnAppAbout() {
    CAboutDialog dialog(language_, frame_.get());
    dialog.exec();
}

void CWavetApp::OnHelp() {
    const std::filesystem::path document = FindHelpDocument(language_.Path(), Folders());
    std::error_code error;
    if (std::filesystem::is_regular_file(document, error)) {
        helpOpener_(FromPath(document));
        return;
    }
    // Help always answers: without a guide the user learns where it should be.
    std::string places;
    for (const std::filesystem::path& place : HelpDocumentPlaces(language_.Path(), Folders()))
        places += "\n" + place.string();
    env_.messages->Show(FillPlaceholders(language_.LookupString("IDS_HELP_NOT_FOUND"), {places}),
                        language_.LookupString("IDS_PROMPT"), MbButtons::Ok, MbIcon::Information);
}

} // namespace qx418
