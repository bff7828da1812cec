// The camera-masking page: whether the masking alarm of the bound channel
// is on, how sensitive it is, and what the device does when the camera is
// covered (the alarm linkage block), in its record of type 44. A tab of the
// video detection container.
#pragma once

#include "AlarmLinkagePage.h"

class QToolButton;

class QComboBox;

class CVDBlindDetect : public CAlarmLinkagePage {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 1580;
  static constexpr int kEnable = 20;
  static constexpr int kSensitivity = 24;  // 1 lowest to 6 highest
  static constexpr int kLinkage = 28;

  explicit CVDBlindDetect(QWidget* parent = nullptr);

  QComboBox* sensitivityBox() const { return m_sensitivity; }

private:
  // Returns the period button.
  QToolButton* buildForm();

  QComboBox* m_sensitivity;
};
