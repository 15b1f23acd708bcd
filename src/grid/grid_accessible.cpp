/*
 * Exposes a GridWidget to Qt accessibility. GridAccessible answers every table question by reading
 * the CGridCtrl at call time, GridCellAccessible stands for one (row, column), and
 * GridAccessibleEvents turns grid signals into accessibility events. Cell interfaces are made
 * lazily in cellAt, registered with QAccessible and cached by coordinates, so repeated queries
 * return the same object; the table unregisters them when it is destroyed. Child indices run row
 * by row over all cells, headers included. Every event goes through one replaceable sink pointer.
 */
#include "grid/grid_accessible.h"

#include "grid/grid_widget.h"

#include <QEvent>
#include <QTimer>

namespace qx418 {

namespace {

// The one sink for all grids; SetGridAccessibleEventSink replaces it for every grid at once.
GridAccessibleEventSink eventSink = &QAccessible::updateAccessibility;

// Goes through the widget's table interface so the cell comes from the same cache as cellAt; null
// when the grid has no interface or the cell is not valid.
QAccessibleInterface* CellOf(const GridWidget* widget, int row, int column) {
    auto* table = QAccessible::queryAccessibleInterface(const_cast<GridWidget*>(widget));
    return table != nullptr ? table->tableInterface()->cellAt(row, column) : nullptr;
}

} // namespace

// ---- the table ------------------------------------------------------------------

GridAccessible::GridAccessible(GridWidget* widget) : QAccessibleWidget(widget, QAccessible::Table) {
    // Only one events object per widget, even if a table interface is made again, so the filter
    // and signal connections are not doubled and events are not sent twice; it is parented to the
    // widget and dies with it.
    if (widget->findChild<GridAccessibleEvents*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
        new GridAccessibleEvents(widget);
}

GridAccessible::~GridAccessible() {
    // Each cached id was registered in cellAt; unregistering deletes the cell interface.
    for (const auto& [cell, id] : cells_)
        QAccessible::deleteAccessibleInterface(id);
}

GridWidget* GridAccessible::Grid() const {
    return static_cast<GridWidget*>(widget());
}

QAccessible::State GridAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.multiSelectable = Grid()->Grid().IsSelectionEnabled();
    return s;
}

int GridAccessible::rowCount() const {
    return Grid()->Grid().GetRowCount();
}

int GridAccessible::columnCount() const {
    return Grid()->Grid().GetColumnCount();
}

// All cells count, fixed ones too: 3 rows by 4 columns gives 12 children.
int GridAccessible::childCount() const {
    return rowCount() * columnCount();
}

QAccessibleInterface* GridAccessible::child(int index) const {
    const int columns = columnCount();
    // The zero-column test keeps the division below from dividing by zero. Example: index 9 with 4
    // columns gives row 2, column 1.
    if (index < 0 || columns == 0 || index >= childCount())
        return nullptr;
    return cellAt(index / columns, index % columns);
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // Only a child whose parent is this very interface is given an index.
    if (child == nullptr || child->parent() != this)
        return -1;
    const auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    // The inverse of child(): row 2, column 1 with 4 columns gives 9.
    return cell != nullptr ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const {
    // The arguments are screen coordinates; the grid's hit test works in viewport coordinates, so
    // they are mapped first.
    const QPoint local = Grid()->viewport()->mapFromGlobal(QPoint(x, y));
    const CellCoord cell = Grid()->Grid().GetCellFromPoint({local.x(), local.y()}, true);
    return Grid()->Grid().IsValid(cell) ? cellAt(cell.row, cell.col) : nullptr;
}

QAccessibleInterface* GridAccessible::focusChild() const {
    const CellCoord focus = Grid()->Grid().GetFocusCell();
    // No focus child unless the grid itself has the keyboard.
    if (!Grid()->hasFocus() || !Grid()->Grid().IsValid(focus))
        return nullptr;
    return cellAt(focus.row, focus.col);
}

void* GridAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast moves the pointer to the table-interface base of this object; other interface types
    // are answered by QAccessibleWidget.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* GridAccessible::cellAt(int row, int column) const {
    // Invalid coordinates return null and create nothing in the cache.
    if (!Grid()->Grid().IsValid(row, column))
        return nullptr;
    const auto key = std::make_pair(row, column);
    if (auto found = cells_.find(key); found != cells_.end())
        return QAccessible::accessibleInterface(found->second);
    // Ownership passes to the QAccessible registry through the id; the cache keeps only the id.
    auto* cell = new GridCellAccessible(Grid(), row, column);
    cells_.emplace(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int GridAccessible::selectedCellCount() const {
    // The size of the grid's selection map; selectedCells may return fewer when a listed cell is
    // no longer valid, since cellAt gives null for it.
    return static_cast<int>(Grid()->Grid().GetSelectionMap().size());
}

QList<QAccessibleInterface*> GridAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    for (const auto& [key, cell] : Grid()->Grid().GetSelectionMap()) {
        if (QAccessibleInterface* found = cellAt(cell.row, cell.col))
            cells.append(found);
    }
    return cells;
}

QString GridAccessible::columnDescription(int column) const {
    const CGridCtrl& grid = Grid()->Grid();
    // The description is the text of row 0, and empty when there is no heading row.
    if (grid.GetFixedRowCount() == 0)
        return QString();
    return QString::fromStdString(grid.GetCellText(0, column));
}

QString GridAccessible::rowDescription(int row) const {
    const CGridCtrl& grid = Grid()->Grid();
    if (grid.GetFixedColumnCount() == 0)
        return QString();
    return QString::fromStdString(grid.GetCellText(row, 0));
}

bool GridAccessible::IsLineSelected(int index, bool row) const {
    const CGridCtrl& grid = Grid()->Grid();
    // A row is tested across the scrolling columns, a column down the scrolling rows. Example:
    // with 2 fixed columns and 6 columns, a row is tested over columns 2 to 5.
    const int first = row ? grid.GetFixedColumnCount() : grid.GetFixedRowCount();
    const int end = row ? grid.GetColumnCount() : grid.GetRowCount();
    // False when there is no scrolling cell in that direction or the index is past the last row or
    // column.
    if (first >= end || !(row ? index < grid.GetRowCount() : index < grid.GetColumnCount()))
        return false;
    for (int k = first; k < end; ++k) {
        const std::uint32_t state = row ? grid.GetCellState(index, k) : grid.GetCellState(k, index);
        if ((state & GCS_SELECTED) == 0)
            return false;
    }
    return true;
}

QList<int> GridAccessible::selectedRows() const {
    QList<int> rows;
    for (int r = 0; r < rowCount(); ++r) {
        if (IsLineSelected(r, true))
            rows.append(r);
    }
    return rows;
}

QList<int> GridAccessible::selectedColumns() const {
    QList<int> columns;
    for (int c = 0; c < columnCount(); ++c) {
        if (IsLineSelected(c, false))
            columns.append(c);
    }
    return columns;
}

bool GridAccessible::isRowSelected(int row) const {
    return IsLineSelected(row, true);
}

bool GridAccessible::isColumnSelected(int column) const {
    return IsLineSelected(column, false);
}

bool GridAccessible::SelectLine(int index, bool row, bool select) {
    CGridCtrl& grid = Grid()->Grid();
    // False tells the caller nothing changed: selection is off or the index is out of range.
    if (!grid.IsSelectionEnabled() || index < 0 ||
        index >= (row ? grid.GetRowCount() : grid.GetColumnCount()))
        return false;
    if (!select) {
        // Unselecting clears the whole selection, not just this line, and only when the line is
        // fully selected; otherwise nothing changes and the call still reports success.
        if (IsLineSelected(index, row))
            grid.ResetSelectedRange();
        return true;
    }
    // The range runs from the first scrolling cell to the last cell of the line, so IsLineSelected
    // then reports it selected.
    if (row)
        grid.SetSelectedRange(index, grid.GetFixedColumnCount(), index, grid.GetColumnCount() - 1,
                              true);
    else
        grid.SetSelectedRange(grid.GetFixedRowCount(), index, grid.GetRowCount() - 1, index, true);
    return true;
}

bool GridAccessible::selectRow(int row) {
    return SelectLine(row, true, true);
}
bool GridAccessible::selectColumn(int column) {
    return SelectLine(column, false, true);
}
bool GridAccessible::unselectRow(int row) {
    return SelectLine(row, true, false);
}
bool GridAccessible::unselectColumn(int column) {
    return SelectLine(column, false, false);
}

// ---- a cell ---------------------------------------------------------------------

GridCellAccessible::GridCellAccessible(GridWidget* widget, int row, int column)
    : widget_(widget), row_(row), column_(column) {}

// The QPointer becomes null when the widget is destroyed, and the coordinates stop being valid
// when the grid shrinks below them; either makes the cell invalid.
bool GridCellAccessible::isValid() const {
    return widget_ != nullptr && widget_->Grid().IsValid(row_, column_);
}

QWindow* GridCellAccessible::window() const {
    return widget_ != nullptr ? widget_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* GridCellAccessible::parent() const {
    // Looked up fresh each time, so it is the widget's current table interface.
    return widget_ != nullptr ? QAccessible::queryAccessibleInterface(widget_.data()) : nullptr;
}

QString GridCellAccessible::text(QAccessible::Text type) const {
    // Only the Name text is given; every other text type is empty.
    if (type != QAccessible::Name || !isValid())
        return QString();
    return QString::fromStdString(widget_->Grid().GetCellText(row_, column_));
}

QRect GridCellAccessible::rect() const {
    return isValid() ? widget_->CellScreenRect(row_, column_) : QRect();
}

QAccessible::Role GridCellAccessible::role() const {
    if (!isValid())
        return QAccessible::Cell;
    const CGridCtrl& grid = widget_->Grid();
    // Fixed rows are tested first, so a corner cell in both a fixed row and a fixed column is a
    // column header.
    if (row_ < grid.GetFixedRowCount())
        return QAccessible::ColumnHeader;
    if (column_ < grid.GetFixedColumnCount())
        return QAccessible::RowHeader;
    return QAccessible::Cell;
}

QAccessible::State GridCellAccessible::state() const {
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    const CGridCtrl& grid = widget_->Grid();
    const bool fixed = grid.IsCellFixed(row_, column_);
    // Fixed cells can neither take focus nor be selected, and count as read-only.
    s.focusable = !fixed;
    s.selectable = !fixed && grid.IsSelectionEnabled();
    s.selected = isSelected();
    s.focused = widget_->hasFocus() && grid.GetFocusCell() == CellCoord{row_, column_};
    s.readOnly = !grid.IsCellEditable(row_, column_) || fixed;
    // A scrolled-out cell is only offscreen; invisible is set only when the whole widget is
    // hidden.
    if (!widget_->isVisible() || !grid.IsCellVisible(row_, column_)) {
        s.invisible = !widget_->isVisible();
        s.offscreen = true;
    }
    s.disabled = !widget_->isEnabled();
    return s;
}

void* GridCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    // Unlike the table, a cell offers no other interface type.
    return nullptr;
}

bool GridCellAccessible::isSelected() const {
    return isValid() && (widget_->Grid().GetCellState(row_, column_) & GCS_SELECTED) != 0;
}

// The heading row names every column (its own cells included), the heading
// column every row, as they are drawn beside the cell.
QList<QAccessibleInterface*> GridCellAccessible::columnHeaderCells() const {
    // The header is always taken from row 0, even when there are several fixed rows.
    if (!isValid() || widget_->Grid().GetFixedRowCount() == 0)
        return {};
    QAccessibleInterface* header = CellOf(widget_, 0, column_);
    return header != nullptr ? QList<QAccessibleInterface*>{header}
                             : QList<QAccessibleInterface*>{};
}

QList<QAccessibleInterface*> GridCellAccessible::rowHeaderCells() const {
    if (!isValid() || widget_->Grid().GetFixedColumnCount() == 0)
        return {};
    QAccessibleInterface* header = CellOf(widget_, row_, 0);
    return header != nullptr ? QList<QAccessibleInterface*>{header}
                             : QList<QAccessibleInterface*>{};
}

// ---- events ---------------------------------------------------------------------

GridAccessibleEvents::GridAccessibleEvents(GridWidget* widget) : QObject(widget), widget_(widget) {
    // The filter is needed to see the grid's own FocusIn event, which no grid signal reports.
    widget->installEventFilter(this);
    connect(widget, &GridWidget::gridNotify, this, [this](const GridNotify& notify) {
        // While the grid is taking the keyboard its own focus event is still
        // to come; the cell is told after it.
        if (notify.hdr.code == GCN_FOCUSENTER && widget_->hasFocus() && !focusPending_)
            FocusCell(notify.item.row, notify.item.col);
    });
    connect(widget, &GridWidget::cellTextChanged, this, [this](int row, int column) {
        // An invalid cell yields no interface and so no event.
        if (QAccessibleInterface* cell = CellOf(widget_, row, column)) {
            QAccessibleEvent changed(cell, QAccessible::NameChanged);
            eventSink(&changed);
        }
    });
    // A block selected at once is one event, not one per cell.
    connect(widget, &GridWidget::cellSelectionChanged, this, [this] {
        // The first change in an event-loop turn schedules one SelectionChanged through a
        // zero-time timer; later changes in the same turn are dropped until it runs and clears the
        // flag.
        if (selectionPending_)
            return;
        selectionPending_ = true;
        QTimer::singleShot(0, this, &GridAccessibleEvents::SelectionChanged);
    });
}

bool GridAccessibleEvents::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_ && event->type() == QEvent::FocusIn) {
        // The cell is reported on the next event-loop turn, after the widget's own focus event; a
        // FocusCell call from the grid notification in between clears the flag, so the cell is not
        // reported twice.
        focusPending_ = true;
        QTimer::singleShot(0, this, [this] {
            const CellCoord focus = widget_->Grid().GetFocusCell();
            // Checked again because the grid may have lost the keyboard, or its focus cell become
            // invalid, before the timer fired.
            if (focusPending_ && widget_->hasFocus() && widget_->Grid().IsValid(focus))
                FocusCell(focus.row, focus.col);
            focusPending_ = false;
        });
    }
    // The event is never consumed; the grid still gets its FocusIn.
    return QObject::eventFilter(watched, event);
}

void GridAccessibleEvents::FocusCell(int row, int column) {
    focusPending_ = false;
    if (QAccessibleInterface* cell = CellOf(widget_, row, column)) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        eventSink(&focus);
    }
}

void GridAccessibleEvents::SelectionChanged() {
    // Cleared before sending, so a change that follows schedules a new event.
    selectionPending_ = false;
    if (QAccessibleInterface* table = QAccessible::queryAccessibleInterface(widget_)) {
        QAccessibleEvent changed(table, QAccessible::SelectionWithin);
        eventSink(&changed);
    }
}

void SetGridAccessibleEventSink(GridAccessibleEventSink sink) {
    eventSink = sink;
}

QAccessibleInterface* GridAccessibleFactory(const QString& /*className*/, QObject* object) {
    // The class name is ignored; null for anything that is not a GridWidget leaves the object to
    // other factories.
    if (auto* grid = qobject_cast<GridWidget*>(object))
        return new GridAccessible(grid);
    return nullptr;
}

} // namespace qx418
