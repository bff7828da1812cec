/*
 * Paints one cell as a horizontal bar under centred text. The paint step reads the progress from
 * the item's user role and the text from its edit role, then leaves the bar's length and the
 * percentage to two static helpers that need no painter. The text is drawn twice with
 * complementary clips, so its colour changes exactly where the bar ends.
 */
#include "ItemProcessbarDelegate.h"

#include <QPainter>

#include <algorithm>

CItemProcessbarDelegate::CItemProcessbarDelegate(QObject* parent) : QAbstractItemDelegate(parent) {}

// A progress below zero other than a failure would otherwise draw a bar of negative length.
double CItemProcessbarDelegate::barFraction(int progress)
{
  if (progress == kFailed)
    return 1.0;
  return std::clamp(progress / 1000.0, 0.0, 1.0);
}

QString CItemProcessbarDelegate::cellText(const QString& text, int progress)
{
  // Exactly 10 thousandths still adds nothing; 11 is the first value that does, and shows "(1%)"
  // because the division by ten truncates.
  if (progress == kFailed || progress / 1000.0 <= 0.01)
    return text;
  return text + QStringLiteral("(%1%)").arg(std::min(progress, 1000) / 10);
}

void CItemProcessbarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
  if (option.state & QStyle::State_Selected) {
    const QPalette::ColorGroup group =
        option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
  }
  const int progress = index.data(Qt::UserRole).toInt();
  const double fraction = barFraction(progress);
  const QRect cell = option.rect;

  painter->save();
  painter->setPen(Qt::NoPen);
  painter->setBrush(progress == kFailed ? Qt::red : Qt::green);
  // Two pixels stay free on the left and three on the right: a cell 105 wide at progress 500 gets
  // int(0.5 * 100) = 50.
  const int length = int(fraction * (cell.width() - 5));
  if (length > 0) {
    const QRect bar(QPoint(cell.left() + 2, cell.top() + 2),
                    QPoint(cell.left() + 1 + length, cell.bottom() - 3));
    painter->drawRect(bar);
  }
  // Black on the bar; beside it the view's own text colour, so that the text stays
  // readable on a dark skin.
  const QString shown = cellText(index.data(Qt::EditRole).toString(), progress);
  // In a cell narrower than five pixels the length can be negative, hence the lower bound.
  const QRegion barArea(QRect(cell.left(), cell.top(), 2 + std::max(length, 0), cell.height()));
  painter->setFont(option.font);
  painter->setClipRegion(barArea);
  painter->setPen(Qt::black);
  painter->drawText(cell, Qt::AlignCenter, shown);
  painter->setClipRegion(QRegion(cell).subtracted(barArea));
  painter->setPen(option.palette.color(QPalette::Text));
  painter->drawText(cell, Qt::AlignCenter, shown);
  painter->restore();
}

QSize CItemProcessbarDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
  return option.rect.size();
}
