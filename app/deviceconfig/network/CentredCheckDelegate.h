// Draws an item's check box in the middle of its cell, and takes clicks
// there, for a column that holds nothing but the check box (Qt's own
// delegate puts it at the cell's left edge whatever the alignment says).
#pragma once

#include <QStyledItemDelegate>

class CCentredCheckDelegate : public QStyledItemDelegate {
  Q_OBJECT

public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Where the check box of a cell lies.
  static QRect checkRect(const QStyleOptionViewItem& option);

protected:
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};
