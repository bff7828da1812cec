#pragma once

#include "widgets/DropWidget.h"

// The main window's "User Manager" page.
class CUserManageWidget : public CDropWidget {
  Q_OBJECT

public:
  explicit CUserManageWidget(QWidget* parent = nullptr);
};
