#include "OverplayOSDWidget.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

namespace overplay_osd {
// The family the device's own menus use for overlay texts; where it is not
// installed fontconfig substitutes its fallback.
const char kTitleFamily[] = "\xE5\xAE\x8B\xE4\xBD\x93";
constexpr int kPointSize = 12;
constexpr int kPixelsPerByte = 8;
constexpr int kNarrowest = 50;  // the least stretch a fallback is given
}  // namespace overplay_osd

COverplayOSDWidget::COverplayOSDWidget(QWidget* parent, int kind) : QWidget(parent), m_kind(kind)
{
  setObjectName(kind == TitleKind ? QStringLiteral("osdTitle") : QStringLiteral("osdTime"));
  QPalette white = palette();
  for (int group = 0; group < QPalette::NColorGroups; ++group) {
    white.setColor(QPalette::ColorGroup(group), QPalette::Window, QColor(255, 255, 255, 255));
    white.setColor(QPalette::ColorGroup(group), QPalette::WindowText, QColor(0, 0, 0, 255));
  }
  setPalette(white);
  setAutoFillBackground(true);
  m_label = new QLabel(this);
  m_label->setTextFormat(Qt::PlainText);
  m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_label->setPalette(white);
  // The skin's style sheet colours labels for its dark background; this one
  // stands for dots the device draws, black on white.
  m_label->setStyleSheet(QStringLiteral("QLabel{color:#000000;background:transparent;}"));
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_label, 0, 0);
  if (kind == TitleKind)
    m_label->setFont(overlayFont());
}

QFont COverplayOSDWidget::overlayFont()
{
  using namespace overplay_osd;
  QFont font(QString::fromLocal8Bit(kTitleFamily), kPointSize, QFont::DemiBold, false);
  // The device's own family draws Latin text 8 pixels a byte; a fixed-pitch
  // fallback, narrowed to that advance where it is wider, keeps a title
  // inside the label the page sizes by its bytes.
  font.setStyleHint(QFont::TypeWriter, QFont::NoAntialias);
  const int advance = QFontMetrics(font).horizontalAdvance(QLatin1Char('0'));
  if (advance > kPixelsPerByte)
    font.setStretch(qMax(kNarrowest, 100 * kPixelsPerByte / advance));
  return font;
}

void COverplayOSDWidget::setOsdText(const QRect area, const QString text)
{
  m_label->setFont(overlayFont());
  m_area = area;
  m_minimum = area.topLeft();
  m_maximum = QPoint(area.x() + area.width() - width(), area.y() + area.height() - height());
  m_text = text;
  m_label->setText(text);
  m_settled = pos();
}

void COverplayOSDWidget::paintEvent(QPaintEvent*)
{
  // The background fill is all it shows besides its label.
}

void COverplayOSDWidget::mousePressEvent(QMouseEvent* event)
{
  if (m_dragging)
    return;
  m_dragging = true;
  m_pressPoint = event->globalPosition().toPoint();
  m_geometryAtPress = geometry();
}

void COverplayOSDWidget::mouseMoveEvent(QMouseEvent* event)
{
  if (!m_dragging)
    return;
  const QPoint target = m_geometryAtPress.topLeft() + (event->globalPosition().toPoint() - m_pressPoint);
  // The maximum is tested last, so a label wider or taller than its area
  // ends at the maximum.
  int x = qMax(target.x(), m_minimum.x());
  if (target.x() > m_maximum.x())
    x = m_maximum.x();
  int y = qMax(target.y(), m_minimum.y());
  if (target.y() > m_maximum.y())
    y = m_maximum.y();
  move(x, y);
}

void COverplayOSDWidget::mouseReleaseEvent(QMouseEvent*)
{
  m_dragging = false;
  m_settled = pos();
}

void COverplayOSDWidget::enterEvent(QEnterEvent*)
{
  setCursor(Qt::SizeAllCursor);
}

void COverplayOSDWidget::leaveEvent(QEvent*)
{
  setCursor(Qt::ArrowCursor);
}
