#pragma once

#include <QWidget>

// A step of a new alarm plan: what the alarm links to, channels or alarm outputs.
class CNewPlanLinkage : public QWidget {
  Q_OBJECT

public:
  explicit CNewPlanLinkage(QWidget* parent = nullptr);
};
