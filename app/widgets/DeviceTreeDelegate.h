#pragma once

#include <QStyledItemDelegate>

class QTreeView;

// The device tree's item delegate: a 10-point font and rows of 20 pixels.
class CDeviceTreeDelegate : public QStyledItemDelegate {
  Q_OBJECT

public:
  explicit CDeviceTreeDelegate(QTreeView* view);

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  static constexpr int kPointSize = 10;
  static constexpr int kRowHeight = 20;

private:
  QTreeView* m_view;
};
