#pragma once

#include <QDateTime>
#include <QFont>
#include <QFrame>

// The ruler of the time line: it owns the scale (seconds per pixel, the tick
// interval, the scroll offset) that the rows place their segments by, and
// draws the date and twelve labelled tick intervals across its usable width.
class CTimeAxle : public QFrame {
  Q_OBJECT

public:
  // The narrowest and widest span the ruler shows, in seconds.
  static constexpr int kMinSpan = 5400;
  static constexpr int kMaxSpan = 86400;
  static constexpr int kTickIntervals = 12;

  explicit CTimeAxle(QWidget* parent = nullptr);

  // x in a row item for t; a time without a date is taken on the view
  // centre's day. 0 while the ruler is too narrow to have a scale.
  int timeToX(const QDateTime& t) const;
  // The same for a time in milliseconds since 1970, for a caller that
  // reckoned it once: the view centre's is kept with it.
  int msecsToX(qint64 msecs) const;
  // The time under x of a row item, each whole tick interval counting exactly
  // the tick seconds its label shows; null while the ruler has no scale.
  QDateTime xToTime(int x) const;
  // Moves the view by dx pixels: a positive dx brings earlier times in.
  void scrollBy(double dx);
  // Doubles or halves the span between its limits; the view's middle keeps
  // its time.
  void zoomOut();
  void zoomIn();
  // Moves the anchor and the view centre to date, keeping their times of day.
  void setDate(const QDate& date);

  // False while the ruler is too narrow for any usable width.
  bool hasScale() const { return m_usable > 0; }

  double halfLabelWidth() const { return m_halfLabel; }
  double usableWidth() const { return m_usable; }
  double centre() const { return m_centre; }
  int tickPixels() const { return m_tickPixels; }
  double secondsPerPixel() const { return m_secsPerPixel; }
  int span() const { return m_span; }
  double tickSeconds() const { return m_tickSecs; }
  int scrollOffset() const { return m_offset; }
  QDateTime anchor() const { return m_anchor; }
  QDateTime viewCentre() const { return m_viewCentre; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  // The font of the date and the tick labels, which the scale is measured in.
  QFont labelFont() const;
  void recomputeScale();
  // The seconds by which the first d pixels from the anchor's tick differ
  // from their plain share of the span, so that whole tick intervals count
  // the tick seconds.
  double tickCorrection(double d) const;
  void drawTick(class QPainter& painter, const QTime& t, int x) const;
  void setViewCentre(const QDateTime& centre);

  double m_halfLabel = 0;     // half the width of an "00:00" label
  double m_usable = 0;        // ruler width without a half label at each end
  double m_centre = 0;        // x of the anchor's tick before scrolling
  int m_tickPixels = 0;       // pixels of one tick interval
  double m_secsPerPixel = 0;  // span over the usable width
  int m_span = kMaxSpan;      // seconds shown across the usable width
  double m_tickSecs = kMaxSpan / kTickIntervals;  // seconds of one tick interval
  int m_offset = 0;           // scroll offset in pixels
  QDateTime m_anchor;         // the time at the anchor's tick; only its date moves
  QDateTime m_viewCentre;     // the time at the middle of the view
  qint64 m_viewCentreMs = 0;  // the same in milliseconds since 1970
  double m_remainder = 0;     // tick correction of the scroll offset
};
