#include "shell/wavet_app.h"

#include "editor/view_printer.h"
#include "editor/wavet_view.h"
#include "grid/grid_widget.h"
#include "link/serial_port.h"
#include "platform/message_box.h"
#include "radio/scan_rules.h"
#include "radio/settings_check.h"
#include "res/command_ids.h"
#include "shell/about_dialog.h"
#include "shell/file_names.h"
#include "shell/main_frame.h"
#include "shell/recent_file_list.h"
#include "text/language_choice.h"
#include "text/language_fault.h"
#include "text/text_format.h"

#include <QDesktopServices>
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
    : env_(std::move(environment)), cable_(env_.port ? nullptr : std::make_unique<SerialPort>()),
      port_(env_.port ? env_.port : cable_.get()), helpOpener_(OpenWithDesktop) {}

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
    // The program works only with images that keep the radio's scan rules:
    // a file or a radio holding channel-16 scan without a scan group, or an
    // unscanned priority channel, is tidied as it comes in, not while shown.
    doc_->SetIntakeRules(EnforceScanRules);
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
    frame.SetCommandHandler(ID_APP_EXIT, [this] { OnAppExit(); });
    frame.SetCommandHandler(ID_APP_ABOUT, [this] { OnAppAbout(); });
    frame.SetCommandHandler(ID_HELP_HELP, [this] { OnHelp(); });
    RegisterFileCommands();
    RegisterRadioCommands();
    RegisterSettingCommands();
}

void CWavetApp::OnAppExit() {
    frame_->close();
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

QString CWavetApp::Text(const char* key) const {
    return QString::fromStdString(language_.LookupString(key));
}

QString CWavetApp::Filled(const char* key, const QString& value) const {
    return QString::fromStdString(
        FillPlaceholders(language_.LookupString(key), {value.toStdString()}));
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
