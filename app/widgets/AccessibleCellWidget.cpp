/*
 * Climbs from the widget through the viewport to the table view, looks up the cell that holds the
 * widget, and returns the interface the table gives for that cell. If no such cell or interface is
 * found, the parent is Qt's usual one.
 */
#include "AccessibleCellWidget.h"

#include "AccessibleTable.h"

#include <QTableView>

CAccessibleCellWidget::CAccessibleCellWidget(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Grouping) {}

QAccessibleInterface* CAccessibleCellWidget::parent() const
{
  QWidget* viewport = widget()->parentWidget();
  auto* view = viewport ? qobject_cast<QTableView*>(viewport->parentWidget()) : nullptr;
  const QModelIndex cell = CAccessibleTable::cellOfWidget(view, widget());
  if (cell.isValid())
    if (QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view))
      if (QAccessibleTableInterface* grid = table->tableInterface())
        if (QAccessibleInterface* face = grid->cellAt(cell.row(), cell.column()))
          return face;
  return QAccessibleWidget::parent();
}
