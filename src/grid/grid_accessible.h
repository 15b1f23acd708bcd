#pragma once

#include <QAccessibleWidget>
#include <QObject>
#include <QPointer>
#include <map>
#include <utility>

namespace qx418 {

class GridWidget;

// The grid as assistive technology sees it: a table of every row and column
// the grid draws, the heading row and the heading column as its headers. The
// cells are read from the grid itself each time they are asked for; nothing
// is copied. Screen readers learn of the focus cell, the selection and
// changed texts through the events GridAccessibleEvents sends.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(GridWidget* widget);
    ~GridAccessible() override;

    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return selectedColumns().size(); }
    int selectedRowCount() const override { return selectedRows().size(); }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* /*event*/) override {}

    GridWidget* Grid() const;

private:
    // Whole rows or columns count as selected when every scrolling cell of
    // them is.
    bool IsLineSelected(int index, bool row) const;
    bool SelectLine(int index, bool row, bool select);

    // The cells' interfaces, made on first use and kept so a screen reader
    // meets the same object again; released with the table.
    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};

// The accessible interface of the grid's cell (row, column); it stays valid
// while the grid has that cell.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCellAccessible(GridWidget* widget, int row, int column);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation /*match*/) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text /*type*/, const QString& /*text*/) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<GridWidget> widget_;
    int row_;
    int column_;
};

// Turns what happens in the grid into accessibility events: the focus cell
// moving while the grid has the keyboard (and the grid getting the keyboard)
// gives a focus event for the cell, a changed selection one selection event
// for the table, a changed text a name change of the cell.
class GridAccessibleEvents : public QObject {
    Q_OBJECT
public:
    explicit GridAccessibleEvents(GridWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FocusCell(int row, int column);
    void SelectionChanged();

    GridWidget* widget_;
    // The grid has just taken the keyboard; its focus cell is told once the
    // table's own focus event has gone out.
    bool focusPending_ = false;
    bool selectionPending_ = false;
};

// Where the grid's events go: the desktop's accessibility bridge
// (QAccessible::updateAccessibility) unless a test records them instead.
using GridAccessibleEventSink = void (*)(QAccessibleEvent* event);
void SetGridAccessibleEventSink(GridAccessibleEventSink sink);

// The accessibility factory of the grid window (QAccessible::installFactory).
QAccessibleInterface* GridAccessibleFactory(const QString& className, QObject* object);

} // namespace qx418
