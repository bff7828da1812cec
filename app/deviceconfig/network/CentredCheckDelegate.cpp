/*
 * Paints a cell in two passes, first the item without its check box and then the box alone in the
 * middle, and handles mouse clicks to match. Painting and clicking both get the box's place from
 * checkRect, so the spot that reacts is the spot that is drawn. The state itself stays in the
 * model and is changed only through setData.
 */
#include "CentredCheckDelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace centred_check_delegate {

QStyle* styleOf(const QStyleOptionViewItem& option)
{
  // An option may come without a widget; the application's style then stands in.
  return option.widget ? option.widget->style() : QApplication::style();
}

}  // namespace centred_check_delegate

QRect CCentredCheckDelegate::checkRect(const QStyleOptionViewItem& option)
{
  // The copy is marked as having a check box so that the style gives the indicator its size
  // whatever the caller's option says. editorEvent passes its option without calling
  // initStyleOption first.
  QStyleOptionViewItem withCheck(option);
  withCheck.features |= QStyleOptionViewItem::HasCheckIndicator;
  const QRect natural = centred_check_delegate::styleOf(option)->subElementRect(
      QStyle::SE_ItemViewItemCheckIndicator, &withCheck, option.widget);
  // Only the size is kept from the style's rectangle. A 13 by 13 box in a 100 by 30 cell at the
  // origin lands at x = 50 - 6 = 44 and y = 15 - 6 = 9.
  return QStyle::alignedRect(option.direction, Qt::AlignCenter, natural.size(), option.rect);
}

void CCentredCheckDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
  QStyleOptionViewItem cell(option);
  initStyleOption(&cell, index);
  // This is read before the flag is cleared below; afterwards the cell no longer tells whether it
  // had a box.
  const bool checkable = cell.features & QStyleOptionViewItem::HasCheckIndicator;
  const Qt::CheckState state = cell.checkState;
  QStyle* style = centred_check_delegate::styleOf(cell);
  // The cell's background and selection, then the box over its middle.
  cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
  if (!checkable)
    return;
  QStyleOptionViewItem box(cell);
  box.rect = checkRect(cell);
  // The first pass has already dealt with the cell's focus, so the box is drawn without it.
  box.state &= ~QStyle::State_HasFocus;
  box.state |= state == Qt::Checked          ? QStyle::State_On
               : state == Qt::PartiallyChecked ? QStyle::State_NoChange
                                               : QStyle::State_Off;
  style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, cell.widget);
}

bool CCentredCheckDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                        const QModelIndex& index)
{
  // The flags come from the model, so a disabled item, or one the user may not check, ignores
  // clicks even though its box is drawn.
  const Qt::ItemFlags flags = model->flags(index);
  const bool checkable = (flags & Qt::ItemIsUserCheckable) && (flags & Qt::ItemIsEnabled);
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick: {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Returning false reports the click as not handled here.
    if (!checkable || mouse->button() != Qt::LeftButton || !checkRect(option).contains(mouse->position().toPoint()))
      return false;
    if (event->type() != QEvent::MouseButtonRelease)
      return true;  // the release toggles; press and double click stop here
    // A partly checked item counts as not checked, so a click makes it checked. A double click
    // brings two releases and so toggles twice.
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
  }
  default:
    // Space and Select toggle as Qt's own delegate does.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  }
}
