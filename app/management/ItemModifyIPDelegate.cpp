/*
 * Opens the address form in the cell and fills it from the row's roles. Its result comes back
 * through the ipSaved signal, not through the view's commit.
 */
#include "ItemModifyIPDelegate.h"

#include "management/ModifyIPWidget.h"
#include "widgets/ModelRoles.h"

CItemModifyIPDelegate::CItemModifyIPDelegate(QObject* parent) : QItemDelegate(parent) {}

QWidget* CItemModifyIPDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
  auto* editor = new CModifyIPWidget(parent);
  connect(editor, &CModifyIPWidget::ipSaved, this, &CItemModifyIPDelegate::ipSaved);
  return editor;
}

void CItemModifyIPDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
  auto* change = qobject_cast<CModifyIPWidget*>(editor);
  if (!change)
    return;
  // Serial number and MAC joined, such as "A1_00:11". The form searches the model's Identity role
  // for this same string to find the row again, so both must keep one format.
  const QString key = QStringLiteral("%1_%2").arg(index.data(ItemRole::SerialNumber).toString(),
                                                  index.data(ItemRole::Mac).toString());
  change->setDevice(key, index.row(), index.model());
  change->setAddress(index.data(ItemRole::Address).toString(), index.data(ItemRole::Port).toInt(),
                     index.data(ItemRole::SubnetMask).toString(), index.data(ItemRole::Gateway).toString());
}

void CItemModifyIPDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const
{
  // The row changes only when the device confirmed the change (ipSaved).
}

void CItemModifyIPDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                 const QModelIndex&) const
{
  const QRect cell = option.rect;
  // Centres the form over the cell: a cell 100 wide at left 50 puts it at 50 - 35 = 15.
  editor->setGeometry(cell.left() - (kEditorWidth - cell.width()) / 2, cell.top(), kEditorWidth, kEditorHeight);
}
