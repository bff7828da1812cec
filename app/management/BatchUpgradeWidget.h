#pragma once

#include "widgets/DropWidget.h"

// The main window's "Batch Upgrade" page.
class CBatchUpgradeWidget : public CDropWidget {
  Q_OBJECT

public:
  explicit CBatchUpgradeWidget(QWidget* parent = nullptr);
};
