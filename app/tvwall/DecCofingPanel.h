#pragma once

#include "widgets/DropWidget.h"

// The main window's "Decoder" page.
class CDecCofingPanel : public CDropWidget {
  Q_OBJECT

public:
  explicit CDecCofingPanel(QWidget* parent = nullptr);
};
