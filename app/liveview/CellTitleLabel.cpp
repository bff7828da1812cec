#include "CellTitleLabel.h"

#include <QPainter>
#include <QStyle>

CCellTitleLabel::CCellTitleLabel(QWidget* parent) : QLabel(parent)
{
  // Titles are channel and device names: never rich text.
  setTextFormat(Qt::PlainText);
  // The cell's buttons and proportion box keep their widths; the title
  // takes what is left of the bar.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// Any width down to none: the buttons beside the title keep their room.
QSize CCellTitleLabel::minimumSizeHint() const
{
  return QSize(0, QLabel::minimumSizeHint().height());
}

// A title is "device - channel" as the display area writes it. Where it does
// not fit, the device name gives up its room first: in a small cell the
// channel is what tells the cells of one recorder apart.
QString CCellTitleLabel::shownText() const
{
  const QFontMetrics metrics = fontMetrics();
  const int room = qMax(0, contentsRect().width() - 2 * margin());
  const QString title = text();
  if (metrics.horizontalAdvance(title) <= room)
    return title;
  const QString separator = QStringLiteral(" - ");
  const int split = title.lastIndexOf(separator);
  if (split <= 0)
    return metrics.elidedText(title, Qt::ElideRight, room);
  const QString channel = title.mid(split + separator.size());
  const QString tail = separator + channel;
  const int deviceRoom = room - metrics.horizontalAdvance(tail);
  if (deviceRoom >= metrics.horizontalAdvance(QChar(0x2026)))
    return metrics.elidedText(title.left(split), Qt::ElideRight, deviceRoom) + tail;
  return metrics.elidedText(channel, Qt::ElideRight, room);
}

void CCellTitleLabel::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  style()->drawItemText(&painter, area, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                        isEnabled(), shownText(), foregroundRole());
}
