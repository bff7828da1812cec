#pragma once

#include "widgets/DropWidget.h"

// The main window's "Log" page.
class CLogInfoWidget : public CDropWidget {
  Q_OBJECT

public:
  explicit CLogInfoWidget(QWidget* parent = nullptr);
};
