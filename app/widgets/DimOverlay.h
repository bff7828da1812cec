#pragma once

#include <QWidget>

// A child layer that darkens a whole window to half brightness while a modal
// box is open over it; a plain child paints the same with or without a compositor.
class CDimOverlay : public QWidget {
  Q_OBJECT

public:
  explicit CDimOverlay(QWidget* window);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};
