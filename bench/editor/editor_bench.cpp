// Times the channel editor on a sample image (offscreen):
//   - a full view update: caption, settings panel, tone list and the 187
//     cells of the table;
//   - the same followed by painting the whole form, and the grid's paint
//     alone;
//   - one cell commit: the frequency editor opened over a cell and left,
//     which stores the value and refreshes the row and the scan controls.
// Prints the median and the spread of repeated runs in milliseconds.
//   editor_bench <program dir> [runs]

#include "editor/frequency_edit.h"
#include "editor/wavet_view.h"
#include "grid/grid_widget.h"
#include "radio/wavet_doc.h"
#include "sample_image.h"
#include "support/scripted_message_box.h"
#include "text/language_table.h"
#include "timing.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

void Report(const char* what, const std::function<void()>& run, int runs) {
    const qx418::bench::Timing t = qx418::bench::TimeRuns(run, runs);
    std::printf("%-34s median %7.3f ms   min %7.3f   max %7.3f   (%d runs)\n", what, t.medianMs,
                t.minMs, t.maxMs, runs);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <program dir> [runs]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;

    qx418::test::SampleDocument sample(dir, "english");
    qx418::CWavetDoc& doc = sample.doc;
    qx418::LanguageTable& language = sample.language;
    qx418::test::ScriptedMessageBox& messages = sample.messages;

    qx418::CWavetView view(doc, language, messages, dir / "setting.ini");
    view.show();
    QApplication::setActiveWindow(&view);
    QApplication::processEvents();

    Report(
        "full view update", [&] { view.OnUpdate(); }, runs);
    Report(
        "full view update and paint",
        [&] {
            view.OnUpdate();
            view.repaint();
        },
        runs);

    Report(
        "paint of the grid alone", [&] { view.GridWindow()->viewport()->repaint(); }, runs);

    // One commit: open the editor over the receive cell of channel 3, put a
    // new frequency in and hand the focus back to the grid, as Enter does.
    qx418::GridWidget* grid = view.GridWindow();
    qx418::FrequencyEdit* edit = view.FrequencyEditor();
    const char* texts[] = {"446.03125", "446.04375"};
    int k = 0;
    Report(
        "one frequency cell commit",
        [&] {
            qx418::GridNotify notify;
            notify.hdr.code = qx418::GCN_EDITREQUEST;
            notify.item.row = 3;
            notify.item.col = 1;
            notify.item.text = view.Grid().GetCellText(3, 1);
            const QRect cell = grid->CellScreenRect(3, 1);
            notify.rect = {cell.left(), cell.top(), cell.right(), cell.bottom()};
            emit grid->gridNotify(notify);
            edit->setText(texts[k++ % 2]);
            grid->setFocus();
        },
        runs);
    return edit->IsOpen() ? 1 : 0;
}
