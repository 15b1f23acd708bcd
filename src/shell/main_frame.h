#pragma once

#include <QMainWindow>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <map>

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QTimer;
class QToolButton;

namespace qx418 {

class LanguageTable;

// The program's one top-level window: the menu, the toolbar, the status bar
// with the port and Num Lock panes, the accelerator table and the form view
// in the middle. The frame only routes: every command id is sent to the
// handler registered for it, and a command without a handler is greyed out
// in the menu and the toolbar and its keys do nothing, so a command comes to
// life with a single SetCommandHandler call.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    CMainFrame(const LanguageTable& language, std::filesystem::path settingsPath,
               QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The form view in the middle of the window; the frame takes ownership.
    void SetView(QWidget* view);
    QWidget* View() const;
    // The window takes the size of the view's form (a scrolling view) with
    // its bars around it, within 900 x 650 and the screen's available area,
    // and stands wholly on that area. A form that does not fit scrolls.
    void ShrinkToFitView();

    void SetCommandHandler(int id, std::function<void()> handler);
    bool IsCommandEnabled(int id) const;
    // Runs the command's handler; nothing for a command without one.
    void ExecuteCommand(int id);
    // The menu and toolbar action of a command (nullptr for keys-only ids).
    QAction* CommandAction(int id) const;
    // Greys a command's menu item out while it cannot act (its keys still
    // reach the handler, which checks for itself), and names what it would
    // do ("Undo RX Freq, channel 3"). TranslateMenu sets the plain texts again.
    void SetCommandEnabled(int id, bool enabled);
    void SetCommandText(int id, const QString& text);
    // The drop-down menu at a position of the menu bar (nullptr beyond).
    QMenu* MenuAt(int position) const;
    // Runs before any menu of the frame drops down, so its items can show
    // whether they can act.
    std::function<void()> beforeMenuShown;

    // The recent-file entries of the File menu, newest first; choosing entry
    // k runs the handler of command ID_FILE_MRU_FILE1 + k.
    void SetRecentFiles(const QStringList& paths);
    QStringList RecentFileEntries() const;

    // Status pane 0: "COM<n>".
    void ShowPort(int port);
    QString PortPaneText() const;
    // The status bar's message line, left of the port pane: what the last
    // command has to say beyond its dialog (a verified write, a backup that
    // could not be stored, a corrected frequency). A note is made by its text
    // function, so it is written again in the active language after a
    // language switch (RetranslateStatusNote). A timed note goes after some
    // seconds (SetStatusNoteTimeout); a lasting one stays until another note replaces it
    // or it is cleared (New, Open, Read, Undo clear notes).
    enum class NoteLife { Timed, Lasting };
    void SetStatusNoteTimeout(int milliseconds) { noteTimeout_ = milliseconds; }
    void ShowStatusNote(std::function<QString()> text, NoteLife life = NoteLife::Timed);
    // A timed note of a fixed text.
    void ShowStatusMessage(const QString& text);
    void ClearStatusMessage();
    // Undo and redo take back what an edit note speaks of; a lasting note
    // speaks of the radio and stays.
    void ClearEditNote();
    void RetranslateStatusNote();
    // A note that must not go unseen, such as a radio left partly written or
    // a failed verification: it stays until another note replaces it or the
    // next transfer starts.
    void ShowLastingNote(const QString& text);
    QString StatusMessage() const;
    QString NumLockPaneText() const;

    // Menu titles and item texts from the language file.
    void TranslateMenu();
    // Caption from IDS_WINDOWNAME; the document's name is never shown.
    void UpdateFrameTitle();

    // The toolbar tip of a command: IDS_TIP_<id>, at most 19 characters.
    QString ToolTipText(int id) const;
    QToolBar* ToolBar() const { return toolBar_; }

    // Asked before the window closes (the "save changes?" question); the
    // window stays when it returns false.
    std::function<bool()> canClose;
    // Runs when the window goes, before its children are destroyed (closes
    // the serial port).
    std::function<void()> onDestroy;
    // A file dropped on the window.
    std::function<void(const QString&)> onFileDropped;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateAccelerators();
    void PlaceWindow();
    // The largest size the window may take on its screen.
    QSize SizeLimit() const;
    void FitOnScreen(const QSize& wanted);
    bool placedWithBorder_ = false;
    QAction* ActionFor(int id);
    void UpdateNumLockPane();
    void RunDestroyHook();

    const LanguageTable& language_;
    std::filesystem::path settingsPath_;
    std::map<int, QAction*> actions_;
    std::map<int, std::function<void()>> handlers_;
    QList<QMenu*> menus_;
    QMenu* fileMenu_ = nullptr;
    QAction* recentEnd_ = nullptr; // the separator after the recent entries
    QString recentEmptyText_;
    QList<QAction*> recentActions_;
    QToolBar* toolBar_ = nullptr;
    QLabel* messagePane_ = nullptr;
    std::function<QString()> noteText_;
    QTimer* noteTimer_ = nullptr;
    NoteLife noteLife_ = NoteLife::Timed;
    int noteTimeout_ = 15000;
    QLabel* portPane_ = nullptr;
    QLabel* numLockPane_ = nullptr;
    bool destroyed_ = false;
};

} // namespace qx418
