/*
 * Answers for one data cell by asking the view, the model and the selection model at each call; it
 * stores only a guarded view pointer and a persistent index. The index follows its item as rows
 * and columns move, and isValid() turns false once the item or the view is gone, after which text,
 * rectangle and state come back empty. Headers are found through the parent table's list of
 * children, so those lookups depend on its order. Actions write to the model or move the view's
 * current cell.
 */
#include "AccessibleTableCell.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QWindow>

CAccessibleTableCell::CAccessibleTableCell(QTableView* view, const QModelIndex& index) : m_view(view), m_index(index)
{
}

bool CAccessibleTableCell::isValid() const
{
  return m_view && m_index.isValid();
}

QWindow* CAccessibleTableCell::window() const
{
  // The handle belongs to the top-level window and is null until that window has been created
  // natively.
  return m_view ? m_view->window()->windowHandle() : nullptr;
}

// The child methods all go by this result, so count, index and lookup agree on whether the cell
// has a child.
QWidget* CAccessibleTableCell::cellWidget() const
{
  if (!isValid())
    return nullptr;
  QWidget* widget = m_view->indexWidget(m_index);
  return widget && !widget->isHidden() ? widget : nullptr;
}

QAccessibleInterface* CAccessibleTableCell::childAt(int x, int y) const
{
  QWidget* widget = cellWidget();
  if (widget && widget->rect().contains(widget->mapFromGlobal(QPoint(x, y))))
    return QAccessible::queryAccessibleInterface(widget);
  return nullptr;
}

QAccessibleInterface* CAccessibleTableCell::parent() const
{
  return QAccessible::queryAccessibleInterface(m_view.data());
}

QAccessibleInterface* CAccessibleTableCell::child(int index) const
{
  QWidget* widget = cellWidget();
  return index == 0 && widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

int CAccessibleTableCell::childCount() const
{
  return cellWidget() ? 1 : 0;
}

int CAccessibleTableCell::indexOfChild(const QAccessibleInterface* child) const
{
  QWidget* widget = cellWidget();
  return widget && child && child->object() == widget ? 0 : -1;
}

QString CAccessibleTableCell::text(QAccessible::Text type) const
{
  if (!isValid())
    return QString();
  switch (type) {
    case QAccessible::Name: {
      const QString accessible = m_index.data(Qt::AccessibleTextRole).toString();
      // The display text stands in only when the model offers no accessible text; the description
      // falls back to the tooltip in the same way.
      return accessible.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : accessible;
    }
    case QAccessible::Description: {
      const QString accessible = m_index.data(Qt::AccessibleDescriptionRole).toString();
      return accessible.isEmpty() ? m_index.data(Qt::ToolTipRole).toString() : accessible;
    }
    default:
      return QString();
  }
}

QRect CAccessibleTableCell::rect() const
{
  if (!isValid() || !m_view->isVisible())
    return QRect();
  // The rectangle is in viewport coordinates and is empty for a hidden row or column. Only its
  // corner needs mapping to the screen, as the size stays the same.
  const QRect area = m_view->visualRect(m_index);
  if (!area.isValid())
    return QRect();
  return QRect(m_view->viewport()->mapToGlobal(area.topLeft()), area.size());
}

bool CAccessibleTableCell::isCheckable() const
{
  return isValid() && (m_index.flags() & Qt::ItemIsUserCheckable);
}

QAccessible::State CAccessibleTableCell::state() const
{
  QAccessible::State state;
  if (!isValid())
    return state;
  const QRect area = m_view->visualRect(m_index);
  // A cell scrolled out of the viewport counts as invisible too, even though it still has a
  // rectangle.
  state.invisible = !m_view->isVisible() || !m_view->viewport()->rect().intersects(area);
  const Qt::ItemFlags flags = m_index.flags();
  state.disabled = !(flags & Qt::ItemIsEnabled) || !m_view->isEnabled();
  if (flags & Qt::ItemIsSelectable) {
    state.selectable = true;
    state.focusable = true;
    state.multiSelectable = m_view->selectionMode() == QAbstractItemView::MultiSelection;
    state.extSelectable = m_view->selectionMode() == QAbstractItemView::ExtendedSelection;
  }
  state.selected = isSelected();
  // Just the current cell of a focused view is focused, which matches what the table's
  // focusChild() returns.
  state.focused = m_view->hasFocus() && m_view->currentIndex() == QModelIndex(m_index);
  state.editable = (flags & Qt::ItemIsEditable) && m_view->editTriggers() != QAbstractItemView::NoEditTriggers;
  if (isCheckable()) {
    state.checkable = true;
    // A model without a value for this role gives 0, which is Qt::Unchecked.
    const auto check = Qt::CheckState(m_index.data(Qt::CheckStateRole).toInt());
    state.checked = check == Qt::Checked;
    state.checkStateMixed = check == Qt::PartiallyChecked;
  }
  return state;
}

void* CAccessibleTableCell::interface_cast(QAccessible::InterfaceType type)
{
  // Each interface is a separate base at its own address, so the cast must be made before the
  // pointer loses its type.
  if (type == QAccessible::TableCellInterface)
    return static_cast<QAccessibleTableCellInterface*>(this);
  if (type == QAccessible::ActionInterface)
    return static_cast<QAccessibleActionInterface*>(this);
  return nullptr;
}

bool CAccessibleTableCell::isSelected() const
{
  return isValid() && m_view->selectionModel() && m_view->selectionModel()->isSelected(m_index);
}

QList<QAccessibleInterface*> CAccessibleTableCell::columnHeaderCells() const
{
  // The cell in column 2 finds its header at position 3, after the corner and the headers of
  // columns 0 and 1.
  QAccessibleInterface* table = parent();
  QAccessibleTableInterface* grid = table ? table->tableInterface() : nullptr;
  if (!grid || !isValid())
    return {};
  // The header row comes first: the corner, then one cell per column.
  QAccessibleInterface* header = table->child(m_index.column() + 1);
  return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

QList<QAccessibleInterface*> CAccessibleTableCell::rowHeaderCells() const
{
  // With 2 columns a row takes 3 positions, so the header of row 1 is at (1 + 1) * 3 = 6.
  QAccessibleInterface* table = parent();
  QAccessibleTableInterface* grid = table ? table->tableInterface() : nullptr;
  if (!grid || !isValid())
    return {};
  // Each row starts with its header.
  QAccessibleInterface* header = table->child((m_index.row() + 1) * (grid->columnCount() + 1));
  return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

QStringList CAccessibleTableCell::actionNames() const
{
  QStringList names;
  if (isCheckable())
    names << toggleAction();
  names << setFocusAction();
  return names;
}

void CAccessibleTableCell::doAction(const QString& name)
{
  if (!isValid())
    return;
  if (name == toggleAction() && isCheckable()) {
    // A partially checked cell counts as not checked, so toggling it makes it checked.
    const bool checked = Qt::CheckState(m_index.data(Qt::CheckStateRole).toInt()) == Qt::Checked;
    m_view->model()->setData(m_index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
  } else if (name == setFocusAction()) {
    // The current cell is set before the focus moves, so the view already has the right cell when
    // the focus arrives.
    m_view->setCurrentIndex(m_index);
    m_view->setFocus(Qt::OtherFocusReason);
  }
}
