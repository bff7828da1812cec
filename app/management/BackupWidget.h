#pragma once

#include "widgets/DropWidget.h"

// The main window's "Backup" page.
class CBackupWidget : public CDropWidget {
  Q_OBJECT

public:
  explicit CBackupWidget(QWidget* parent = nullptr);
};
