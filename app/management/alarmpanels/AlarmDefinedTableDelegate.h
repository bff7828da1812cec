#pragma once

#include <QStyledItemDelegate>

// Column 0 of the alarm definition table edits as text; the alarm kind
// columns offer "not defined" or "defined", kept as an index under kIndexRole.
class CAlarmDefinedTableDelegate : public QStyledItemDelegate {
  Q_OBJECT

public:
  explicit CAlarmDefinedTableDelegate(QObject* parent = nullptr);

  static constexpr int kIndexRole = 1111;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
