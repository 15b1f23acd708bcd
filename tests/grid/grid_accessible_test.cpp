/*
 * Qt tests for the grid's accessibility layer. A GridWidget placed in a form beside a line edit is
 * exposed through GridAccessibleFactory as a table whose children are the grid's cells, and each
 * test checks what assistive technology would query or be told. The accessibility event sink calls
 * Record, which copies each event's type, role, name and, for cells, row and column into seen_
 * through the file-level recorded pointer set in initTestCase. init rebuilds the same 17-by-11
 * table before each test and clears seen_ once the window is active, so a test sees only the
 * events it causes.
 */
#include "grid/grid_accessible.h"
#include "grid/grid_widget.h"

#include <QAccessible>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>
#include <vector>

namespace qx418 {

namespace {

// Row and column stay -1 when the event's interface is not a table cell.
struct Seen {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    int row = -1;
    int col = -1;
};

// Points at the test's seen_ from initTestCase on; Record writes through it without a check.
std::vector<Seen>* recorded = nullptr;

void Record(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    // An event without an interface is recorded with NoRole and an empty name.
    Seen seen{event->type(), iface ? iface->role() : QAccessible::NoRole,
              iface ? iface->text(QAccessible::Name) : QString()};
    if (iface != nullptr && iface->tableCellInterface() != nullptr) {
        seen.row = iface->tableCellInterface()->rowIndex();
        seen.col = iface->tableCellInterface()->columnIndex();
    }
    recorded->push_back(seen);
}

} // namespace

// The grid window as assistive technology reads it: a table over the grid's
// own cells, and the events that follow the keyboard, the selection and the
// texts.
class GridAccessibleTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> form_;
    GridWidget* widget_ = nullptr;
    std::vector<Seen> seen_;

    CGridCtrl& Grid() { return widget_->Grid(); }
    // Asked of Qt on each call; the tests compare these pointers, for example against a cell's
    // table(), so the same interface has to come back each time.
    QAccessibleInterface* Table() { return QAccessible::queryAccessibleInterface(widget_); }
    QAccessibleInterface* Cell(int row, int col) {
        return Table()->tableInterface()->cellAt(row, col);
    }
    // Keeps the matching events in the order they arrived.
    std::vector<Seen> Events(QAccessible::Event type) const {
        std::vector<Seen> found;
        for (const auto& s : seen_) {
            if (s.type == type)
                found.push_back(s);
        }
        return found;
    }

private slots:
    void initTestCase() {
        QAccessible::installFactory(&GridAccessibleFactory);
        // Set before the sink is installed, because Record dereferences it at once.
        recorded = &seen_;
        SetGridAccessibleEventSink(&Record);
    }

    // The channel table's shape: a heading row, the channel numbers, a
    // read-only cell, in a form beside another control.
    void init() {
        form_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(form_.get());
        layout->addWidget(new QLineEdit(form_.get()));
        widget_ = new GridWidget(1016, form_.get());
        layout->addWidget(widget_);
        form_->resize(900, 600);
        Grid().SetRowCount(17);
        Grid().SetColumnCount(11);
        Grid().SetFixedRowCount(1);
        Grid().SetFixedColumnCount(1);
        for (int c = 0; c < 11; ++c)
            Grid().SetCellText(0, c, c == 0 ? "CH" : "Col " + std::to_string(c));
        for (int r = 1; r < 17; ++r)
            Grid().SetCellText(r, 0, std::to_string(r));
        Grid().SetCellText(3, 2, "88.5");
        Grid().SetCellState(3, 5, GCS_READONLY);
        widget_->setAccessibleName(QStringLiteral("Channels"));
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        // Drops the events raised while the form was built, shown and activated.
        seen_.clear();
    }
    // Deleting the form also deletes widget_, its child, so widget_ is not valid again until the
    // next init.
    void cleanup() { form_.reset(); }

    void IsATableOfEveryDrawnCell() {
        QAccessibleInterface* table = Table();
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Channels"));
        QAccessibleTableInterface* t = table->tableInterface();
        QVERIFY(t != nullptr);
        QCOMPARE(t->rowCount(), 17);
        QCOMPARE(t->columnCount(), 11);
        // 17 rows times 11 columns: the fixed heading row and column count as children too.
        QCOMPARE(table->childCount(), 187);
        QCOMPARE(t->columnDescription(2), QStringLiteral("Col 2"));
        QCOMPARE(t->rowDescription(3), QStringLiteral("3"));
        // Row 17 is one past the last row and column -1 is before the first; both give no cell.
        QVERIFY(t->cellAt(17, 0) == nullptr);
        QVERIFY(t->cellAt(0, -1) == nullptr);
    }

    void CellsCarryTextRoleHeadersAndPlace() {
        QAccessibleInterface* cell = Cell(3, 2);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("88.5"));
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(Cell(0, 2)->role(), QAccessible::ColumnHeader);
        QCOMPARE(Cell(3, 0)->role(), QAccessible::RowHeader);
        QAccessibleTableCellInterface* c = cell->tableCellInterface();
        QCOMPARE(c->rowIndex(), 3);
        QCOMPARE(c->columnIndex(), 2);
        QCOMPARE(c->columnHeaderCells().value(0)->text(QAccessible::Name), QStringLiteral("Col 2"));
        QCOMPARE(c->rowHeaderCells().value(0)->text(QAccessible::Name), QStringLiteral("3"));
        QCOMPARE(c->table(), Table());
        // One object per cell, found again by index and by position.
        QCOMPARE(Cell(3, 2), cell);
        // Children are numbered row by row: row * 11 + col, so (3, 2) is child 35.
        QCOMPARE(Table()->indexOfChild(cell), 3 * 11 + 2);
        QCOMPARE(Table()->child(3 * 11 + 2), cell);
        // The cell's rect is in screen coordinates, so childAt is given the screen point at the
        // centre of the cell.
        QCOMPARE(cell->rect(), widget_->CellScreenRect(3, 2));
        QCOMPARE(Table()->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    }

    void StatesFollowTheGrid() {
        QVERIFY(Cell(3, 5)->state().readOnly);
        QVERIFY(!Cell(3, 4)->state().readOnly);
        // A heading cell reads as read-only without having GCS_READONLY set.
        QVERIFY(Cell(0, 4)->state().readOnly);
        // Selects row 2 from column 1 to 10, which is 10 cells; the row counts as selected even
        // though its fixed column 0 is left out.
        Grid().SetSelectedRange(2, 1, 2, 10);
        QVERIFY(Cell(2, 4)->state().selected);
        QVERIFY(!Cell(3, 4)->state().selected);
        QCOMPARE(Table()->tableInterface()->selectedRows(), QList<int>{2});
        QCOMPARE(Table()->tableInterface()->selectedCellCount(), 10);
        // After this, column 4 is the only selected column reported.
        QVERIFY(Table()->tableInterface()->selectColumn(4));
        QCOMPARE(Table()->tableInterface()->selectedColumns(), QList<int>{4});
        widget_->setFocus();
        Grid().SetFocusCell(4, 4);
        QVERIFY(Cell(4, 4)->state().focused);
        QVERIFY(!Cell(4, 3)->state().focused);
    }

    // Each move of the focus cell by key is a focus event for the new cell;
    // a key that cannot move sends none.
    void KeysSendAFocusEventPerMove() {
        widget_->setFocus();
        Grid().SetFocusCell(1, 1);
        // Waits, since the focus event may be raised after SetFocusCell returns.
        QTRY_VERIFY(!Events(QAccessible::Focus).empty());
        seen_.clear();
        const struct {
            Qt::Key key;
            int row;
            int col;
        } moves[] = {{Qt::Key_Down, 2, 1},
                     {Qt::Key_Right, 2, 2},
                     {Qt::Key_Tab, 2, 3},
                     {Qt::Key_End, 16, 3},
                     {Qt::Key_Home, 1, 3}};
        for (const auto& move : moves) {
            seen_.clear();
            QTest::keyClick(widget_, move.key);
            const auto focus = Events(QAccessible::Focus);
            QCOMPARE(focus.size(), std::size_t{1});
            QCOMPARE(focus[0].row, move.row);
            QCOMPARE(focus[0].col, move.col);
            QCOMPARE(focus[0].role, QAccessible::Cell);
        }
        seen_.clear();
        // From row 1, Up would enter the fixed heading row, so the focus does not move and no
        // event is raised.
        QTest::keyClick(widget_, Qt::Key_Up);
        QVERIFY(Events(QAccessible::Focus).empty());
    }

    // Reached with Tab, the focus cell is told once, after the keyboard has
    // arrived (the table's own focus event, which the toolkit sends, comes
    // before it).
    void TakingTheKeyboardEndsOnTheCell() {
        Grid().SetFocusCell(3, 2);
        form_->findChild<QLineEdit*>()->setFocus();
        seen_.clear();
        QTest::keyClick(form_->findChild<QLineEdit*>(), Qt::Key_Tab);
        QTRY_VERIFY(!Events(QAccessible::Focus).empty() &&
                    Events(QAccessible::Focus).back().role == QAccessible::Cell);
        // The extra 20 ms lets any second focus event arrive before the count is checked.
        QTest::qWait(20);
        const auto focus = Events(QAccessible::Focus);
        QCOMPARE(focus.size(), std::size_t{1});
        QCOMPARE(focus.back().name, QStringLiteral("88.5"));
    }

    void OnlyARealTextChangeIsANameChange() {
        // Setting the text the cell already has raises no NameChanged event; the next two calls
        // do, the second through SetItem with a GCI_TEXT mask.
        Grid().SetCellText(3, 2, "88.5");
        QVERIFY(Events(QAccessible::NameChanged).empty());
        Grid().SetCellText(3, 2, "100.0");
        GridItem item;
        item.row = 4;
        item.col = 2;
        item.mask = GCI_TEXT;
        item.text = "D023N";
        Grid().SetItem(item);
        const auto names = Events(QAccessible::NameChanged);
        QCOMPARE(names.size(), std::size_t{2});
        QCOMPARE(names[0].name, QStringLiteral("100.0"));
        QCOMPARE(names[1].row, 4);
        QCOMPARE(names[1].name, QStringLiteral("D023N"));
    }

    void ASelectionIsOneEvent() {
        // A 16-by-10 range of 160 cells is announced as one SelectionWithin event on the table,
        // not one event per cell; the 20 ms wait shows that no more arrive.
        Grid().SetSelectedRange(1, 1, 16, 10);
        QTRY_COMPARE(Events(QAccessible::SelectionWithin).size(), std::size_t{1});
        QTest::qWait(20);
        QCOMPARE(Events(QAccessible::SelectionWithin).size(), std::size_t{1});
        QCOMPARE(Events(QAccessible::SelectionWithin)[0].role, QAccessible::Table);
    }
};

} // namespace qx418

QTEST_MAIN(qx418::GridAccessibleTest)
#include "grid_accessible_test.moc"
