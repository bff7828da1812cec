#pragma once

#include <QWidget>

class CDeviceTreeWidget;
class QComboBox;
class QStandardItemModel;
class QTableView;

// A step of a new alarm plan: the alarm kind and the channels it comes
// from; each channel ticked in the tree adds a row of the chosen kind.
class CNewPlanSource : public QWidget {
  Q_OBJECT

public:
  explicit CNewPlanSource(QWidget* parent = nullptr);

  QComboBox* alarmTypeBox() const { return m_alarmType; }
  QStandardItemModel* sourceModel() const { return m_model; }
  CDeviceTreeWidget* deviceTree() const { return m_tree; }

public slots:
  void onchangedChannelCheck(long device, int channel);
  void onchangedAlarmType(int index);
  void onclearSourcetable();

private:
  QComboBox* m_alarmType = nullptr;
  CDeviceTreeWidget* m_tree = nullptr;
  QStandardItemModel* m_model = nullptr;
  QTableView* m_table = nullptr;
  QString m_typeText;  // empty while "Null" is chosen
};
