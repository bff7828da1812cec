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

namespace {

// A title is "device - channel" as the display area writes it.
const QLatin1String kSeparator(" - ");

QString channelPart(const QString& title)
{
  const int split = title.lastIndexOf(kSeparator);
  return split <= 0 ? title : title.mid(split + kSeparator.size());
}

}  // namespace

int CCellTitleLabel::widthFor(const QString& shown) const
{
  if (shown.isEmpty())
    return 0;
  // The style sheet's font, also before the label was first shown.
  ensurePolished();
  // What the frame and the margins take around the text.
  const int around = width() - contentsRect().width() + 2 * margin();
  return fontMetrics().horizontalAdvance(shown) + around;
}

int CCellTitleLabel::readableWidth() const
{
  return widthFor(channelPart(text()));
}

int CCellTitleLabel::wholeWidth() const
{
  return widthFor(text());
}

// Where the title does not fit, the device name gives up its room first: in
// a small cell the channel is what tells the cells of one recorder apart.
QString CCellTitleLabel::shownText() const
{
  const QFontMetrics metrics = fontMetrics();
  const int room = qMax(0, contentsRect().width() - 2 * margin());
  const QString title = text();
  if (metrics.horizontalAdvance(title) <= room)
    return title;
  const int split = title.lastIndexOf(kSeparator);
  if (split <= 0)
    return metrics.elidedText(title, Qt::ElideRight, room);
  const QString channel = channelPart(title);
  const QString tail = kSeparator + channel;
  const int deviceRoom = room - metrics.horizontalAdvance(tail);
  // A device name cut to fewer than three letters tells nothing: then the
  // channel stands alone.
  const QString device = metrics.elidedText(title.left(split), Qt::ElideRight, qMax(0, deviceRoom));
  if (device == title.left(split) || device.size() >= 4)
    return device + tail;
  if (metrics.horizontalAdvance(channel) <= room)
    return channel;
  // Channel names of one device often differ only at their end ("Lobby 1",
  // "Lobby 2"): the middle gives way.
  return metrics.elidedText(channel, Qt::ElideMiddle, room);
}

void CCellTitleLabel::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  style()->drawItemText(&painter, area, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                        isEnabled(), shownText(), foregroundRole());
}
