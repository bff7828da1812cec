#pragma once

#include "widgets/DropWidget.h"

// The main window's "Record Settings" page.
class CRecordSettings : public CDropWidget {
  Q_OBJECT

public:
  explicit CRecordSettings(QWidget* parent = nullptr);
};
