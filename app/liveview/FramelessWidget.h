#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

class QToolButton;

// A frameless child the operator moves by dragging its inside and resizes by
// its edges and three corners, always inside a limiting rectangle of its parent.
class CFramelessWidget : public QWidget {
  Q_OBJECT

public:
  // The limits are in the parent's coordinates; the widget starts as 100 x 100 at (left, top).
  CFramelessWidget(int left, int top, int right, int bottom, QWidget* parent, bool withCloseButton);
  ~CFramelessWidget() override;

  QToolButton* closeButton() const { return m_closeButton; }

public slots:
  void onClose();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void hitTest(const QPoint& pos);
  void dragTo(const QPoint& globalPos);
  void moveBy(int dx, int dy);
  void resizeBy(int dx, int dy);
  int leftEdgeX(int dx, int* width) const;
  int topEdgeY(int dy, int* height) const;
  int rightEdgeWidth(int dx) const;
  int bottomEdgeHeight(int dy) const;

  QToolButton* m_closeButton = nullptr;
  bool m_pressed = false;    // the left button is held on the widget
  int m_hoverShape = 0;      // cursor shape of the last hit test; size-all means a drag moves
  int m_edge = 0;            // what a drag resizes: 0 none, 1 left, 2 right, 3 top, 4 bottom,
                             // 6 bottom-left, 7 bottom-right, 8 top-right
  QPoint m_pressPoint;       // screen coordinates
  QPoint m_posAtPress;
  QRect m_geometryAtPress;
  QRect m_limits;            // in the parent's coordinates
};
