#pragma once

#include "widgets/DropWidget.h"

// The main window's "System Config" page.
class CSystemConfigWidget : public CDropWidget {
  Q_OBJECT

public:
  explicit CSystemConfigWidget(QWidget* parent = nullptr);
};
