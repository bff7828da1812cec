#pragma once

#include <QFrame>
#include <QPoint>
#include <QPolygon>
#include <QVector>

class CCommandButton;

// The PTZ direction ring: eight wedge buttons masked out of one square around
// a disabled centre disc; a press starts a movement, its release stops it.
class CPTZButtons : public QFrame {
  Q_OBJECT

public:
  explicit CPTZButtons(QWidget* parent = nullptr);

  // Sixteen points on the circle of that radius about the centre, clockwise
  // from straight up in steps of 22.5 degrees.
  static QVector<QPoint> ringPoints(int radius);

  static constexpr int kWidth = 94;
  static constexpr int kHeight = 91;
  static constexpr int kCentre = 46;
  static constexpr int kOuterRadius = 46;
  static constexpr int kInnerRadius = 20;

signals:
  // (direction code, 1 on press / 0 on release)
  void clicked(int code, int pressed);

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  QPolygon wedge(int centreIndex) const;
  CCommandButton* addButton(const QPolygon& outline, int code);
  void paintWedgeFace(CCommandButton* button, const QPolygon& outline, int centreIndex) const;

  QVector<QPoint> m_outer;
  QVector<QPoint> m_inner;
  QVector<CCommandButton*> m_wedges;  // clockwise from up, without the disc
};
