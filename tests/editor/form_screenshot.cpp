// Grabs the main window with the channel editor over a sample image to a PNG
// file:
//   editor_form_screenshot <program dir> <language> <output.png> [--edit-tone] [--form]
//                          [--save sample.pgm]
// The program dir holds setting.ini and <language>.lang. With --edit-tone the
// tone list of channel 3 is open, as while the user edits it; with --form
// only the form is grabbed; with --save the sample image is also written as
// a program data file, for opening it in the real program.

#include "editor/in_place_combo.h"
#include "editor/wavet_view.h"
#include "grid/grid_widget.h"
#include "radio/wavet_doc.h"
#include "sample_image.h"
#include "shell/main_frame.h"
#include "support/scripted_message_box.h"
#include "text/language_table.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <program dir> <language> <output.png> [--edit-tone]\n",
                     argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    bool editTone = false;
    bool formOnly = false;
    std::filesystem::path saveAs;
    for (int i = 4; i < argc; ++i) {
        const std::string arg = argv[i];
        editTone = editTone || arg == "--edit-tone";
        formOnly = formOnly || arg == "--form";
        if (arg == "--save" && i + 1 < argc)
            saveAs = argv[++i];
    }

    qx418::test::SampleDocument sample(dir, argv[2]);
    qx418::CWavetDoc& doc = sample.doc;
    qx418::LanguageTable& language = sample.language;
    qx418::test::ScriptedMessageBox& messages = sample.messages;
    if (!saveAs.empty() && !doc.SaveFile(saveAs).ok()) {
        std::fprintf(stderr, "cannot write %s\n", saveAs.c_str());
        return 1;
    }

    qx418::CMainFrame frame(language, dir / "setting.ini");
    auto* view = new qx418::CWavetView(doc, language, messages, dir / "setting.ini");
    frame.SetView(view);
    frame.TranslateMenu();
    frame.show();
    QApplication::setActiveWindow(&frame);
    QApplication::processEvents();
    if (editTone) {
        qx418::GridWidget* grid = view->GridWindow();
        const QRect cell = grid->CellScreenRect(3, 2);
        const QPoint at = grid->viewport()->mapFromGlobal(cell.center());
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(grid->viewport(), &event);
        }
    }
    QApplication::processEvents();
    QWidget* shot = formOnly ? static_cast<QWidget*>(view) : &frame;
    if (!shot->grab().save(QString::fromLocal8Bit(argv[3]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
