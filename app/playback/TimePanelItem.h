#pragma once

#include <QColor>
#include <QDateTime>
#include <QFrame>
#include <QList>

class CTimeAxle;

// One row of the time line: coloured record segments and a play cursor,
// placed by the ruler's scale.
class CTimePanelItem : public QFrame {
  Q_OBJECT

public:
  static constexpr int kHeight = 24;

  struct Segment {
    QDateTime begin;
    QDateTime end;
    QColor color;
  };

  CTimePanelItem(const QString& name, CTimeAxle* axle, int row, QWidget* parent = nullptr);

  int row() const { return m_row; }
  const QList<Segment>& segments() const { return m_segments; }
  QDateTime currentTime() const { return m_cursor; }

  void addTime(const QDateTime& begin, const QDateTime& end, const QColor& color);
  // Empties the segments and takes the cursor away.
  void clear();
  void setCurrentTime(const QDateTime& time);

  // The end a segment is drawn to: a record that ends on the stroke of
  // midnight is drawn to the last second of that day.
  static QDateTime drawnEnd(const QDateTime& end);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  // A segment's begin and drawn end in milliseconds since 1970, reckoned once
  // when it is added: a local date-time asks the time zone on each reading,
  // and a repaint of hundreds of segments would spend its time there.
  struct Span {
    qint64 begin = 0;
    qint64 end = 0;
    bool fixed = false;  // false for a time without a date, placed on the day the view shows
  };

  QList<Segment> m_segments;   // in insertion order; later ones blend over earlier
  QList<Span> m_spans;         // one per segment, in the same order
  QDateTime m_cursor;          // play cursor; null when none was set
  CTimeAxle* m_axle;           // the ruler whose scale places everything
  int m_row;                   // index of the row in its panel
  QColor m_cursorColor = Qt::red;
};
