#pragma once

#include <QToolButton>

// The preview on a tour project's card: the project's window split drawn as
// white lines on gray. Only square splits are drawn; any other count leaves
// the plain gray area.
class CTourNodeWnd : public QToolButton {
  Q_OBJECT

public:
  explicit CTourNodeWnd(QWidget* parent = nullptr);

  int windowCount() const { return m_windowCount; }
  void setWindowCount(int count);
  // The side of the square split of count windows (2 for 4 ... 8 for 64), 0
  // for a split that is not drawn.
  static int squareSide(int count);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int m_windowCount = 4;
};
