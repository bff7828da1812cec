// The exception handling page: how the bound device reacts to its abnormal
// events (a missing storage device, low storage space, a storage failure,
// an address conflict, a broken network connection), in its record of
// type 42. The selector lists the events the device offers; the widgets
// show and edit the selected event only, and switching the event drops
// what was not applied.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class CRecordBytes;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class CExceptionHandling : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 7828;
  enum Event { NoDisk = 0, DiskFull = 1, DiskError = 2, IpConflict = 3, NetAbort = 4 };
  static constexpr int kEvents = 5;
  static constexpr int kLowerLimit = 3144;  // percent, of the low-space event
  static constexpr int kMostLowerLimit = 99;

  explicit CExceptionHandling(QWidget* parent = nullptr);

  // The event the widgets show; -1 for none.
  int shownEvent() const { return m_event; }
  // Where an event's sub-record and its linkage block begin.
  static int eventOffset(int event);
  static int linkageOffset(int event);

public slots:
  void onEventSelected(int index);
  void onSelectRecordChannel(int index);
  void onEnableChannelRecord(int state);
  void onEnableFunction(int state);

private:
  // The event's enable and linkage flags, in the order of m_flagBoxes.
  static constexpr int kFlags = 6;

  void buildForm();
  void describeRecord();
  void fillEvents();
  void fillRecordList();
  void showEventFlags();
  void showEventRows();
  bool recordListOffered() const;
  int flagOffset(int flag) const;
  void writeEventFlags(CRecordBytes& record) const;

  QLabel* m_eventLabel;
  QComboBox* m_events;
  QCheckBox* m_enable;
  QLabel* m_lowerLimitLabel;
  QLineEdit* m_lowerLimit;
  QLabel* m_percent;
  QCheckBox* m_screenTip;
  QCheckBox* m_buzzer;
  QCheckBox* m_writeLog;
  QCheckBox* m_sendEmail;
  QCheckBox* m_phoneReport;
  QLabel* m_recordLabel;
  QComboBox* m_recordList;
  QCheckBox* m_recordEnable;
  QList<QWidget*> m_fixedWidgets;  // what the enable dependency leaves alone
  QCheckBox* m_flagBoxes[kFlags];
  bool m_flagsShown[kFlags] = {};  // what each flag box showed when the event was shown
  int m_event = -1;
};
