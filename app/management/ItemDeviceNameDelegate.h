#pragma once

#include <QItemDelegate>

// Edits a device's name in place. The editor carries its row as placeholder
// text, so that the page can tell which device the closing editor belongs to.
class CItemDeviceNameDelegate : public QItemDelegate {
  Q_OBJECT

public:
  explicit CItemDeviceNameDelegate(QObject* parent = nullptr);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
};
