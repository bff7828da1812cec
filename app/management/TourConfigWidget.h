#pragma once

#include "widgets/DropWidget.h"

// The main window's "Tour Config" page.
class CTourConfigWidget : public CDropWidget {
  Q_OBJECT

public:
  explicit CTourConfigWidget(QWidget* parent = nullptr);
};
