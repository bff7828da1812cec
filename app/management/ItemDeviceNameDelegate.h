#pragma once

#include <QItemDelegate>

// Edits a device's name in place. The editor carries its row as placeholder
// text, so that the page can tell which device the closing editor belongs to.
// A name too long for its cell loses its middle: names often begin alike
// ("Demo IP camera", "Demo 4-channel recorder") and their ends tell them apart.
class CItemDeviceNameDelegate : public QItemDelegate {
  Q_OBJECT

public:
  explicit CItemDeviceNameDelegate(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
};
