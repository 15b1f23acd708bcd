// Grabs the channel editor with a sample image to a PNG file:
//   editor_form_screenshot <program dir> <language> <output.png> [--edit-tone]
// The program dir holds setting.ini and <language>.lang. With --edit-tone the
// tone list of channel 3 is open, as while the user edits it.

#include "editor/in_place_combo.h"
#include "editor/wavet_view.h"
#include "grid/grid_widget.h"
#include "radio/wavet_doc.h"
#include "sample_image.h"
#include "shell/language_table.h"
#include "support/scripted_message_box.h"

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
    const bool editTone = argc > 4 && std::string(argv[4]) == "--edit-tone";

    qx418::LanguageTable language(dir / (std::string(argv[2]) + ".lang"));
    qx418::test::ScriptedMessageBox messages;
    bool silentNew = true;
    qx418::CWavetDoc doc(language, messages, dir / "setting.ini", silentNew);
    doc.OnNewDocument();
    qx418::test::LoadSampleChannels(doc);

    qx418::CWavetView view(doc, language, messages, dir / "setting.ini");
    view.show();
    QApplication::setActiveWindow(&view);
    QApplication::processEvents();
    if (editTone) {
        qx418::GridWidget* grid = view.GridWindow();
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
    if (!view.grab().save(QString::fromLocal8Bit(argv[3]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
