/*
 * Builds the program's main window from the menu, toolbar and accelerator templates and routes
 * every command id through one table of handlers. Menu items, toolbar buttons, shortcuts and
 * recent-file entries all call ExecuteCommand. The action of an id is shared by its menu item and
 * toolbar button, and it is enabled only while SetCommandHandler has stored a handler for that id.
 * The status bar shows the port, the Num Lock state and notes whose text is recomputed on
 * retranslation. The hooks beforeMenuShown, canClose, onDestroy and onFileDropped let the owner
 * take part in menus, closing and drops.
 */
#include "shell/main_frame.h"

#include "link/clone_protocol.h"
#include "res/accelerator_table.h"
#include "res/announcer.h"
#include "res/command_ids.h"
#include "res/menu_template.h"
#include "res/toolbar_template.h"
#include "shell/file_names.h"
#include "shell/menu_item_text.h"
#include "shell/num_lock_state.h"
#include "shell/toolbar_icons.h"
#include "text/language_table.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>

namespace qx418 {

namespace {

// The frame's preferred size, which is also its largest size; SizeLimit shrinks it further to the
// screen.
constexpr int kFrameWidth = 900;
constexpr int kFrameHeight = 650;
// The tooltip buffer of the toolbar holds 19 characters and the terminator.
constexpr int kToolTipLength = 19;
// The command id a toolbar button or recent-file entry stands for.
const char* const kCommandProperty = "qx418CommandId";

// Template and language texts are UTF-8 std::strings, which fromStdString decodes.
QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Keeps the first `count` characters without splitting a surrogate pair.
QString LeftCharacters(const QString& text, int count) {
    // Counts characters, not code units. Example: "ab", an emoji and "c" with count 3 keeps "ab"
    // and the emoji's two units. A high surrogate at the very end counts as one unit.
    int units = 0;
    for (int n = 0; n < count && units < text.size(); ++n)
        units += text.at(units).isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
    return text.left(units);
}

} // namespace

CMainFrame::CMainFrame(const LanguageTable& language, std::filesystem::path settingsPath,
                       QWidget* parent)
    : QMainWindow(parent), language_(language), settingsPath_(std::move(settingsPath)) {
    // The order matters: menus and toolbar share the actions ActionFor creates, and the status bar
    // panes must exist before ShowPort and UpdateNumLockPane write to them.
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowIcon(ApplicationIcon());
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    CreateAccelerators();
    PlaceWindow();
    ShowPort(clone::ConfiguredPort(settingsPath_));
    setAcceptDrops(true);
    UpdateFrameTitle();
    // Num Lock may be pressed while any of the program's windows has the keys.
    qApp->installEventFilter(this);
}

CMainFrame::~CMainFrame() {
    // The guard in RunDestroyHook means onDestroy has already run if the window was closed first.
    RunDestroyHook();
}

void CMainFrame::CreateMenus() {
    for (const MenuTemplate& menuTemplate : MainMenu()) {
        QMenu* menu = menuBar()->addMenu(FromUtf8(menuTemplate.text));
        menus_.append(menu);
        // beforeMenuShown runs before any menu opens, so enabled states and check marks can be
        // refreshed just in time.
        connect(menu, &QMenu::aboutToShow, this, [this] {
            if (beforeMenuShown)
                beforeMenuShown();
        });
        for (const MenuItemTemplate& item : menuTemplate.items) {
            switch (item.kind) {
            case MenuItemKind::Separator: {
                QAction* separator = menu->addSeparator();
                // Recent-file entries go before the first separator after the RecentFiles marker.
                // Without such a separator recentEnd_ stays null and insertAction appends them at
                // the end of the menu.
                if (fileMenu_ == menu && recentEnd_ == nullptr)
                    recentEnd_ = separator;
                break;
            }
            case MenuItemKind::RecentFiles:
                fileMenu_ = menu;
                recentEmptyText_ = FromUtf8(item.text);
                break;
            case MenuItemKind::Command:
            case MenuItemKind::Check:
                QAction* action = ActionFor(item.command);
                SetMenuItemText(action, FromUtf8(item.text));
                action->setCheckable(item.kind == MenuItemKind::Check);
                menu->addAction(action);
                break;
            }
        }
    }
    // Puts the placeholder of an empty list into the file menu.
    SetRecentFiles({});
}

void CMainFrame::CreateToolBar() {
    toolBar_ = addToolBar(QString());
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    toolBar_->setIconSize(QSize(16, 16));
    for (const ToolbarButtonTemplate& button : MainToolbar()) {
        // A command id of 0 in the toolbar template marks a separator.
        if (button.command == 0) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* action = ActionFor(button.command);
        action->setIcon(ToolBarIcon(button.command, button.icon));
        toolBar_->addAction(action);
        QWidget* widget = toolBar_->widgetForAction(action);
        // The property and the filter let eventFilter look up this button's tooltip from the
        // language table.
        widget->setProperty(kCommandProperty, button.command);
        widget->installEventFilter(this);
    }
}

void CMainFrame::CreateStatusBar() {
    portPane_ = new QLabel(this);
    portPane_->setObjectName(QStringLiteral("PortPane"));
    // The minimum widths fit the longest expected text plus 8 pixels, so the panes keep their
    // width when their text changes or empties.
    portPane_->setMinimumWidth(portPane_->fontMetrics().horizontalAdvance(QStringLiteral("COMX")) +
                               8);
    portPane_->setAlignment(Qt::AlignCenter);
    numLockPane_ = new QLabel(this);
    numLockPane_->setObjectName(QStringLiteral("NumLockPane"));
    numLockPane_->setMinimumWidth(
        numLockPane_->fontMetrics().horizontalAdvance(QStringLiteral("NUM")) + 8);
    numLockPane_->setAlignment(Qt::AlignCenter);
    // The message pane holds the program's own notes (what an edit
    // corrected, how a transfer or a backup went); menu prompts and an idle
    // message are not shown in it.
    messagePane_ = new QLabel(this);
    messagePane_->setObjectName(QStringLiteral("MessagePane"));
    noteTimer_ = new QTimer(this);
    noteTimer_->setSingleShot(true);
    connect(noteTimer_, &QTimer::timeout, this, &CMainFrame::ClearStatusMessage);
    // Stretch 1 gives the message pane all the width the two fixed panes leave.
    statusBar()->addPermanentWidget(messagePane_, 1);
    statusBar()->addPermanentWidget(portPane_);
    statusBar()->addPermanentWidget(numLockPane_);
    UpdateNumLockPane();
}

void CMainFrame::CreateAccelerators() {
    for (const AcceleratorTemplate& accelerator : MainAccelerators()) {
        auto* shortcut =
            new QShortcut(QKeySequence::fromString(QString::fromLatin1(accelerator.keys)), this);
        shortcut->setContext(Qt::WindowShortcut);
        const int id = accelerator.command;
        // A shortcut for a command without a handler does nothing, because ExecuteCommand ignores
        // unknown ids.
        connect(shortcut, &QShortcut::activated, this, [this, id] { ExecuteCommand(id); });
    }
    // The desktop's own help key (F1) opens the help as the Help command does.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] { ExecuteCommand(ID_HELP_HELP); });
}

void CMainFrame::PlaceWindow() {
    setMaximumSize(kFrameWidth, kFrameHeight);
    // FitOnScreen replaces the maximum set just before with the screen-bounded limit.
    FitOnScreen(QSize(kFrameWidth, kFrameHeight));
}

QSize CMainFrame::SizeLimit() const {
    QSize limit(kFrameWidth, kFrameHeight);
    if (const QScreen* screen = this->screen()) {
        // The window's border and title bar, once the desktop has drawn them.
        const QSize decoration = frameGeometry().size() - geometry().size();
        // Example: with an available area of 800×600 and a decoration of 10×40, the limit becomes
        // 790×560.
        limit = limit.boundedTo(screen->availableGeometry().size() - decoration);
    }
    return limit;
}

void CMainFrame::FitOnScreen(const QSize& wanted) {
    const QSize size = wanted.boundedTo(SizeLimit());
    setMaximumSize(SizeLimit());
    resize(size);
    const QScreen* screen = this->screen();
    if (screen == nullptr)
        return;
    // Centred in the available area, never partly off it: the title bar and
    // the menu bar stay reachable.
    const QRect area = screen->availableGeometry();
    const QSize decoration = frameGeometry().size() - geometry().size();
    QRect frame(QPoint(0, 0), size + decoration);
    frame.moveCenter(area.center());
    // The size is already bounded to the area, so keeping the left and top edges inside keeps the
    // whole frame inside.
    frame.moveLeft(std::max(frame.left(), area.left()));
    frame.moveTop(std::max(frame.top(), area.top()));
    move(frame.topLeft());
}

void CMainFrame::ShrinkToFitView() {
    auto* area = qobject_cast<QScrollArea*>(centralWidget());
    if (area == nullptr || area->widget() == nullptr)
        return;
    // Menu bar, toolbar and status bar take what the window has beyond the
    // view; the view wants its form and its own frame.
    if (layout() != nullptr)
        layout()->activate();
    const QSize chrome = size() - area->size();
    const int border = 2 * area->frameWidth();
    // Example: a 600×400 form, a frame width of 1 and 0×70 of chrome ask for 602×472, then bounded
    // by SizeLimit.
    FitOnScreen(area->widget()->size() + QSize(border, border) + chrome);
}

QAction* CMainFrame::ActionFor(int id) {
    auto found = actions_.find(id);
    if (found != actions_.end())
        return found->second;
    auto* action = new QAction(this);
    action->setData(id);
    // New actions start disabled; only SetCommandHandler enables them.
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
    actions_.emplace(id, action);
    return action;
}

void CMainFrame::SetView(QWidget* view) {
    setCentralWidget(view);
}

QWidget* CMainFrame::View() const {
    return centralWidget();
}

void CMainFrame::SetCommandHandler(int id, std::function<void()> handler) {
    // An empty function removes the handler and disables the action and any recent-file entry with
    // that id. The placeholder carries no id property, so it is left alone.
    const bool enabled = static_cast<bool>(handler);
    if (enabled)
        handlers_[id] = std::move(handler);
    else
        handlers_.erase(id);
    if (auto found = actions_.find(id); found != actions_.end())
        found->second->setEnabled(enabled);
    for (QAction* action : std::as_const(recentActions_)) {
        if (action->property(kCommandProperty).toInt() == id)
            action->setEnabled(enabled);
    }
}

bool CMainFrame::IsCommandEnabled(int id) const {
    return handlers_.count(id) != 0;
}

void CMainFrame::ExecuteCommand(int id) {
    auto found = handlers_.find(id);
    if (found == handlers_.end())
        return;
    // A copy: the handler may replace itself (or close the window) meanwhile.
    const std::function<void()> handler = found->second;
    handler();
}

QAction* CMainFrame::CommandAction(int id) const {
    auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void CMainFrame::SetCommandEnabled(int id, bool enabled) {
    if (QAction* action = CommandAction(id))
        action->setEnabled(enabled && IsCommandEnabled(id));
}

void CMainFrame::SetCommandText(int id, const QString& text) {
    if (QAction* action = CommandAction(id))
        SetMenuItemText(action, text);
}

QMenu* CMainFrame::MenuAt(int position) const {
    return position >= 0 && position < menus_.size() ? menus_.at(position) : nullptr;
}

void CMainFrame::SetRecentFiles(const QStringList& paths) {
    if (fileMenu_ == nullptr)
        return;
    // The old entries, including the placeholder, are deleted before the new list is built.
    for (QAction* action : std::as_const(recentActions_)) {
        fileMenu_->removeAction(action);
        delete action;
    }
    recentActions_.clear();
    if (paths.isEmpty()) {
        // An empty list shows a greyed-out placeholder.
        auto* placeholder = new QAction(recentEmptyText_, fileMenu_);
        placeholder->setEnabled(false);
        fileMenu_->insertAction(recentEnd_, placeholder);
        recentActions_.append(placeholder);
        return;
    }
    // Entries beyond ID_FILE_MRU_COUNT are dropped. Each entry gets a numbered mnemonic ("&1 ",
    // "&2 ", …), its path as data and its id as a property.
    for (int k = 0; k < paths.size() && k < ID_FILE_MRU_COUNT; ++k) {
        const int id = ID_FILE_MRU_FILE1 + k;
        auto* action = new QAction(
            QStringLiteral("&%1 %2").arg(k + 1).arg(QDir::toNativeSeparators(paths.at(k))),
            fileMenu_);
        action->setData(paths.at(k));
        action->setProperty(kCommandProperty, id);
        action->setEnabled(IsCommandEnabled(id));
        connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
        fileMenu_->insertAction(recentEnd_, action);
        recentActions_.append(action);
    }
}

QStringList CMainFrame::RecentFileEntries() const {
    QStringList entries;
    for (const QAction* action : recentActions_) {
        // The placeholder has no data, so it never appears among the entries.
        if (action->data().isValid())
            entries.append(action->data().toString());
    }
    return entries;
}

void CMainFrame::ShowPort(int port) {
    portPane_->setText(QStringLiteral("COM%1").arg(port));
}

void CMainFrame::ShowStatusNote(std::function<QString()> text, NoteLife life) {
    // The text is kept as a function so that RetranslateStatusNote can recompute it in a newly
    // chosen language.
    noteText_ = std::move(text);
    noteLife_ = life;
    RetranslateStatusNote();
    if (life == NoteLife::Timed)
        noteTimer_->start(noteTimeout_);
    else
        noteTimer_->stop();
}

void CMainFrame::ShowStatusMessage(const QString& text) {
    ShowStatusNote([text] { return text; });
}

void CMainFrame::ClearStatusMessage() {
    noteTimer_->stop();
    noteText_ = nullptr;
    RetranslateStatusNote();
}

void CMainFrame::ClearEditNote() {
    // Only timed notes are cleared here; a lasting note stays.
    if (noteLife_ == NoteLife::Timed)
        ClearStatusMessage();
}

void CMainFrame::RetranslateStatusNote() {
    const QString text = noteText_ ? noteText_() : QString();
    messagePane_->setText(text);
    messagePane_->setToolTip(text);
    // The same text is also passed to Announce, the empty text included when the note is cleared.
    Announce(this, text);
}

void CMainFrame::ShowLastingNote(const QString& text) {
    ShowStatusNote([text] { return text; }, NoteLife::Lasting);
}

QString CMainFrame::StatusMessage() const {
    return messagePane_->text();
}

QString CMainFrame::PortPaneText() const {
    return portPane_->text();
}

QString CMainFrame::NumLockPaneText() const {
    return numLockPane_->text();
}

void CMainFrame::UpdateNumLockPane() {
    const auto on = NumLockOn();
    // An unknown Num Lock state shows the same as off, an empty pane.
    numLockPane_->setText(on.value_or(false) ? QStringLiteral("NUM") : QString());
}

void CMainFrame::TranslateMenu() {
    const auto menus = MainMenu();
    for (qsizetype i = 0; i < menus_.size() && i < static_cast<qsizetype>(menus.size()); ++i)
        menus_.at(i)->setTitle(FromUtf8(language_.LookupString(menus[i].key)));
    for (const auto& [id, action] : actions_) {
        // Commands without a menu key keep their current text.
        if (const char* key = MenuKeyForCommand(id))
            SetMenuItemText(action, FromUtf8(language_.LookupString(key)));
    }
    // The placeholder of an empty recent-file list, in the active language.
    for (const MenuTemplate& menu : menus) {
        for (const MenuItemTemplate& item : menu.items) {
            if (item.kind == MenuItemKind::RecentFiles && item.key != nullptr)
                recentEmptyText_ = FromUtf8(language_.LookupString(item.key));
        }
    }
    for (QAction* action : std::as_const(recentActions_)) {
        // Entries with data are file paths and keep their text; only the placeholder is
        // retranslated.
        if (!action->data().isValid())
            action->setText(recentEmptyText_);
    }
    menuBar()->update();
}

void CMainFrame::UpdateFrameTitle() {
    setWindowTitle(FromUtf8(language_.LookupString("IDS_WINDOWNAME")));
}

QString CMainFrame::ToolTipText(int id) const {
    if (id == 0)
        return QString();
    // The key is "IDS_TIP_" followed by the decimal id; the text is cut to kToolTipLength
    // characters.
    const QString text = FromUtf8(language_.LookupString("IDS_TIP_" + std::to_string(id)));
    return LeftCharacters(text, kToolTipLength);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        if (auto* button = qobject_cast<QToolButton*>(watched)) {
            // Looked up at every request, so an edited language file shows at once.
            const QString text = ToolTipText(button->property(kCommandProperty).toInt());
            const auto* help = static_cast<QHelpEvent*>(event);
            // An empty text hides any open tooltip, and returning true keeps Qt from showing the
            // button's own tooltip.
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), text, button);
            return true;
        }
    }
    // Because the filter is also installed on the application, a Num Lock release in any of the
    // program's windows reaches it.
    if (event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_NumLock)
        UpdateNumLockPane();
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange)
        UpdateNumLockPane();
    QMainWindow::changeEvent(event);
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Runs only on the first show.
    if (placedWithBorder_)
        return;
    placedWithBorder_ = true;
    // The desktop's border and title bar are known once the window is up:
    // the window is fitted and placed again with them.
    QTimer::singleShot(0, this, [this] { FitOnScreen(size()); });
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // canClose can veto the close, for example when the user cancels the save question.
    if (canClose && !canClose()) {
        event->ignore();
        return;
    }
    event->accept();
    RunDestroyHook();
}

void CMainFrame::RunDestroyHook() {
    if (destroyed_)
        return;
    destroyed_ = true;
    if (onDestroy)
        onDestroy();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    if (data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            // One local file among the URLs is enough to accept the drag.
            if (url.isLocalFile()) {
                event->acceptProposedAction();
                return;
            }
        }
    }
    event->ignore();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls()) {
        // LocalFileOf keeps the bytes of names that are not UTF-8.
        if (url.isLocalFile())
            files.append(LocalFileOf(url));
    }
    event->acceptProposedAction();
    // The window is brought forward before the files are handed on, and onFileDropped receives
    // each file in drop order.
    activateWindow();
    for (const QString& file : files) {
        if (onFileDropped)
            onFileDropped(file);
    }
}

} // namespace qx418
