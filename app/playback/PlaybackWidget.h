#pragma once

#include "widgets/DropWidget.h"

// The playback page: its video windows are numbered from its first window.
class CPlaybackWidget : public CDropWidget {
  Q_OBJECT

public:
  explicit CPlaybackWidget(QWidget* parent = nullptr, int firstWindow = 256);

  int firstWindow() const { return m_firstWindow; }

private:
  int m_firstWindow;  // number of the page's first video window
};
