#pragma once

#include "widgets/DropWidget.h"

// The main window's "Device Manager" page.
class CDeviceManagerWidget : public CDropWidget {
  Q_OBJECT

public:
  explicit CDeviceManagerWidget(QWidget* parent = nullptr);
};
