#pragma once

#include "link/direction.h"
#include "radio/backup_store.h"
#include "radio/wavet_doc.h"
#include "shell/toolkit_translations.h"
#include "text/language_table.h"
#include "text/program_dir.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>

class QPrinter;
class QSettings;

namespace qx418 {

class CMainFrame;
class CWavetView;
class DocumentPrompts;
class MessageBoxService;
class RecentFileList;
class LinkPort;
class SerialPort;
class ViewPrinter;

// The application object: finds the program's files, picks the language,
// owns the document, the main window, the serial port and the recent-file
// list, and carries out the commands that belong to the whole program (New,
// Open, the recent files, Port, Language, About) as well as the document and
// radio commands the window routes to it.
class CWavetApp : public QObject {
    Q_OBJECT

public:
    // What the application needs from its surroundings; tests pass their own.
    struct Environment {
        std::filesystem::path programDir;
        QLocale systemLocale;
        MessageBoxService* messages = nullptr; // the program's questions and warnings
        DocumentPrompts* prompts = nullptr;    // save changes?, file dialogs
        QSettings* userSettings = nullptr;     // where the recent-file list is kept
        // The installed data folder: language files and the user guide that
        // came with the package, looked at after the program directory.
        std::filesystem::path dataDir;
        // The line to the radio, owned by the caller (the demo mode's
        // simulated radio); nullptr: the programming cable.
        LinkPort* port = nullptr;
    };

    // The caption of the message boxes that come before any language is known.
    static constexpr const char* kApplicationName = "qx418";
    // The settings that the framework keeps for the user live under this key.
    static constexpr const char* kCompanyKey = "RM706 radio program software";

    explicit CWavetApp(Environment environment);
    ~CWavetApp() override;

    // Start-up. `arguments` are the command-line arguments after the program
    // name: nothing, or the program data file to open. False when the program
    // must end (no setting.ini, or the named file could not be opened).
    bool InitInstance(const QStringList& arguments);

    CMainFrame* MainFrame() const { return frame_.get(); }
    CWavetDoc& Document() const { return *doc_; }
    const LanguageTable& Language() const { return language_; }
    LinkPort& Port() const { return *port_; }
    const std::filesystem::path& SettingsPath() const { return settingsPath_; }
    const std::filesystem::path& ProgramDir() const { return env_.programDir; }
    ProgramFolders Folders() const { return {env_.programDir, env_.dataDir, {}}; }
    const RecentFileList& RecentFiles() const { return *recentFiles_; }
    // The printer of every print command, made on first use (asking the
    // printing system for its printers takes a while).
    QPrinter& Printer();

    // The one open path (menu, recent files, dropped files, command line):
    // the question whether to save changes, a new document made without
    // asking, then the file. False when the file was not taken.
    bool OpenDocumentFile(const QString& path);

    // Menu texts again, then every view re-reads its texts and the image.
    void ApplyLanguage();
    // Makes another language file the active one (the language dialog).
    void SetLanguagePath(const std::filesystem::path& path);

    // How the help file or the user guide is shown; the desktop's handler
    // (a browser for the guide) unless replaced.
    void SetHelpOpener(std::function<void(const QString&)> opener) {
        helpOpener_ = std::move(opener);
    }

    // The commands.
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnOpenRecentFile(int index);
    void OnAppExit();
    void OnReadData();
    void OnWriteData();
    void OnSettingPort();
    void OnTestMode();
    void OnSettingLanguage();
    void OnAppAbout();
    void OnHelp();
    void OnFilePrintSetup();
    void OnOpenBackup();
    void OnCompareWithFile();
    void OnCompareWithRadio();
    void OnVerifyAfterWriting();
    void OnImportChannels();
    void OnExportChannels();

    // The Edit commands' texts ("Undo RX Freq, channel 3") and whether each
    // can act now; run before a menu drops down.
    void UpdateEditCommands();

    // Asks whether to save a modified document and saves when told to.
    // False when the user cancelled (or the save failed).
    bool SaveModified();

private:
    void CreateMainWindow();
    void RegisterCommands();
    // The commands by subject, each in a file of its own.
    void RegisterFileCommands();    // wavet_app_files.cpp
    void RegisterRadioCommands();   // wavet_app_radio.cpp
    void RegisterSettingCommands(); // wavet_app_settings.cpp
    bool AnnounceDamagedInstallation();
    ViewPrinter& Printing();
    bool SaveAs();
    void RunProgressDialog(Direction direction);
    // A whole image read from the radio becomes the document's.
    void AdoptRadioImage(const MemoryImage::Bytes& read);
    bool ReportFileResult(const FileResult& result, const QString& path);
    void AddToRecentFiles(const QString& path);
    // After a read from the radio: a backup of `file`, or the reason there
    // is none in the status bar. A whole-image read is stored as the radio
    // sent it, before the views have looked at it, as the command line
    // stores it.
    void BackUpRead(const ProgramFile& file);
    void ShowStatus(const std::string& text);
    void ShowComparison(const char* titleKey, const QString& summary, const MemoryImage& other);
    QString Text(const char* key) const;
    // The language text of `key` with `value` in place of %1.
    QString Filled(const char* key, const QString& value) const;
    // The file dialogs' filter of program data files in the active language.
    void TranslateFileFilter();

    Environment env_;
    std::filesystem::path settingsPath_;
    LanguageTable language_;
    ToolkitTranslations toolkitTexts_;
    std::unique_ptr<SerialPort> cable_;
    LinkPort* port_;
    std::unique_ptr<RecentFileList> recentFiles_;
    std::unique_ptr<CWavetDoc> doc_;
    std::unique_ptr<CMainFrame> frame_;
    CWavetView* view_ = nullptr; // owned by the frame
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<ViewPrinter> viewPrinter_;
    std::function<void(const QString&)> helpOpener_;
    // The text last typed into the test-mode password field, kept for the
    // whole run so that reopening the test mode needs no retyping.
    std::string testModeEntry_;
};

} // namespace qx418
