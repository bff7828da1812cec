#pragma once

#include <QWidget>

// A step of a new alarm plan: the alarm outputs an alarm plan links to.
class CNewPlanLinkageAlarmOutput : public QWidget {
  Q_OBJECT

public:
  explicit CNewPlanLinkageAlarmOutput(QWidget* parent = nullptr);
};
