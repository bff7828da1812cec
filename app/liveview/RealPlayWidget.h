#pragma once

#include "widgets/DropWidget.h"

// A monitor page: a block of 64 video windows numbered from its first window.
class CRealPlayWidget : public CDropWidget {
  Q_OBJECT

public:
  static constexpr int kDefaultWindowMode = 4;

  explicit CRealPlayWidget(QWidget* parent = nullptr, int firstWindow = 0);

  int firstWindow() const { return m_firstWindow; }
  // The number of video cells the page shows.
  int getWindowMode() const { return m_windowMode; }

signals:
  void emitChangeWindowMode(int windowCount);
  void emitUpdateTourStatus(bool running);
  void emitGotoFunctionWidget(int functionId);

public slots:
  void setWindowMode(int windowCount);
  // The tool bar's functions; 2 starts or stops the tour.
  void onTriggerFunction(int function);

private:
  void toggleTour();
  void stopTour();
  void startTour();
  void becomeTourOwner();

  int m_firstWindow;                        // number of the page's first video window
  int m_windowMode = kDefaultWindowMode;    // video cells shown
};
