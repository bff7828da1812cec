#pragma once

#include <QMenu>

// The small, empty pop-up of a tool bar's volume button.
class CVoiceControl : public QMenu {
  Q_OBJECT

public:
  explicit CVoiceControl(QWidget* parent = nullptr);
};
