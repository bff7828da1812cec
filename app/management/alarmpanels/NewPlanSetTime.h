#pragma once

#include <QWidget>

// A step of a new alarm plan: its times; the page is empty.
class CNewPlanSetTime : public QWidget {
  Q_OBJECT

public:
  explicit CNewPlanSetTime(QWidget* parent = nullptr);
};
