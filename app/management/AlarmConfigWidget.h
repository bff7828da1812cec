#pragma once

#include "widgets/DropWidget.h"

// The main window's "Alarm Config" page.
class CAlarmConfigWidget : public CDropWidget {
  Q_OBJECT

public:
  explicit CAlarmConfigWidget(QWidget* parent = nullptr);
};
