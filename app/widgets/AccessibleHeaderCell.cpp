/*
 * Describes one section of a table view's header, reading text, place and visibility from the view
 * and its model at each call. A negative section stands for no row or column: it is a pane with no
 * text, an empty rectangle and the invisible state.
 */
#include "AccessibleHeaderCell.h"

#include <QHeaderView>
#include <QTableView>
#include <QWindow>

CAccessibleHeaderCell::CAccessibleHeaderCell(QTableView* view, Qt::Orientation orientation, int section)
    : m_view(view), m_orientation(orientation), m_section(section)
{
}

QHeaderView* CAccessibleHeaderCell::header() const
{
  if (!m_view)
    return nullptr;
  return m_orientation == Qt::Horizontal ? m_view->horizontalHeader() : m_view->verticalHeader();
}

bool CAccessibleHeaderCell::isValid() const
{
  QHeaderView* sections = header();
  // Only the upper bound is tested, so a negative section passes; callers that need a real section
  // test for that themselves.
  return sections && m_section < sections->count();
}

QWindow* CAccessibleHeaderCell::window() const
{
  return m_view ? m_view->window()->windowHandle() : nullptr;
}

QAccessibleInterface* CAccessibleHeaderCell::parent() const
{
  return QAccessible::queryAccessibleInterface(m_view.data());
}

QString CAccessibleHeaderCell::text(QAccessible::Text type) const
{
  // isValid comes first because it also establishes that the view is there before its model is
  // asked for.
  if (!isValid() || m_section < 0 || !m_view->model())
    return QString();
  if (type == QAccessible::Name)
    return m_view->model()->headerData(m_section, m_orientation, Qt::DisplayRole).toString();
  if (type == QAccessible::Description)
    return m_view->model()->headerData(m_section, m_orientation, Qt::ToolTipRole).toString();
  return QString();
}

QRect CAccessibleHeaderCell::rect() const
{
  QHeaderView* sections = header();
  if (!isValid() || m_section < 0 || !sections->isVisible())
    return QRect();
  // The viewport position already takes scrolling into account: a column starting at 200 in a
  // header scrolled by 50 gives 150.
  const int start = sections->sectionViewportPosition(m_section);
  const int size = sections->sectionSize(m_section);
  const QRect area = m_orientation == Qt::Horizontal ? QRect(start, 0, size, sections->height())
                                                     : QRect(0, start, sections->width(), size);
  return QRect(sections->viewport()->mapToGlobal(area.topLeft()), area.size());
}

QAccessible::Role CAccessibleHeaderCell::role() const
{
  if (m_section < 0)
    return QAccessible::Pane;
  return m_orientation == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
}

QAccessible::State CAccessibleHeaderCell::state() const
{
  QAccessible::State state;
  QHeaderView* sections = header();
  // The order matters: sections may be null, and is used only once isValid has ruled that out.
  state.invisible = !isValid() || m_section < 0 || !sections->isVisible() || sections->isSectionHidden(m_section);
  return state;
}
