#pragma once

#include <QItemDelegate>

// Chooses the group a found device is added to, from the device groups the
// core holds when the editor opens.
class CItemCBGroupDelegate : public QItemDelegate {
  Q_OBJECT

public:
  explicit CItemCBGroupDelegate(QObject* parent = nullptr);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
};
