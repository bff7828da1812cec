/*
 * Edits a group cell through a combo box and stores the choice as two roles of that cell, the
 * shown name and the group's ID. The view opens the box with createEditor, which asks the core for
 * the groups each time, then has setEditorData preselect by name and setModelData write back. A
 * box without entries changes nothing.
 */
#include "ItemCBGroupDelegate.h"

#include "gateway/FixedText.h"
#include "gateway/GlobalLogic.h"
#include "widgets/ModelRoles.h"

#include <QComboBox>

#include <vector>

CItemCBGroupDelegate::CItemCBGroupDelegate(QObject* parent) : QItemDelegate(parent) {}

QWidget* CItemCBGroupDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
  auto* editor = new QComboBox(parent);
  std::vector<Tarsk_DeviceGroupInfo> groups(static_cast<size_t>(CGlobalLogic::kGroupSlots));
  int32_t count = CGlobalLogic::kGroupSlots;
  const int listed = CGlobalLogic::instance()->getGroupList(groups.data(), &count);
  // The lowest of the three bounds the loop: 5 listed with a count of 3 shows 3, and a negative
  // result shows none.
  const int shown = qMin(qMin(listed, count), CGlobalLogic::kGroupSlots);
  for (int i = 0; i < shown; ++i) {
    const Tarsk_DeviceGroupInfo& group = groups[static_cast<size_t>(i)];
    const QString name = group.ID == 0 ? tr("Default Group") : fixedText(group.Name, sizeof group.Name);
    editor->addItem(name, group.ID);
  }
  return editor;
}

void CItemCBGroupDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
  auto* box = qobject_cast<QComboBox*>(editor);
  if (!box)
    return;
  // The match ignores case; a name not found leaves the box on its first entry.
  const int found = box->findText(index.data(Qt::DisplayRole).toString(), Qt::MatchFixedString);
  if (found >= 0)
    box->setCurrentIndex(found);
}

void CItemCBGroupDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
  auto* box = qobject_cast<QComboBox*>(editor);
  if (!box || box->currentIndex() < 0)
    return;
  model->setData(index, box->currentText(), Qt::DisplayRole);
  model->setData(index, box->currentData(), ItemRole::GroupId);
}

void CItemCBGroupDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex&) const
{
  editor->setGeometry(option.rect);
}
