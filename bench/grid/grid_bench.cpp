// Times the grid window offscreen for grids of 17, 10 000 and 1 000 000 rows:
//   - one full paint of the client area (background, headings, cells, lines),
//     at the top of the grid and scrolled to its bottom;
//   - one line scroll: the scroll request plus the repaint of the uncovered
//     strip.
// Also prints how many cells one full paint draws, which stays that of the
// cells on view whatever the size of the grid.
//   grid_bench [runs]

#include "grid/grid_widget.h"
#include "grid/qt_grid_painter.h"
#include "timing.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Counts the texts drawn, one per cell.
class CountingPainter : public qx418::QtGridPainter {
public:
    using QtGridPainter::QtGridPainter;
    void DrawText(const std::string& text, const qx418::RECT& rect, std::uint32_t format) override {
        ++cells;
        QtGridPainter::DrawText(text, rect, format);
    }
    int cells = 0;
};

double MedianMs(const std::function<void()>& run, int runs) {
    return qx418::bench::TimeRuns(run, runs).medianMs;
}

void Bench(int rows, int runs) {
    constexpr int kCols = 3;
    qx418::GridWidget widget(1016);
    widget.resize(800, 300);
    widget.show();
    QApplication::processEvents();
    qx418::CGridCtrl& grid = widget.Grid();
    grid.SetDrawEnabled(false, false);
    grid.SetRowCount(rows);
    grid.SetColumnCount(kCols);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetColumnWidth(0, 60);
    for (int c = 1; c < kCols; ++c) {
        grid.SetColumnWidth(c, 250);
    }
    for (int r = 0; r < rows; ++r) {
        grid.SetRowHeight(r, r == 0 ? 28 : 21);
        for (int c = 0; c < kCols; ++c) {
            grid.SetCellText(r, c, c == 0 ? std::to_string(r) : "435.25000");
        }
    }
    grid.SetDrawEnabled(true, true);
    QApplication::processEvents();

    const QSize size = widget.viewport()->size();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    int cells = 0;
    auto paint = [&] {
        QPainter painter(&image);
        CountingPainter dc(painter, false, {0, 0, size.width(), size.height()});
        grid.OnPaint(dc);
        cells = dc.cells;
    };
    const double top = MedianMs(paint, runs);
    grid.OnVScroll(qx418::SB_BOTTOM);
    const double bottom = MedianMs(paint, runs);
    grid.OnVScroll(qx418::SB_TOP);
    QApplication::processEvents();

    bool down = true;
    const double line = MedianMs(
        [&] {
            grid.OnVScroll(down ? qx418::SB_LINEDOWN : qx418::SB_LINEUP);
            down = !down;
            QApplication::processEvents();
        },
        runs);
    std::printf("%9d rows: full paint %7.3f ms at top, %7.3f ms at bottom (%d cells drawn); "
                "line scroll %7.3f ms\n",
                rows, top, bottom, cells, line);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    for (int rows : {17, 10000, 1000000}) {
        Bench(rows, runs);
    }
    return 0;
}
