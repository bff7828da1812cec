/*
 * Presents a table view to accessibility clients as one numbered list of children: a grid of
 * headers and cells, then the other widgets the view holds. A grid position is worked out from row
 * and column, and child() makes the interface behind it on first request, registers it with
 * QAccessible and remembers its id in m_children. Lookups by point, focus, selection or cell turn
 * into such a position and go through child() too, so they share the same interfaces. A model
 * change that may move cells drops them all, and so does the destructor.
 */
#include "AccessibleTable.h"

#include "AccessibleHeaderCell.h"
#include "AccessibleTableCell.h"

#include <QFocusFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QRubberBand>
#include <QScrollBar>
#include <QTableView>

namespace {

// The view's own parts, which the table's interface stands for itself.
bool isPartOfView(const QTableView* view, const QWidget* widget)
{
  if (widget == view->viewport() || widget == view->horizontalHeader() || widget == view->verticalHeader() ||
      widget == view->cornerWidget())
    return true;
  if (qobject_cast<const QScrollBar*>(widget) || qobject_cast<const QRubberBand*>(widget) ||
      qobject_cast<const QFocusFrame*>(widget))
    return true;
  // The scroll bars' holders and the corner button are private classes.
  return widget->objectName().startsWith(QLatin1String("qt_")) ||
         qstrcmp(widget->metaObject()->className(), "QTableCornerButton") == 0;
}

}  // namespace

CAccessibleTable::CAccessibleTable(QWidget* view) : QAccessibleWidget(view, QAccessible::Table) {}

CAccessibleTable::~CAccessibleTable()
{
  // Registered interfaces belong to Qt's global cache, not to this object, so they would outlive
  // the table unless they are deleted here.
  forgetChildren();
}

QTableView* CAccessibleTable::view() const
{
  // Null once the view is gone or is being torn down, so callers test the result before they use
  // it.
  return qobject_cast<QTableView*>(object());
}

int CAccessibleTable::rowCount() const
{
  const QTableView* table = view();
  return table && table->model() ? table->model()->rowCount(table->rootIndex()) : 0;
}

int CAccessibleTable::columnCount() const
{
  const QTableView* table = view();
  return table && table->model() ? table->model()->columnCount(table->rootIndex()) : 0;
}

// The corner, the header row and the rows, each led by its row header.
int CAccessibleTable::gridSize() const
{
  // With 3 rows and 2 columns this is 4 * 3 = 12; with neither rows nor columns it is 1, the
  // corner alone.
  return (rowCount() + 1) * (columnCount() + 1);
}

int CAccessibleTable::logicalIndex(int row, int column) const
{
  // With 2 columns each grid row takes 3 positions: the cell at row 1, column 0 is 2 * 3 + 0 + 1 =
  // 7, the header of column 1 is 2, and the corner (-1, -1) is 0.
  return (row + 1) * (columnCount() + 1) + column + 1;
}

QModelIndex CAccessibleTable::cellOfWidget(const QTableView* view, const QWidget* widget)
{
  // Only a direct child of the viewport has a geometry in the coordinates that indexAt() takes.
  if (!view || !widget || widget->parentWidget() != view->viewport())
    return {};
  // The centre only picks a candidate. A widget that merely floats over a cell also hits one, so
  // the view must confirm that this cell holds it.
  const QModelIndex at = view->indexAt(widget->geometry().center());
  return at.isValid() && view->indexWidget(at) == widget ? at : QModelIndex();
}

QList<QWidget*> CAccessibleTable::otherWidgets() const
{
  // The list is built anew on each call, so the positions after the grid shift when such a widget
  // is shown, hidden, added or removed.
  QList<QWidget*> widgets;
  const QTableView* table = view();
  if (!table)
    return widgets;
  auto take = [&](const QObjectList& children, bool inViewport) {
    for (QObject* child : children) {
      // isHidden() is true only for a widget hidden itself, so the list stays the same while the
      // whole view is off the screen. Windows parented to the view are not part of its surface and
      // are passed over.
      auto* widget = qobject_cast<QWidget*>(child);
      if (!widget || widget->isWindow() || widget->isHidden() || isPartOfView(table, widget))
        continue;
      // A cell's widget is listed as the child of its cell; taking it here too would give it two
      // places in the tree.
      if (inViewport && cellOfWidget(table, widget).isValid())
        continue;
      widgets.append(widget);
    }
  };
  take(table->children(), false);
  take(table->viewport()->children(), true);
  return widgets;
}

int CAccessibleTable::childCount() const
{
  if (!view())
    return 0;
  return gridSize() + int(otherWidgets().size());
}

QAccessibleInterface* CAccessibleTable::makeChild(int row, int column) const
{
  // The caller has made sure of a view with a model. The row is tested first, so the corner (-1,
  // -1) becomes a horizontal header cell with section -1. The result is not registered yet.
  QTableView* table = view();
  if (row < 0)
    return new CAccessibleHeaderCell(table, Qt::Horizontal, column);
  if (column < 0)
    return new CAccessibleHeaderCell(table, Qt::Vertical, row);
  const QModelIndex index = table->model()->index(row, column, table->rootIndex());
  return index.isValid() ? new CAccessibleTableCell(table, index) : nullptr;
}

bool CAccessibleTable::stillStandsFor(QAccessibleInterface* face, int row, int column) const
{
  if (!face || !face->isValid())
    return false;
  // A cell's persistent index follows its item when rows are inserted or moved, so a valid cell
  // may by now belong to another position than the one it was stored under.
  if (auto* cell = dynamic_cast<CAccessibleTableCell*>(face))
    return cell->index().row() == row && cell->index().column() == column;
  auto* header = dynamic_cast<CAccessibleHeaderCell*>(face);
  return header && header->section() == (header->orientation() == Qt::Horizontal ? column : row);
}

QAccessibleInterface* CAccessibleTable::child(int index) const
{
  if (index < 0 || !view() || !view()->model())
    return nullptr;
  const int grid = gridSize();
  // Past the grid come the other widgets: with a grid of 12, index 13 is the second of them. They
  // are not kept in m_children, as Qt keeps the interfaces of widgets itself.
  if (index >= grid) {
    const QList<QWidget*> others = otherWidgets();
    return index - grid < others.size() ? QAccessible::queryAccessibleInterface(others[index - grid]) : nullptr;
  }
  const int columns = columnCount() + 1;
  // The reverse of logicalIndex(): with 2 columns, index 7 gives row 7 / 3 - 1 = 1 and column 7 %
  // 3 - 1 = 0, while index 2 gives row -1 and column 1, a column header.
  const int row = index / columns - 1;
  const int column = index % columns - 1;
  const auto known = m_children.constFind(index);
  if (known != m_children.constEnd()) {
    // The lookup by id gives null when the interface has been deleted elsewhere, which a stored
    // pointer could not tell.
    QAccessibleInterface* face = QAccessible::accessibleInterface(known.value());
    if (stillStandsFor(face, row, column))
      return face;
    // Rows came or went while no one listened for the model's changes.
    if (face)
      QAccessible::deleteAccessibleInterface(known.value());
    // Removed before the new one is made, so that no dead id stays behind if makeChild() returns
    // null.
    m_children.remove(index);
  }
  QAccessibleInterface* face = makeChild(row, column);
  if (!face)
    return nullptr;
  // Registering hands the interface over to Qt's cache, which from then on owns it.
  m_children.insert(index, QAccessible::registerAccessibleInterface(face));
  return face;
}

int CAccessibleTable::indexOfChild(const QAccessibleInterface* child) const
{
  if (!child || !view())
    return -1;
  // The position comes from where the cell's item is now, not from m_children, so it is right even
  // after the item has moved.
  if (auto* cell = dynamic_cast<const CAccessibleTableCell*>(child))
    return cell->view() == view() && cell->index().isValid()
               ? logicalIndex(cell->index().row(), cell->index().column())
               : -1;
  if (auto* header = dynamic_cast<const CAccessibleHeaderCell*>(child)) {
    if (header->section() < 0)
      return 0;
    return header->orientation() == Qt::Horizontal ? logicalIndex(-1, header->section())
                                                   : logicalIndex(header->section(), -1);
  }
  // An interface without a widget behind it casts to null, which the list does not hold, and so
  // ends as -1.
  const int other = int(otherWidgets().indexOf(qobject_cast<QWidget*>(child->object())));
  return other < 0 ? -1 : gridSize() + other;
}

QAccessibleInterface* CAccessibleTable::childAt(int x, int y) const
{
  QTableView* table = view();
  if (!table)
    return nullptr;
  const QPoint global(x, y);
  // These widgets may lie over headers and cells, so they are tried before the grid.
  const QList<QWidget*> others = otherWidgets();
  // The last one is painted on top.
  for (auto widget = others.crbegin(); widget != others.crend(); ++widget)
    if ((*widget)->rect().contains((*widget)->mapFromGlobal(global)))
      return QAccessible::queryAccessibleInterface(*widget);
  QHeaderView* header = table->horizontalHeader();
  if (header->isVisible() && header->rect().contains(header->mapFromGlobal(global))) {
    // The logical index is the model's column, so a header dragged elsewhere still finds its own
    // child. It is -1 beyond the last section, which would otherwise turn into position 0, the
    // corner.
    const int section = header->logicalIndexAt(header->mapFromGlobal(global));
    return section < 0 ? nullptr : child(logicalIndex(-1, section));
  }
  const QPoint inViewport = table->viewport()->mapFromGlobal(global);
  if (!table->viewport()->rect().contains(inViewport))
    return nullptr;
  // Empty space below or beside the cells gives an invalid index, whose row and column of -1 would
  // also lead to the corner.
  const QModelIndex index = table->indexAt(inViewport);
  return index.isValid() ? child(logicalIndex(index.row(), index.column())) : nullptr;
}

QAccessibleInterface* CAccessibleTable::focusChild() const
{
  QTableView* table = view();
  // The cells are no widgets and can't hold the focus themselves; while the view has it, the
  // current cell stands for it. Focus on a widget inside the view is left to the base class.
  if (table && table->hasFocus() && table->currentIndex().isValid())
    return cellAt(table->currentIndex().row(), table->currentIndex().column());
  return QAccessibleWidget::focusChild();
}

void* CAccessibleTable::interface_cast(QAccessible::InterfaceType type)
{
  // The caller gets a void pointer and casts it back to the table interface, so it must point at
  // exactly that base of this object.
  if (type == QAccessible::TableInterface)
    return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* CAccessibleTable::cellAt(int row, int column) const
{
  // The range has to be checked before the position is computed: with 2 columns, row 0 and column
  // 2 would give 6, the header of row 1.
  if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
    return nullptr;
  return child(logicalIndex(row, column));
}

int CAccessibleTable::selectedCellCount() const
{
  const QTableView* table = view();
  return table && table->selectionModel() ? int(table->selectionModel()->selectedIndexes().size()) : 0;
}

QList<QAccessibleInterface*> CAccessibleTable::selectedCells() const
{
  QList<QAccessibleInterface*> cells;
  const QTableView* table = view();
  if (!table || !table->selectionModel())
    return cells;
  for (const QModelIndex& index : table->selectionModel()->selectedIndexes())
    if (QAccessibleInterface* cell = cellAt(index.row(), index.column()))
      cells.append(cell);
  return cells;
}

QString CAccessibleTable::columnDescription(int column) const
{
  const QTableView* table = view();
  return table && table->model() ? table->model()->headerData(column, Qt::Horizontal).toString() : QString();
}

QString CAccessibleTable::rowDescription(int row) const
{
  const QTableView* table = view();
  return table && table->model() ? table->model()->headerData(row, Qt::Vertical).toString() : QString();
}

int CAccessibleTable::selectedColumnCount() const
{
  return int(selectedColumns().size());
}

int CAccessibleTable::selectedRowCount() const
{
  return int(selectedRows().size());
}

QList<int> CAccessibleTable::selectedColumns() const
{
  // Only columns selected in all their rows count; a few selected cells don't make one.
  // selectedRows() works the same way across the columns.
  QList<int> columns;
  const QTableView* table = view();
  if (table && table->selectionModel())
    for (const QModelIndex& index : table->selectionModel()->selectedColumns())
      columns.append(index.column());
  return columns;
}

QList<int> CAccessibleTable::selectedRows() const
{
  QList<int> rows;
  const QTableView* table = view();
  if (table && table->selectionModel())
    for (const QModelIndex& index : table->selectionModel()->selectedRows())
      rows.append(index.row());
  return rows;
}

bool CAccessibleTable::isColumnSelected(int column) const
{
  const QTableView* table = view();
  return table && table->selectionModel() && table->selectionModel()->isColumnSelected(column, table->rootIndex());
}

bool CAccessibleTable::isRowSelected(int row) const
{
  const QTableView* table = view();
  return table && table->selectionModel() && table->selectionModel()->isRowSelected(row, table->rootIndex());
}

namespace {

// Selects or deselects a whole row or column as the view's own selection
// rules allow.
bool changeSelection(QTableView* table, int row, int column, QItemSelectionModel::SelectionFlags flags)
{
  if (!table || !table->model() || !table->selectionModel() ||
      table->selectionMode() == QAbstractItemView::NoSelection)
    return false;
  // The index is just an anchor, which the Rows or Columns flag widens to the whole line. An empty
  // table has no anchor, so even an existing column can't be selected while there are no rows.
  const QModelIndex index = table->model()->index(row, column, table->rootIndex());
  if (!index.isValid())
    return false;
  // The selection model adds to what is selected and knows nothing of the view's mode, so the old
  // selection has to go first.
  if ((flags & QItemSelectionModel::Select) && table->selectionMode() == QAbstractItemView::SingleSelection)
    table->clearSelection();
  table->selectionModel()->select(index, flags);
  return true;
}

}  // namespace

bool CAccessibleTable::selectRow(int row)
{
  return changeSelection(view(), row, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

bool CAccessibleTable::selectColumn(int column)
{
  return changeSelection(view(), 0, column, QItemSelectionModel::Select | QItemSelectionModel::Columns);
}

bool CAccessibleTable::unselectRow(int row)
{
  return changeSelection(view(), row, 0, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

bool CAccessibleTable::unselectColumn(int column)
{
  return changeSelection(view(), 0, column, QItemSelectionModel::Deselect | QItemSelectionModel::Columns);
}

// Other kinds of change may shift positions, which are the keys of m_children. Changed data moves
// nothing, and the cells read it from the model when asked.
void CAccessibleTable::modelChange(QAccessibleTableModelChangeEvent* event)
{
  // Cells that moved are made again when they are next asked for.
  if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
    forgetChildren();
}

void CAccessibleTable::forgetChildren()
{
  // An id may have outlived its interface, so it is looked up before the deletion.
  for (QAccessible::Id id : qAsConst(m_children))
    if (QAccessible::accessibleInterface(id))
      QAccessible::deleteAccessibleInterface(id);
  m_children.clear();
}
