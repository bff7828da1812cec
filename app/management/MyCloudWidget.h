#pragma once

#include "widgets/DropWidget.h"

// The main window's "My Cloud" page.
class CMyCloudWidget : public CDropWidget {
  Q_OBJECT

public:
  explicit CMyCloudWidget(QWidget* parent = nullptr);
};
