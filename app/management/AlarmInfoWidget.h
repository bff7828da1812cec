#pragma once

#include "widgets/DropWidget.h"

// The main window's "Alarm Info" page.
class CAlarmInfoWidget : public CDropWidget {
  Q_OBJECT

public:
  explicit CAlarmInfoWidget(QWidget* parent = nullptr);

  // The most entries the alarm list keeps.
  void setMaxAlarmInfoNum(int limit);
};
