// The video-loss page: whether the video-loss alarm of the bound channel is
// on and what the device does when the channel loses its picture (the alarm
// linkage block), in its record of type 45. A tab of the video detection
// container.
#pragma once

#include "AlarmLinkagePage.h"

class QToolButton;

class CVDVideoLoss : public CAlarmLinkagePage {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 1576;
  static constexpr int kEnable = 20;
  static constexpr int kLinkage = 24;

  explicit CVDVideoLoss(QWidget* parent = nullptr);

private:
  // Returns the period button.
  QToolButton* buildForm();
};
