// A label on the overlay page's preview standing for the channel title (kind
// 0) or for the date and time text (kind 1): white, with the text in black,
// dragged by any mouse button and kept inside the preview. It sends nothing;
// the page reads its settled position when it saves.
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

class QLabel;

class COverplayOSDWidget : public QWidget {
  Q_OBJECT

public:
  enum Kind { TitleKind = 0, TimeKind = 1 };

  COverplayOSDWidget(QWidget* parent, int kind);

  int kind() const { return m_kind; }
  // Takes the area the widget must stay in (the limits follow from the
  // widget's current size), shows the text and settles where it stands now.
  // It neither moves nor resizes the widget.
  void setOsdText(const QRect area, const QString text);
  QString osdText() const { return m_text; }
  // The top-left corner, in the parent's coordinates, as it was when the area
  // was last set or the last drag ended.
  QPoint osdPosition() const { return m_settled; }
  QRect area() const { return m_area; }
  // The smallest and largest top-left corner a drag may reach.
  QPoint minimumPosition() const { return m_minimum; }
  QPoint maximumPosition() const { return m_maximum; }
  QLabel* label() const { return m_label; }

  // The label's font: the title's family at 12 points, weight 60, drawn
  // without antialiasing, so that the title's bitmap holds exactly the black
  // pixels the operator sees.
  static QFont overlayFont();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  int m_kind;
  QLabel* m_label;
  QString m_text;
  QRect m_area;
  QPoint m_minimum;
  QPoint m_maximum;
  bool m_dragging = false;
  QPoint m_pressPoint;       // screen coordinates
  QRect m_geometryAtPress;
  QPoint m_settled;
};
