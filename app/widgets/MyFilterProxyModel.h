#pragma once

#include <QSortFilterProxyModel>

// The filter behind a filter tree view: the standard text test on column 0,
// or no row at all while the hide-all flag is set.
class CMyFilterProxyModel : public QSortFilterProxyModel {
  Q_OBJECT

public:
  explicit CMyFilterProxyModel(QObject* parent = nullptr);

  bool hideAll() const { return m_hideAll; }
  void setHideAll(bool hide);

protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
  bool m_hideAll = false;
};
