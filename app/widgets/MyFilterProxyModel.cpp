/*
 * Applies the standard text test unless the hide-all flag rejects the row first; a changed flag
 * runs the filter again through invalidateFilter.
 */
#include "MyFilterProxyModel.h"

CMyFilterProxyModel::CMyFilterProxyModel(QObject* parent) : QSortFilterProxyModel(parent) {}

void CMyFilterProxyModel::setHideAll(bool hide)
{
  if (m_hideAll == hide)
    return;
  m_hideAll = hide;
  invalidateFilter();
}

bool CMyFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
  if (m_hideAll)
    return false;
  return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}
