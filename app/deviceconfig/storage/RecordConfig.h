// The record schedule page of the bound channel (type 33): the week's
// sections and mode of the schedule base, the record length, the
// pre-record time, and the redundancy, SD and USB boxes.
#pragma once

#include "ScheduleConfigBase.h"

class QCheckBox;
class QLineEdit;

class CRecordConfig : public CScheduleConfigBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 1372;
  // Feature bytes: 0 hides the column or box.
  static constexpr int kAlarmColumnShown = 0;
  static constexpr int kSdOptionShown = 1;
  static constexpr int kUsbOptionShown = 2;
  static constexpr int kPreRecordSeconds = 8;
  static constexpr int kRedundancy = 12;
  static constexpr int kRecordLengthMinutes = 16;
  static constexpr int kRecordMode = 20;
  static constexpr int kSections = 24;
  static constexpr int kTypeMasks = 1200;
  static constexpr int kUsbEnabled = 1369;
  static constexpr int kSdEnabled = 1370;

  explicit CRecordConfig(QWidget* parent = nullptr);

  QLineEdit* recordLengthEdit() const { return m_recordLength; }
  QLineEdit* preRecordEdit() const { return m_preRecord; }
  QCheckBox* redundancyBox() const { return m_redundancy; }
  QCheckBox* sdBox() const { return m_sd; }
  QCheckBox* usbBox() const { return m_usb; }

protected:
  void loadOptions() override;
  bool optionsPass() const override;

private:
  void buildOptions();

  QLineEdit* m_recordLength;
  QLineEdit* m_preRecord;
  QCheckBox* m_redundancy;
  QCheckBox* m_sd;
  QCheckBox* m_usb;
};
