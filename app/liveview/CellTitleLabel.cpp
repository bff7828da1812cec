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

QString CCellTitleLabel::shownText() const
{
  return fontMetrics().elidedText(text(), Qt::ElideRight, qMax(0, contentsRect().width() - 2 * margin()));
}

void CCellTitleLabel::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  style()->drawItemText(&painter, area, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                        isEnabled(), shownText(), foregroundRole());
}
