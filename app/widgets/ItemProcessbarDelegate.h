#pragma once

#include <QAbstractItemDelegate>

// Draws a table cell as a progress bar with its text and percentage. The progress
// is the item's Qt::UserRole value in thousandths; -1000 marks a failure (red bar).
class CItemProcessbarDelegate : public QAbstractItemDelegate {
  Q_OBJECT

public:
  explicit CItemProcessbarDelegate(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  static constexpr int kFailed = -1000;
  // The part of the bar drawn for a progress, 0 to 1.
  static double barFraction(int progress);
  // The cell's text with "(n%)" appended once there is more than 1 % to show.
  static QString cellText(const QString& text, int progress);
};
