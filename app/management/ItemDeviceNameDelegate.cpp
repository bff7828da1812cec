/*
 * Edits a name through a plain line edit, loading and storing the display role, and leaves the
 * drawing of the cell to the base class.
 */
#include "ItemDeviceNameDelegate.h"

#include <QLineEdit>

CItemDeviceNameDelegate::CItemDeviceNameDelegate(QObject* parent) : QItemDelegate(parent) {}

void CItemDeviceNameDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
  // The option is const, so the elide mode is set on a copy for this one paint.
  QStyleOptionViewItem middle(option);
  middle.textElideMode = Qt::ElideMiddle;
  QItemDelegate::paint(painter, middle, index);
}

QWidget* CItemDeviceNameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                               const QModelIndex& index) const
{
  auto* editor = new QLineEdit(parent);
  // Row 3 gives "3". The text is set once on opening, so it does not follow the device if rows
  // above are inserted or removed.
  editor->setPlaceholderText(QStringLiteral("%1").arg(index.row()));
  return editor;
}

void CItemDeviceNameDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
  if (auto* line = qobject_cast<QLineEdit*>(editor))
    line->setText(index.data(Qt::DisplayRole).toString());
}

void CItemDeviceNameDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
  if (auto* line = qobject_cast<QLineEdit*>(editor))
    model->setData(index, line->text(), Qt::DisplayRole);
}

void CItemDeviceNameDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                   const QModelIndex&) const
{
  editor->setGeometry(option.rect);
}
