/*
 * Passes a confirmed address change on as a signal from a form with a fixed size of its own,
 * whatever the cell's size.
 */
#pragma once

#include <QItemDelegate>

// Opens the IP change of a found device of the maker in its address cell.
class CItemModifyIPDelegate : public QItemDelegate {
  Q_OBJECT

public:
  explicit CItemModifyIPDelegate(QObject* parent = nullptr);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

  // Matches the size CModifyIPWidget gives itself; its rows are spaced to fit this height.
  static constexpr int kEditorWidth = 170;
  static constexpr int kEditorHeight = 154;

signals:
  // The row is the device's place when the answer came, not when the editor opened.
  void ipSaved(int row, const QString& address, int port, const QString& mask, const QString& gateway);
};
