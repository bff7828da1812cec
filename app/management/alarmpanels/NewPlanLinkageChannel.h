#pragma once

#include <QWidget>

// A step of a new alarm plan: the channels an alarm plan links to.
class CNewPlanLinkageChannel : public QWidget {
  Q_OBJECT

public:
  explicit CNewPlanLinkageChannel(QWidget* parent = nullptr);
};
