#pragma once

#include "widgets/DropWidget.h"

// The main window's "Map" page.
class CEMapWidget : public CDropWidget {
  Q_OBJECT

public:
  explicit CEMapWidget(QWidget* parent = nullptr);
};
