/*
 * Drives GridWidget, the Qt window around a CGridCtrl, with real mouse, key, wheel and scroll-bar
 * input, and checks its grabbed pixels. Before each case, init builds a form with a QLineEdit
 * above the grid and fills a 17 by 11 table with one fixed row and column. It records each
 * gridNotify into seen_ and each signal, notify or clicked, in order into events_. It then clears
 * the focus cell that taking the keyboard gave. cleanup destroys the form after each case, taking
 * the widgets with it.
 */
#include "grid/grid_widget.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

namespace qx418 {

// Drives the real grid window with mouse and keys on the offscreen platform.
class GridWidgetTest : public QObject {
    Q_OBJECT

private:
    // One gridNotify as received; rect is in screen coordinates.
    struct Seen {
        int code;
        int row;
        int col;
        QRect rect;
        std::string text;
    };

    // Owns the form; the grid widget and the line edit belong to it as children.
    std::unique_ptr<QWidget> form_;
    GridWidget* widget_ = nullptr;
    QLineEdit* neighbour_ = nullptr;
    std::vector<Seen> seen_;
    std::vector<std::string> events_;

    CGridCtrl& Grid() { return widget_->Grid(); }

    // Centre of a cell in viewport coordinates, or a null point when GetCellRect fails.
    QPoint CentreOf(int row, int col) {
        RECT rect;
        if (!Grid().GetCellRect(row, col, rect)) {
            return {};
        }
        return GridWidget::ToQRect(rect).center();
    }

    // A background pixel of a cell, inside its focus frame and clear of text.
    QPoint CornerOf(int row, int col) {
        RECT rect;
        if (!Grid().GetCellRect(row, col, rect)) {
            return {};
        }
        return {rect.left + 2, rect.top + 2};
    }

    // The codes of the recorded notifications, in the order they arrived.
    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const auto& s : seen_) {
            codes.push_back(s.code);
        }
        return codes;
    }

private slots:
    void init() {
        form_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(form_.get());
        neighbour_ = new QLineEdit(form_.get());
        widget_ = new GridWidget(1016, form_.get());
        layout->addWidget(neighbour_);
        layout->addWidget(widget_);
        form_->resize(560, 300);

        CGridCtrl& grid = Grid();
        grid.SetRowCount(17);
        grid.SetColumnCount(11);
        grid.SetFixedRowCount(1);
        grid.SetFixedColumnCount(1);
        // Drawing stays off while the table is filled and is switched back on once the table is
        // complete.
        grid.SetDrawEnabled(false, false);
        grid.SetRowHeight(0, 28);
        for (int r = 1; r < 17; ++r) {
            grid.SetRowHeight(r, 21);
            grid.SetCellText(r, 0, std::to_string(r));
        }
        for (int c = 0; c < 11; ++c) {
            // Column 0 is 40 pixels wide and the others 75. Row 0 is 28 high and the others 21. So
            // column 2 spans x = 115 to 189, as the resize case relies on.
            grid.SetColumnWidth(c, c == 0 ? 40 : 75);
            grid.SetCellFormat(0, c, DT_CENTER | DT_WORDBREAK);
            if (c > 0) {
                grid.SetCellText(0, c, "Col " + std::to_string(c));
            }
        }
        for (int r = 1; r < 17; ++r) {
            for (int c = 1; c < 11; ++c) {
                grid.SetCellFormat(r, c, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
                // Odd columns read "435.25000" and even ones "OFF", so (3,2) holds "OFF".
                grid.SetCellText(r, c, c % 2 ? "435.25000" : "OFF");
            }
            grid.SetCellFormat(r, 0, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        // (2,4) is the one read-only cell, drawn in grey text.
        grid.SetCellState(2, 4, GCS_READONLY);
        grid.SetCellTextColor(2, 4, widget_->GetSysColor(COLOR_GRAYTEXT));
        grid.SetDrawEnabled(true, true);

        seen_.clear();
        events_.clear();
        // The lambda copies the notification and converts its rectangle to a QRect.
        connect(widget_, &GridWidget::gridNotify, this, [this](const GridNotify& n) {
            seen_.push_back(
                {n.hdr.code, n.item.row, n.item.col, GridWidget::ToQRect(n.rect), n.item.text});
            events_.push_back("notify " + std::to_string(n.hdr.code));
        });
        connect(widget_, &GridWidget::clicked, this,
                [this](int id) { events_.push_back("clicked " + std::to_string(id)); });
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        widget_->setFocus();
        // Taking the keyboard gave the grid a focus cell; the cases start
        // without one.
        Grid().SetFocusCell(-1, -1);
        // Clears the records a second time, because setting the focus and clearing the focus cell
        // both may have notified.
        seen_.clear();
        events_.clear();
    }

    void cleanup() { form_.reset(); }

    // A click on (3,2) sends GCN_FOCUSENTER and GCN_EDITREQUEST before mouseClick returns. The
    // clicked signal comes later from the event loop, so QTRY waits for the third event. The edit
    // request carries the cell text and its screen rectangle, 75 by 21, which is the column width
    // by the row height.
    void clickNotifiesFocusThenEditAndPostsTheCommandAfterwards() {
        QTest::mouseClick(widget_->viewport(), Qt::LeftButton, {}, CentreOf(3, 2));
        // Everything synchronous has happened; the click command is still queued.
        QCOMPARE(Codes(), (std::vector<int>{GCN_FOCUSENTER, GCN_EDITREQUEST}));
        QCOMPARE(events_.size(), std::size_t{2});
        QTRY_COMPARE(events_.size(), std::size_t{3});
        QCOMPARE(events_.back(), std::string("clicked 1016"));

        const Seen& edit = seen_.back();
        QCOMPARE(edit.row, 3);
        QCOMPARE(edit.col, 2);
        QCOMPARE(edit.text, std::string("OFF"));
        QCOMPARE(edit.rect, widget_->CellScreenRect(3, 2));
        QCOMPARE(edit.rect.size(), QSize(75, 21));
        QCOMPARE(Grid().GetFocusCell(), (CellCoord{3, 2}));
    }

    // The read-only cell takes the focus but gets no edit request. A click on the row heading in
    // column 0 moves the focus to (6,1), the first non-fixed cell of that row.
    void readOnlyCellsAndHeadings() {
        QTest::mouseClick(widget_->viewport(), Qt::LeftButton, {}, CentreOf(2, 4));
        QCOMPARE(Codes(), (std::vector<int>{GCN_FOCUSENTER}));
        seen_.clear();
        QTest::mouseClick(widget_->viewport(), Qt::LeftButton, {}, CentreOf(6, 0));
        QCOMPARE(Codes(), (std::vector<int>{GCN_FOCUSLEAVE, GCN_FOCUSENTER}));
        QCOMPARE(Grid().GetFocusCell(), (CellCoord{6, 1}));
    }

    // From the last column, Tab wraps to (2,1), and Shift+Tab goes back to (1,10). Down then Left
    // gives (2,9). End goes to the last row of the same column and scrolls it into view. Home goes
    // to the first non-fixed row. Return asks to edit the focus cell.
    void keysMoveTheFocusAndEnterAsksForEditing() {
        Grid().SetFocusCell(1, 10);
        seen_.clear();
        QTest::keyClick(widget_, Qt::Key_Tab);
        QCOMPARE(Grid().GetFocusCell(), (CellCoord{2, 1}));
        QVERIFY(widget_->hasFocus()); // Tab stays with the grid
        QTest::keyClick(widget_, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Grid().GetFocusCell(), (CellCoord{1, 10}));
        QTest::keyClick(widget_, Qt::Key_Down);
        QTest::keyClick(widget_, Qt::Key_Left);
        QCOMPARE(Grid().GetFocusCell(), (CellCoord{2, 9}));
        QTest::keyClick(widget_, Qt::Key_End);
        QCOMPARE(Grid().GetFocusCell(), (CellCoord{16, 9}));
        QVERIFY(Grid().IsCellVisible(16, 9));
        QTest::keyClick(widget_, Qt::Key_Home);
        QCOMPARE(Grid().GetFocusCell(), (CellCoord{1, 9}));

        seen_.clear();
        QTest::keyClick(widget_, Qt::Key_Return);
        QCOMPARE(Codes(), (std::vector<int>{GCN_EDITREQUEST}));
        QCOMPARE(seen_[0].row, 1);
        QCOMPARE(seen_[0].col, 9);
    }

    // Tab from the line edit enters the grid, which picks (1,1) and sends one GCN_FOCUSENTER. Tab
    // inside the grid moves between cells. Ctrl+Tab and Ctrl+Shift+Tab hand the keyboard to the
    // line edit but keep the focus cell.
    void tabFromTheControlBeforeReachesTheGridAndCtrlTabLeavesIt() {
        neighbour_->setFocus();
        seen_.clear();
        QTest::keyClick(neighbour_, Qt::Key_Tab);
        QVERIFY(widget_->hasFocus());
        // Reached from the keyboard, the grid has a cell for the keys.
        QCOMPARE(Grid().GetFocusCell(), (CellCoord{1, 1}));
        QCOMPARE(Codes(), (std::vector<int>{GCN_FOCUSENTER}));
        QTest::keyClick(widget_, Qt::Key_Tab);
        QCOMPARE(Grid().GetFocusCell(), (CellCoord{1, 2}));
        QVERIFY(widget_->hasFocus());

        // Ctrl+Tab gives the keyboard to the next control, the focus cell stays.
        QTest::keyClick(widget_, Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(neighbour_->hasFocus());
        QCOMPARE(Grid().GetFocusCell(), (CellCoord{1, 2}));
        // Back with Shift+Tab: the focus cell is kept.
        QTest::keyClick(neighbour_, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(widget_->hasFocus());
        QCOMPARE(Grid().GetFocusCell(), (CellCoord{1, 2}));
        QTest::keyClick(widget_, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(neighbour_->hasFocus());
        QCOMPARE(Grid().GetFocusCell(), (CellCoord{1, 2}));
    }

    // One single step scrolls one 21-pixel row, and the bar's value tracks the grid's position. A
    // wheel delta of -120 is one notch down, which scrolls wheelScrollLines rows: 21 * lines
    // pixels, with row 1 + lines becoming the top scrolling row. Moving to the maximum brings row
    // 16 into view.
    void wheelAndScrollBarScrollByRows() {
        QScrollBar* bar = widget_->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(Grid().GetScrollPosition(SB_VERT), 21);
        QCOMPARE(bar->value(), 21);
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(Grid().GetScrollPosition(SB_VERT), 0);

        const QPoint at = CentreOf(3, 3);
        // A wheel event aimed at the centre of cell (3,3), sent straight to the viewport.
        QWheelEvent wheel(at, widget_->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget_->viewport(), &wheel);
        const int lines = QApplication::wheelScrollLines();
        QTRY_COMPARE(Grid().GetScrollPosition(SB_VERT), 21 * lines);
        QCOMPARE(Grid().GetTopLeftScrollingCell().row, 1 + lines);

        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(Grid().GetScrollPosition(SB_VERT), bar->maximum());
        QVERIFY(Grid().IsCellVisible(16, 1));
    }

    void columnDividerDragResizes() {
        Grid().EnableResize(true, true);
        QWidget* vp = widget_->viewport();
        // Column 2 spans x = 115..189; its divider zone starts at 187.
        QTest::mouseMove(vp, QPoint(187, 10));
        // Hovering at x = 187, inside column 2's divider zone, changes the mode and the cursor
        // before any button is pressed.
        QCOMPARE(Grid().GetMouseMode(), MouseMode::OverColumnDivider);
        QCOMPARE(vp->cursor().shape(), Qt::SizeHorCursor);
        QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(187, 10));
        QCOMPARE(Grid().GetMouseMode(), MouseMode::SizingColumn);
        QTest::mouseMove(vp, QPoint(205, 12));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(205, 12));
        // The new width runs from the column's left edge to the release point: 205 - 115 = 90. It
        // is not the old 75 plus the 18-pixel drag.
        QCOMPARE(Grid().GetColumnWidth(2), 90);
        QCOMPARE(Grid().GetMouseMode(), MouseMode::Idle);
        QCOMPARE(vp->cursor().shape(), Qt::ArrowCursor);
    }

    // Saves the grabbed viewport as a PNG, then checks pixels. GetCellRect's right and bottom are
    // the cell's last pixel column and row, where the grid line lies. The focus column's heading
    // has a two-pixel dark edge, while a plain heading has one dark pixel at its right with the
    // fixed background just inside.
    void grabShowsCellsHeadingsAndFocus() {
        Grid().SetFocusCell(3, 2);
        QApplication::processEvents();
        const QImage image = widget_->viewport()->grab().toImage();
        const QString path = QStringLiteral(QX418_BIN_DIR "/../tests/grid_widget.png");
        QVERIFY(image.save(path));

        RECT focus;
        QVERIFY(Grid().GetCellRect(3, 2, focus));
        // The black focus frame.
        QCOMPARE(image.pixelColor(focus.left, focus.top + 5), QColor(Qt::black));
        QCOMPARE(image.pixelColor(focus.right - 1, focus.top + 10), QColor(Qt::black));
        // Grid line along the last pixel column of an ordinary cell.
        RECT cell;
        QVERIFY(Grid().GetCellRect(5, 5, cell));
        const QColor line = QtGridColor(Grid().GetGridColor());
        QCOMPARE(image.pixelColor(cell.right, cell.top + 5), line);
        QCOMPARE(image.pixelColor(cell.left + 2, cell.bottom), line);
        // An ordinary cell's background, and some text drawn inside it.
        QCOMPARE(image.pixelColor(cell.left + 1, cell.top + 1),
                 QtGridColor(Grid().GetTextBkColor()));
        // More than 10 pixels differing from the background inside the cell mean text was drawn.
        QVERIFY(CountInk(image, cell, Grid().GetTextBkColor()) > 10);
        // Headings: the focus column's heading is raised (dark bottom-right
        // edge two pixels thick), an ordinary heading has a one-pixel border.
        RECT heading;
        QVERIFY(Grid().GetCellRect(0, 2, heading));
        const QColor dark = QtGridColor(widget_->GetSysColor(COLOR_3DDKSHADOW));
        QCOMPARE(image.pixelColor(heading.right, heading.top + 10), dark);
        QCOMPARE(image.pixelColor(heading.right - 1, heading.top + 10),
                 QtGridColor(widget_->GetSysColor(COLOR_BTNSHADOW)));
        QVERIFY(CountInk(image, heading, Grid().GetFixedBkColor()) > 10);
        RECT plain;
        QVERIFY(Grid().GetCellRect(0, 5, plain));
        QCOMPARE(image.pixelColor(plain.right, plain.top + 10), dark);
        QCOMPARE(image.pixelColor(plain.right - 1, plain.top + 10),
                 QtGridColor(Grid().GetFixedBkColor()));
        QCOMPARE(image.pixelColor(plain.left, plain.top + 10),
                 QtGridColor(widget_->GetSysColor(COLOR_BTNHIGHLIGHT)));
    }

    // The cell is painted red, then clicked to raise an edit request. GetLastNotifiedRect must
    // equal the notified screen rectangle mapped back into the viewport.
    void editorActiveLeavesTheNotifiedCellUnpainted() {
        Grid().SetCellBackColor(4, 3, RGB(255, 0, 0));
        QTest::mouseClick(widget_->viewport(), Qt::LeftButton, {}, CentreOf(4, 3));
        QCOMPARE(Codes().back(), GCN_EDITREQUEST);
        QCOMPARE(GridWidget::ToQRect(Grid().GetLastNotifiedRect()),
                 QRect(widget_->viewport()->mapFromGlobal(seen_.back().rect.topLeft()),
                       seen_.back().rect.size()));
        const QPoint inside = CornerOf(4, 3);
        QCOMPARE(widget_->viewport()->grab().toImage().pixelColor(inside), QColor(Qt::red));

        // While the owner's editor covers the cell, painting leaves it alone.
        Grid().SetEditorActive(true);
        // Rendering over a green image shows which pixels painting skipped: (4,3) stays green
        // while its neighbour gets its background.
        QImage image(widget_->viewport()->size(), QImage::Format_ARGB32);
        image.fill(Qt::green);
        widget_->viewport()->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(image.pixelColor(inside), QColor(Qt::green));
        QCOMPARE(image.pixelColor(CornerOf(4, 4)), QtGridColor(Grid().GetTextBkColor()));
        Grid().SetEditorActive(false);
        // Once the editor is inactive again, the cell is painted red as before.
        QCOMPARE(widget_->viewport()->grab().toImage().pixelColor(inside), QColor(Qt::red));

        // A scroll takes the keyboard back, so the owner's editor closes.
        neighbour_->setFocus();
        QVERIFY(!widget_->hasFocus());
        // Triggering the scroll bar gives the keyboard focus back to the grid.
        widget_->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QVERIFY(widget_->hasFocus());
    }

    // A right click with no selection shows no menu. Once the selection contains the clicked cell,
    // the menu opens; QTRY waits, since the popup may appear only after the click returns.
    void rightButtonShowsTheMenuOverASelection() {
        QMenu menu;
        menu.addAction(QStringLiteral("Read"));
        widget_->SetContextMenu(&menu);
        QTest::mouseClick(widget_->viewport(), Qt::RightButton, {}, CentreOf(2, 2));
        QVERIFY(!menu.isVisible());
        Grid().SetSelectedRange(2, 2, 3, 3);
        QTest::mouseClick(widget_->viewport(), Qt::RightButton, {}, CentreOf(2, 2));
        QTRY_VERIFY(menu.isVisible());
        menu.close();
    }

private:
    // Builds an opaque QColor from a COLORREF's red, green and blue parts.
    static QColor QtGridColor(COLORREF c) {
        return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
    }

    // Counts pixels differing from the background inside the rectangle, skipping 3 pixels at the
    // top and left and 2 at the right and bottom, so frames and grid lines are not counted.
    static int CountInk(const QImage& image, const RECT& r, COLORREF background) {
        const QColor bg = QtGridColor(background);
        int ink = 0;
        for (int y = r.top + 3; y < r.bottom - 2; ++y) {
            for (int x = r.left + 3; x < r.right - 2; ++x) {
                ink += image.pixelColor(x, y) != bg ? 1 : 0;
            }
        }
        return ink;
    }
};

} // namespace qx418

// QTEST_MAIN supplies main with a QApplication. The moc include is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(qx418::GridWidgetTest)
#include "grid_widget_test.moc"
