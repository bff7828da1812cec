#pragma once

#include <QStyledItemDelegate>

// The spin box editors of the alarm link table: window 1 to 9, preset point
// 0 to 255 with 0 kept as "None", stay time 10 to 999 seconds.
class CAlarmLinkDelegate : public QStyledItemDelegate {
  Q_OBJECT

public:
  explicit CAlarmLinkDelegate(QObject* parent = nullptr);

  enum Column { DeviceColumn, ChannelColumn, WindowColumn, PresetColumn, StayColumn, DeleteColumn, ColumnCount };
  // The text a preset is shown and stored as.
  static QString presetText(int preset);
  // The preset a cell's text stands for; 0 for "None".
  static int presetOf(const QString& text);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
