#pragma once

#include <QFrame>
#include <QModelIndex>

class QComboBox;
class QLabel;
class QTableWidget;
class QTreeView;
class QWidget;

// The editor of an alarm's link lists, one list per alarm kind: each row
// names a device channel with the video window it opens in, a preset point
// and a stay time. The lists live in the owner's link record, one block of
// 224 bytes per kind (count at byte 4, rows of 24 bytes from byte 8).
class CAlarmLinkPanel : public QFrame {
  Q_OBJECT

public:
  explicit CAlarmLinkPanel(QWidget* parent = nullptr);

  static constexpr int kBlockBytes = 224;
  static constexpr int kMaxRows = 9;

  // The owner's unit (kept for the owner, not used here), 1 for an alarm
  // input or anything else for a channel, and the record the panel edits;
  // the record must hold a block for every kind the combo offers.
  void setLinkRecord(int unit, int subUnit, int inputSelector, char* record);

  QTableWidget* linkList() const { return m_linkList; }
  QComboBox* alarmTypeBox() const { return m_cmbAlarmType; }
  // The row of the device channel in the link list, -1 when none.
  int rowOf(long device, int channel) const;

signals:
  void configureChanged(int);

public slots:
  void changeAlarmTypeCmb(int inputSelector);
  void onDeletePolicy();
  void onPolicyAlarmType(int index);
  void onTreeDoubleClicked(QModelIndex index);

private:
  void buildForm();
  void load();
  void save(int kind);
  void addLinkRow(long device, int channel, int window, int preset, int staySeconds);
  char* block(int kind) const;

  QTableWidget* m_linkList = nullptr;
  QTreeView* m_deviceTree = nullptr;
  QWidget* m_widgetAlarmType = nullptr;
  QLabel* m_lbAlarmType = nullptr;
  QComboBox* m_cmbAlarmType = nullptr;
  char* m_record = nullptr;
  int m_unit = 0;
  int m_subUnit = 0;
  int m_currentKind = -1;  // the block the table shows, -1 before a load
};
