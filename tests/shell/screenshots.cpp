// Takes pictures of the program for the README: the main window with a
// sample radio memory, its four menus and every dialog, in one language.
//   shell_screenshots <program dir> <language> <output dir>
// The program dir holds setting.ini and the language files; they are copied
// to a scratch folder, so the real settings stay as they are.

#include "editor/in_place_combo.h"
#include "editor/wavet_view.h"
#include "factory/test_mode_dialog.h"
#include "grid/grid_widget.h"
#include "link/port_dialog.h"
#include "link/progress_dialog.h"
#include "link/serial_port.h"
#include "platform/profile.h"
#include "radio/codecs.h"
#include "radio/wavet_doc.h"
#include "res/dialog_builder.h"
#include "res/template_ids.h"
#include "res/translate_dialog.h"
#include "shell/about_dialog.h"
#include "shell/compare_dialog.h"
#include "shell/demo_radio.h"
#include "shell/document_prompts.h"
#include "shell/language_dialog.h"
#include "shell/main_frame.h"
#include "shell/wavet_app.h"
#include "support/scripted_message_box.h"
#include "support/temp_dir.h"
#include "text/text_format.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QSettings>
#include <QTimer>
#include <QToolTip>
#include <cstdio>
#include <filesystem>
#include <pty.h>
#include <unistd.h>

namespace {

bool Save(QWidget* widget, const QString& path) {
    widget->show();
    QApplication::processEvents();
    const bool saved = widget->grab().save(path);
    if (!saved)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return saved;
}

// A click on a cell of the channel grid, as the mouse gives it.
void ClickCell(qx418::GridWidget* grid, int row, int col) {
    const QRect screen = grid->CellScreenRect(row, col);
    const QPoint at = grid->viewport()->mapFromGlobal(screen.center());
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &event);
    }
    QApplication::processEvents();
}

// The main window with the tone list of channel 2's receive tone dropped
// down, the list drawn where it stands over the window.
bool SaveDroppedToneList(QWidget* frame, const QString& path) {
    auto* view = qobject_cast<qx418::CWavetView*>(qobject_cast<qx418::CMainFrame*>(frame)->View());
    if (view == nullptr)
        return false;
    ClickCell(view->GridWindow(), 2, 2);
    qx418::ToneCombo* tones = view->ToneEditor();
    tones->showPopup();
    QApplication::processEvents();
    QWidget* list = tones->view()->window();
    QPixmap shot = frame->grab();
    {
        QPainter painter(&shot);
        painter.drawPixmap(frame->mapFromGlobal(list->mapToGlobal(QPoint(0, 0))), list->grab());
    }
    tones->hidePopup();
    tones->Close();
    const bool saved = shot.save(path);
    if (!saved)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return saved;
}

// COM1 and COM2 on pseudo-terminals, COM2 held open as by another program,
// COM3 a link to a device that is gone; for as long as it lives. The folder
// has a fixed name, so the pictures that show it do not change from run to
// run.
class ScratchPorts {
public:
    ScratchPorts() : dir_("/tmp/qx418-ports") {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directory(dir_);
        for (int n = 1; n <= 2; ++n) {
            int terminal = -1;
            if (::openpty(&radios_[n - 1], &terminal, nullptr, nullptr, nullptr) == 0) {
                std::filesystem::create_symlink(::ttyname(terminal),
                                                dir_ / ("com" + std::to_string(n)));
                ::close(terminal);
            }
        }
        std::filesystem::create_symlink(dir_ / "unplugged", dir_ / "com3");
        qputenv("QX418_PORT_DIR", QByteArray::fromStdString(dir_.string()));
        holder_.Open(2, 9600);
    }
    ~ScratchPorts() {
        holder_.Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        qunsetenv("QX418_PORT_DIR");
        for (const int fd : radios_)
            ::close(fd);
    }
    ScratchPorts(const ScratchPorts&) = delete;
    ScratchPorts& operator=(const ScratchPorts&) = delete;

private:
    std::filesystem::path dir_;
    int radios_[2] = {-1, -1};
    qx418::SerialPort holder_;
};

// The port dialog with the tooltip of COM2 shown beside its button. The
// ports are a scratch set: COM1 free, COM2 held by another program, COM3 a
// device that is gone, the others missing.
bool SavePortTip(qx418::PortDialog& dialog, const QString& path) {
    QRadioButton* button = dialog.PortButton(2);
    dialog.show();
    QApplication::processEvents();
    QToolTip::showText(button->mapToGlobal(QPoint(button->width() / 2, button->height())),
                       button->toolTip(), button);
    QApplication::processEvents();
    QWidget* tip = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            tip = widget;
    }
    if (tip == nullptr) {
        std::fprintf(stderr, "no tooltip for %s\n", qPrintable(path));
        return false;
    }
    const QPoint tipAt = dialog.mapFromGlobal(tip->mapToGlobal(QPoint(0, 0)));
    const QRect area = dialog.rect().united(QRect(tipAt, tip->size()));
    QPixmap shot(area.size());
    shot.fill(Qt::white);
    {
        QPainter painter(&shot);
        painter.drawPixmap(-area.topLeft(), dialog.grab());
        painter.drawPixmap(tipAt - area.topLeft(), tip->grab());
    }
    QToolTip::hideText();
    const bool saved = shot.save(path);
    if (!saved)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return saved;
}

// The question asked before a modified document is replaced or closed.
bool SaveSaveQuestion(qx418::CWavetApp& app, const QString& path) {
    bool saved = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr)
            return;
        saved = Save(box, path);
        box->close();
    });
    // One byte changed for the question and put back after it.
    qx418::MemoryImage& image = app.Document().Image();
    const int squelch = image.SquelchLevel();
    image.SetSquelchLevel(squelch == 9 ? 8 : 9);
    app.SaveModified();
    image.SetSquelchLevel(squelch);
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <program dir> <language> <output dir>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path source = argv[1];
    const std::string language = argv[2];
    const QString out = QString::fromLocal8Bit(argv[3]);

    qx418::test::TempDir home;
    for (const auto& entry : std::filesystem::directory_iterator(source)) {
        const auto extension = entry.path().extension();
        if (extension == ".lang" || entry.path().filename() == "setting.ini")
            std::filesystem::copy_file(entry.path(), home / entry.path().filename().string());
    }
    qx418::WriteProfileString("setup", "language", language, home / "setting.ini");

    qx418::test::ScriptedMessageBox messages;
    qx418::QtDocumentPrompts prompts;
    QSettings userSettings(QString::fromStdString((home / "user.ini").string()),
                           QSettings::IniFormat);
    qx418::CWavetApp app({home.path(), QLocale::system(), &messages, &prompts, &userSettings, {}});
    if (!app.InitInstance({}))
        return 1;
    app.Document().AdoptRadioImage(qx418::DemoRadio::SampleImage(app.SettingsPath()));
    app.Document().UpdateAllViews();

    qx418::CMainFrame* frame = app.MainFrame();
    bool ok = Save(frame, out + "/main-window.png");
    ok = SaveDroppedToneList(frame, out + "/tone-list.png") && ok;
    ok = SaveSaveQuestion(app, out + "/save-question.png") && ok;

    const QList<QAction*> menus = frame->menuBar()->actions();
    const char* const names[] = {"file", "program", "setting", "help"};
    for (int i = 0; i < menus.size() && i < 4; ++i) {
        QMenu* menu = menus[i]->menu();
        menu->popup(frame->mapToGlobal(frame->menuBar()->actionGeometry(menus[i]).bottomLeft()));
        ok = Save(menu, out + "/menu-" + names[i] + ".png") && ok;
        menu->hide();
    }

    const qx418::LanguageTable& table = app.Language();
    {
        qx418::CAboutDialog about(table, frame);
        ok = Save(&about, out + "/about.png") && ok;
    }
    {
        qx418::CLanguageDialog dialog(table, app.Folders(), app.SettingsPath(), frame);
        ok = Save(&dialog, out + "/language.png") && ok;
    }
    const auto showPort = [frame](int port) { frame->ShowPort(port); };
    {
        qx418::PortDialog dialog({app.Port(), app.SettingsPath(), table, showPort}, frame);
        ok = Save(&dialog, out + "/port.png") && ok;
    }
    {
        const ScratchPorts ports;
        qx418::PortDialog dialog({app.Port(), app.SettingsPath(), table, showPort}, frame);
        ok = SavePortTip(dialog, out + "/port-tip.png") && ok;
    }
    {
        qx418::ProgressDialog dialog(qx418::Direction::Read,
                                     {app.Document().Image().Raw(), app.Port(), app.SettingsPath(),
                                      table, messages, showPort},
                                     frame);
        ok = Save(&dialog, out + "/progress.png") && ok;
    }
    {
        std::string entry;
        qx418::TestModeDialog dialog(app.Document(), entry, table, messages, app.Port(),
                                     app.SettingsPath(), showPort, frame);
        ok = Save(&dialog, out + "/test-mode.png") && ok;
    }
    {
        // The radio as it might differ from the document: channel 3 moved,
        // channel 5 back on high power.
        qx418::MemoryImage radio = app.Document().Image();
        radio.SetFrequencyBytes(3, qx418::Side::Rx, qx418::EncodeFrequency(44125000));
        radio.SetTxPower(5, 1);
        const qx418::DifferenceText text(table, app.SettingsPath());
        qx418::CompareDialog dialog(table,
                                    QString::fromStdString(table.LookupString("IDS_COMPARE_RADIO")),
                                    QString::fromStdString(qx418::FillPlaceholders(
                                        table.LookupString("IDS_COMPARE_WITH_RADIO"), {"COM1"})),
                                    text.Compare(app.Document().Image(), radio), frame);
        ok = Save(&dialog, out + "/compare.png") && ok;
    }
    // The calibration dialogs as their templates lay them out (they open
    // only after a calibration read from the radio).
    const std::pair<int, const char*> calibration[] = {
        {qx418::IDD_MANUAL_CALIBRATION, "manual-calibration"},
        {qx418::IDD_AUTO_CALIBRATION, "auto-calibration"}};
    for (const auto& [id, name] : calibration) {
        QDialog dialog(frame);
        qx418::BuildDialog(&dialog, id);
        qx418::TranslateDialog(&dialog, id, table);
        ok = Save(&dialog, out + "/" + name + ".png") && ok;
    }
    return ok ? 0 : 1;
}
