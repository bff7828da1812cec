// The general system page: the bound device's time zone, date and time,
// daylight saving, date and time formats, language, action on a full disk,
// video standard and standby time, all in its general record (type 35).
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class CRecordRow;
class CRunningClock;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;
class QToolButton;

class CSystemConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 8812;

  explicit CSystemConfig(QWidget* parent = nullptr);

  // The time zone as the record holds it (minutes west of UTC) and as the
  // list names it (hours * 100 + minutes east of UTC), both ways.
  static qint64 zoneCode(qint64 minutesWest);
  static qint64 zoneMinutes(qint64 code);

  CRunningClock* clock() const { return m_clock; }

public slots:
  void onBtnDstSetting();
  void onEnableDst(int state);

private:
  void buildForm();
  void describeRecord();
  void fillFixedLists();

  QLabel* m_timeZoneLabel;
  QComboBox* m_timeZone;
  QDateEdit* m_date;
  QTimeEdit* m_time;
  QCheckBox* m_dst;
  QToolButton* m_dstSetting;
  QComboBox* m_dateFormat;
  QComboBox* m_dateSeparator;
  QComboBox* m_timeFormat;
  QComboBox* m_language;
  QComboBox* m_diskFull;
  QComboBox* m_videoStandard;
  QLineEdit* m_standbyTime;
  CRecordRow* m_dateRow = nullptr;
  CRecordRow* m_timeRow = nullptr;
  CRecordRow* m_rules = nullptr;  // both daylight-saving rules, edited in the dialog
  CRunningClock* m_clock;
};
