/*
 * Gives the number columns of the alarm link table a spin box each and keeps their values as cell
 * text. The preset column is translated both ways, since its 0 is written as a word.
 */
#include "AlarmLinkDelegate.h"

#include <QSpinBox>

namespace {

const char kNone[] = "None";

}  // namespace

CAlarmLinkDelegate::CAlarmLinkDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QString CAlarmLinkDelegate::presetText(int preset)
{
  return preset <= 0 ? QString::fromLatin1(kNone) : QString::number(preset);
}

int CAlarmLinkDelegate::presetOf(const QString& text)
{
  // A text that is no number gives 0 as well, which means no preset.
  return text == QLatin1String(kNone) ? 0 : text.toInt();
}

QWidget* CAlarmLinkDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
  auto* spin = new QSpinBox(parent);
  switch (index.column()) {
  case WindowColumn: spin->setRange(1, 9); break;
  case PresetColumn:
    spin->setRange(0, 255);
    // A spin box shows this text in place of its minimum, here 0.
    spin->setSpecialValueText(QString::fromLatin1(kNone));
    break;
  case StayColumn: spin->setRange(10, 999); break;
  // Returning null leaves the remaining columns without an editor, so the unused box is deleted
  // first.
  default: delete spin; return nullptr;
  }
  return spin;
}

void CAlarmLinkDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
  auto* spin = qobject_cast<QSpinBox*>(editor);
  if (!spin)
    return;
  const QString text = index.data(Qt::EditRole).toString();
  spin->setValue(index.column() == PresetColumn ? presetOf(text) : text.toInt());
}

void CAlarmLinkDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
  auto* spin = qobject_cast<QSpinBox*>(editor);
  if (!spin)
    return;
  // Takes in digits still being typed, so value() does not return the previous number.
  spin->interpretText();
  const int value = spin->value();
  model->setData(index, index.column() == PresetColumn ? presetText(value) : QString::number(value), Qt::EditRole);
}
