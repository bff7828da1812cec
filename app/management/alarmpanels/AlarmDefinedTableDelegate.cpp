/*
 * Edits the alarm definition table, with plain text in column 0 and a two-entry combo box
 * elsewhere. The choice is kept twice in a cell, as an index for the editor and as a text for
 * display.
 */
#include "AlarmDefinedTableDelegate.h"

#include <QComboBox>

CAlarmDefinedTableDelegate::CAlarmDefinedTableDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* CAlarmDefinedTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const
{
  if (index.column() == 0)
    return QStyledItemDelegate::createEditor(parent, option, index);
  auto* combo = new QComboBox(parent);
  combo->addItems({QStringLiteral("Alarm.NoDefined"), QStringLiteral("Alarm.Defined")});
  return combo;
}

void CAlarmDefinedTableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
  auto* combo = qobject_cast<QComboBox*>(editor);
  // Column 0 has the standard editor, so its data takes the standard way as well.
  if (!combo || index.column() == 0) {
    QStyledItemDelegate::setEditorData(editor, index);
    return;
  }
  // A cell without a stored index gives 0, so the combo starts at "Alarm.NoDefined".
  combo->setCurrentIndex(index.data(kIndexRole).toInt());
}

void CAlarmDefinedTableDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                              const QModelIndex& index) const
{
  auto* combo = qobject_cast<QComboBox*>(editor);
  if (!combo || index.column() == 0) {
    QStyledItemDelegate::setModelData(editor, model, index);
    return;
  }
  const int chosen = combo->currentIndex();
  // setEditorData reads this index back, not the text, so both must be written together.
  model->setData(index, chosen, kIndexRole);
  model->setData(index, chosen == 0 ? QStringLiteral("Alarm.NoDefined") : QStringLiteral("Alarm.DayTime"),
                 Qt::EditRole);
}

QSize CAlarmDefinedTableDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  // Fixes the row height and leaves the width to the base class.
  size.setHeight(18);
  return size;
}
