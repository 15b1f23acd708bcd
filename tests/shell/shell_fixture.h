/*
 * Builds the startup environment for shell tests: a temporary program directory holding a settings
 * file and two language files, a user settings file beside them, a scripted message box, and
 * prompts that answer from queues. Tests first set the optional `dataDir`, `programDir` or `port`,
 * and any file or queued answers they need, and then call `Start`, which builds a fresh
 * `CWavetApp` over these services and records whether its start succeeded. Afterwards a test reads
 * what was shown or asked from `messages` and `prompts`.
 */
#pragma once

#include "shell/document_prompts.h"
#include "shell/wavet_app.h"
#include "support/scripted_message_box.h"
#include "support/temp_dir.h"

#include <QSettings>
#include <QStringList>
#include <deque>
#include <memory>
#include <string>

namespace qx418::test {

// The desktop's document questions answered from a script: each queue is
// consumed in order; an empty queue answers Cancel (or no file).
class ScriptedPrompts : public DocumentPrompts {
public:
    // Tests fill this before the action that asks. `AskSaveChanges` takes one answer per question,
    // so two questions need two entries, or the second one gets Cancel.
    std::deque<SaveChanges> saveChangesAnswers;
    std::deque<QString> openAnswers;
    std::deque<QString> saveAnswers;

    // `AskChannelListFileName` also appends "import" or "export" here, so the list gives the order
    // of every dialog, including those for channel lists.
    QStringList asked; // "save changes", "open", "save as", "error" in order
    QString lastDocumentName;
    SaveQuestion lastSaveQuestion;
    QString lastSuggestedPath;
    QString lastOpenFolder;
    QStringList errors;

    SaveChanges AskSaveChanges(const SaveQuestion& question) override {
        asked << QStringLiteral("save changes");
        lastDocumentName = question.documentName;
        // The whole question is kept along with its document name, so a test can check any of its
        // fields after the call.
        lastSaveQuestion = question;
        // When no answer is queued, the question is answered with Cancel, as the application would
        // get if the user closed the box.
        return Take(saveChangesAnswers, SaveChanges::Cancel);
    }
    QString AskOpenFileName(const QString& folder = {}) override {
        asked << QStringLiteral("open");
        lastOpenFolder = folder;
        // An empty `QString` means no file was chosen.
        return Take(openAnswers, QString());
    }
    QString AskSaveFileName(const QString& suggestedPath) override {
        asked << QStringLiteral("save as");
        lastSuggestedPath = suggestedPath;
        // The path the application suggested is kept, so a test can check it even when the queued
        // answer differs from it.
        return Take(saveAnswers, QString());
    }
    void ShowFileError(const QString& text) override {
        asked << QStringLiteral("error");
        // Errors are only recorded. Nothing waits for the user, so the code under test carries on
        // at once.
        errors << text;
    }
    // Import and export dialogs share this one queue, and they take their answers in the order
    // they are asked.
    std::deque<QString> listAnswers;
    QString AskChannelListFileName(ListDialog kind, const QString&, const QString&,
                                   const QString& suggested) override {
        asked << (kind == ListDialog::Import ? QStringLiteral("import") : QStringLiteral("export"));
        // This overwrites the same `lastSuggestedPath` that `AskSaveFileName` sets, so it holds
        // the suggestion of whichever dialog was asked last.
        lastSuggestedPath = suggested;
        return Take(listAnswers, QString());
    }

private:
    // Pops the front answer and returns it by value; on an empty queue it returns `fallback` and
    // leaves the queue as it is.
    template <class T> static T Take(std::deque<T>& queue, T fallback) {
        if (queue.empty())
            return fallback;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

// The settings file of a program directory: COM1 with search, five bands.
inline const char* const kSettings = "[setup]\n"
                                     "com=1\n"
                                     "searchcom=1\n"
                                     "[FreqRange]\n"
                                     "freq0=136-174MHz\n"
                                     "data0=60134017\n"
                                     "freq1=400-470MHz\n"
                                     "data1=00400047\n"
                                     "freq2=400-480MHz\n"
                                     "data2=00400048\n";

// An English language file with the texts the shell shows.
inline const char* const kEnglish = "[Face]\n"
                                    "disp=English\n"
                                    "locale=en\n"
                                    "[String]\n"
                                    "IDS_WINDOWNAME=QX418 Programmer\n"
                                    "IDS_UNTITLED=Untitled\n"
                                    "IDS_SAVE_CHANGES=Save changes to %1?\n"
                                    "IDS_BUTTON_SAVE=&Save\n"
                                    "IDS_BUTTON_DISCARD=Do&n't Save\n"
                                    "IDS_BUTTON_CANCEL=Cancel\n"
                                    "Menu_File_Recent=Recent File\n"
                                    "IDS_PROMPT=Prompt\n"
                                    "IDS_ERROR=Error\n"
                                    "IDS_WARN_CLEAR=Clear all channels?\n"
                                    "IDS_WARN_SAVE=Overwrite the file:\n"
                                    "IDS_WARN_LOAD=Not a QX418 program file.\n"
                                    "IDS_CONFIRM=Confirm\n"
                                    "IDS_FILE_OPEN_FAILED=Cannot open %1: %2.\n"
                                    "IDS_FILE_SAVE_FAILED=Cannot save %1: %2.\n"
                                    "IDS_FILE_NOT_FOUND=no such file or folder\n"
                                    "IDS_FILE_INCOMPLETE=%1 is incomplete (%2 bytes).\n"
                                    "IDS_CALIB_ERASED_WRITE=Write an erased calibration?\n"
                                    "IDS_TIP_57600=New\n"
                                    "IDS_TIP_57601=Open\n"
                                    "IDS_TIP_57603=Save\n"
                                    "IDS_TIP_32771=Read the radio's channels\n"
                                    "IDS_TIP_57607=Print\n"
                                    "IDS_TIP_32775=Help\n"
                                    "Menu_File=&File\n"
                                    "Menu_File_New=&New\\tCtrl+N\n"
                                    "Menu_File_Open=&Open...\\tCtrl+O\n"
                                    "Menu_File_Save=&Save\\tCtrl+S\n"
                                    "Menu_File_Save_As=Save &As...\n"
                                    "Menu_File_Print=&Print...\\tCtrl+P\n"
                                    "Menu_File_Print_Preview=Print Pre&view\n"
                                    "Menu_File_Print_Setup=P&rint Setup...\n"
                                    "Menu_App_Exit=E&xit\n"
                                    "Menu_Program=&Program\n"
                                    "Menu_Program_ReadData=&Read\\tCtrl+R\n"
                                    "Menu_Program_WriteData=&Write\\tCtrl+W\n"
                                    "Menu_Program_TestMode=&Test Mode\\tCtrl+T\n"
                                    "Menu_Setting=&Setting\n"
                                    "Menu_Setting_Port=&Port...\\tCtrl+C\n"
                                    "Menu_Setting_Language=&Language...\\tCtrl+L\n"
                                    "Menu_Help_Help=&Help\n"
                                    "Menu_App_About=&About...\n"
                                    "[Resource]\n"
                                    "1=OK\n"
                                    "2=Cancel\n"
                                    "100=About QX418\n"
                                    "1015=QX418 1.00\n"
                                    "65535=Notice line\n"
                                    "131=Language\n"
                                    "1013=Choose a language\n";

// A Chinese language file that holds only a few texts, such as the window name, untitled, save
// changes and some menu titles. With it, a test can tell which language file was loaded.
inline const char* const kChinese = "[Face]\n"
                                    "disp=中文\n"
                                    "locale=zh_CN\n"
                                    "[String]\n"
                                    "IDS_WINDOWNAME=QX418 编程软件\n"
                                    "IDS_UNTITLED=无标题\n"
                                    "IDS_SAVE_CHANGES=是否保存对 %1 的修改？\n"
                                    "Menu_File_Recent=最近的文件\n"
                                    "Menu_File=文件(&F)\n"
                                    "Menu_Program=编程(&P)\n"
                                    "Menu_Setting=设置(&S)\n"
                                    "Menu_Help=帮助(&H)\n"
                                    "Menu_File_New=新建(&N)\\tCtrl+N\n";

// A program directory in a fresh temporary folder, the scripted services and
// the application over them.
class ShellFixture {
public:
    // Each fixture writes its three files into its own temporary folder. A test may then overwrite
    // or remove any of them before calling `Start`.
    ShellFixture() {
        dir.Write("setting.ini", kSettings);
        dir.Write("english.lang", kEnglish);
        dir.Write("chinese.lang", kChinese);
        // User settings are kept in an INI file inside the same temporary folder.
        userSettings = std::make_unique<QSettings>(
            QString::fromStdString((dir / "user.ini").string()), QSettings::IniFormat);
    }

    // Each call replaces any earlier application with a new one. The reference is returned even
    // when `InitInstance` fails, so a test can check that no main window was made.
    CWavetApp& Start(const QStringList& arguments = {},
                     const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates)) {
        // An empty `programDir` falls back to the fixture's folder. The message box, the prompts
        // and the user settings are passed by address, so they must outlive `app`.
        app = std::make_unique<CWavetApp>(
            CWavetApp::Environment{programDir.empty() ? dir.path() : programDir, locale, &messages,
                                   &prompts, userSettings.get(), dataDir, port});
        // Holds the result of `InitInstance`, which tests read to tell a stopped start from a
        // running one.
        started = app->InitInstance(arguments);
        return *app;
    }

    // A program data file: the signature header and `fill` in every image byte.
    std::filesystem::path
    WriteProgramFile(const std::string& name, unsigned char fill,
                     const std::string& signature = "QX418 Radio Program data v1.06") const {
        // The signature is padded with NUL bytes, or cut, to exactly 48 bytes of header. The 1024
        // image bytes follow, which makes 1072 bytes in all.
        std::string bytes = signature;
        bytes.resize(48, '\0');
        bytes.append(1024, static_cast<char>(fill));
        return dir.Write(name, bytes);
    }

    // Converts through the narrow `std::string` form of the path.
    static QString Q(const std::filesystem::path& path) {
        return QString::fromStdString(path.string());
    }

    TempDir dir;
    std::filesystem::path dataDir;    // the installed data folder, none unless set
    std::filesystem::path programDir; // the program directory, `dir` unless set
    LinkPort* port = nullptr;         // the line to the radio, the cable unless set
    ScriptedMessageBox messages;
    ScriptedPrompts prompts;
    std::unique_ptr<QSettings> userSettings;
    // It is declared after the services it points at, so it is destroyed before them.
    std::unique_ptr<CWavetApp> app;
    bool started = false;
};

} // namespace qx418::test
