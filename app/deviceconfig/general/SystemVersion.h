// The version page: what the bound device reports about itself (firmware,
// cloud ID, build and run time, channel and alarm counts, NAT state), read
// from its version record (type 1). It only shows: it never saves, and OK
// returns to the function panel.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class CRecordBytes;
class QLabel;
class QToolButton;

class CSystemVersion : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 440;

  explicit CSystemVersion(QWidget* parent = nullptr);

  // The build time of the record's eight integers at 84: a date and time
  // as "yyyy-MM-dd hh:mm:ss"; six numbers that form none, zero-padded in
  // the same places.
  static QString buildTimeText(const CRecordBytes& record);
  // The NAT text before a slash and the status of the integer at 116.
  static QString natStatusText(const CRecordBytes& record);
  // The cloud ID the page shows: the record's own while it names a second
  // one at 312, otherwise the one the device list holds.
  static QString cloudIdText(const CRecordBytes& record);

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;

private:
  void buildForm();
  void showRecord(const CRecordBytes& record);

  QLabel* m_version;
  QToolButton* m_update;
  QLabel* m_progress;
  QLabel* m_cloudId;
  QLabel* m_buildTime;
  QLabel* m_runStatus;
  QLabel* m_recordChannels;
  QLabel* m_expansionCaption;
  QLabel* m_expansionChannels;
  QLabel* m_alarmIn;
  QLabel* m_alarmOut;
  QLabel* m_natStatus;
  QToolButton* m_ok;
};
