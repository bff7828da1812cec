/*
 * Takes mouse and wheel input from the ruler and the row items through one event filter, which
 * scrolls or zooms the ruler and then repaints the rows, since they are placed by its scale. Row
 * items, base titles and the tree's top-level items are appended together and share one index, the
 * row number. The width of the title column is the distance between a row item's x and the panel's
 * own, which both the layout and the hover line rely on.
 */
#include "playback/TimePanel.h"

#include "playback/TimeAxle.h"
#include "playback/TimePanelItem.h"
#include "widgets/Skin.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>
#include <QWheelEvent>

#include <cmath>

CTimePanel::CTimePanel(QWidget* parent) : QFrame(parent), m_axle(new CTimeAxle(this)), m_tree(new QTreeWidget(this))
{
  m_tree->setObjectName(QStringLiteral("TimeLinePanel"));
  m_tree->setFocusPolicy(Qt::NoFocus);
  m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
  m_tree->setIndentation(0);
  m_tree->setColumnCount(2);
  m_tree->header()->hide();
  m_tree->header()->setStretchLastSection(true);
  m_tree->setColumnWidth(0, kTitleWidth);
  m_tree->setTextElideMode(Qt::ElideMiddle);
  m_axle->installEventFilter(this);
  for (int i = 0; i < 4; ++i)
    addRow();
  setCurrentRow(0);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Connected after the first row is made current, so construction emits no currentRowChanged.
  connect(m_tree, &QTreeWidget::currentItemChanged, this, &CTimePanel::onCurrentChuanged);
}

void CTimePanel::addRow(const QString& name)
{
  const int row = m_items.size();
  const QString title = name.isNull() ? tr("(%1)").arg(row + 1) : name;
  auto* treeItem = new QTreeWidgetItem(m_tree);
  treeItem->setText(0, title);
  treeItem->setTextAlignment(0, Qt::AlignCenter);
  auto* item = new CTimePanelItem(title, m_axle, row);
  item->installEventFilter(this);
  m_tree->setItemWidget(treeItem, 1, item);
  m_items.append(item);
  m_names.append(title);
}

void CTimePanel::setRowText(int row, const QString& text)
{
  if (!isRow(row))
    return;
  const QString& name = m_names[row];
  // Built from the base name, not from the title on show, so a repeated call replaces the text
  // instead of adding to it.
  m_tree->topLevelItem(row)->setText(0, text.isEmpty() ? name : tr("%1 %2").arg(name, text));
}

void CTimePanel::setDate(const QDate& date)
{
  m_axle->setDate(date);
  for (CTimePanelItem* item : qAsConst(m_items))
    item->update();
}

QDateTime CTimePanel::timeAt(int x) const
{
  return m_axle->xToTime(x);
}

void CTimePanel::clear(int row)
{
  if (isRow(row)) {
    m_items[row]->clear();
    return;
  }
  for (int i = 0; i < m_items.size(); ++i) {
    m_items[i]->clear();
    m_tree->topLevelItem(i)->setText(0, m_names[i]);
  }
}

void CTimePanel::addTime(int row, const QDateTime& begin, const QDateTime& end, const QColor& color)
{
  if (isRow(row))
    m_items[row]->addTime(begin, end, color);
}

void CTimePanel::setCurrentTime(int row, const QDateTime& time)
{
  if (isRow(row))
    m_items[row]->setCurrentTime(time);
}

void CTimePanel::setCurrentRow(int row)
{
  if (isRow(row))
    m_tree->setCurrentItem(m_tree->topLevelItem(row));
}

void CTimePanel::onCurrentChuanged(QTreeWidgetItem* current)
{
  emit currentRowChanged(current ? m_tree->indexOfTopLevelItem(current) : -1);
}

void CTimePanel::updateHoverText()
{
  m_hoverText = timeAt(m_hoverPos.x()).toString(QStringLiteral("hh:mm:ss"));
}

bool CTimePanel::eventFilter(QObject* watched, QEvent* event)
{
  switch (event->type()) {
  case QEvent::MouseButtonPress: {
    m_lastPos = static_cast<QMouseEvent*>(event)->position().toPoint();
    m_dragDistance = 0;
    break;
  }
  case QEvent::MouseMove: {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint pos = mouse->position().toPoint();
    m_hoverPos = pos;
    const int dx = pos.x() - m_lastPos.x();
    m_lastPos = pos;
    // The sum is signed, so moving back cancels out: 30 pixels right and 28 left leave 2, which is
    // under kClickDistance and still counts as a click.
    m_dragDistance += dx;
    if (mouse->buttons() == Qt::LeftButton) {
      m_axle->scrollBy(dx);
      for (CTimePanelItem* item : qAsConst(m_items))
        item->update();
    }
    // This comes after the scroll, since the new offset changes which time lies under the mouse.
    updateHoverText();
    update();
    break;
  }
  case QEvent::MouseButtonRelease: {
    // The ruler is watched too but fails this cast, so only a release on a row item reports a
    // time.
    auto* item = qobject_cast<CTimePanelItem*>(watched);
    if (item && m_items.contains(item) && std::fabs(m_dragDistance) < kClickDistance) {
      const QDateTime time = timeAt(m_hoverPos.x());
      // A ruler without a scale has no time to offer.
      if (time.isValid())
        emit currentTimeChanged(item->row(), time);
    }
    break;
  }
  case QEvent::Wheel: {
    // Qt 4's wheel delta was the dominant axis' angle.
    const QPoint angle = static_cast<QWheelEvent*>(event)->angleDelta();
    const int delta = std::abs(angle.y()) >= std::abs(angle.x()) ? angle.y() : angle.x();
    // A usual wheel notch is 120: forward gives 15 and widens the span, backward gives -15 and
    // narrows it.
    if (delta / 8 > 0)
      m_axle->zoomOut();
    else
      m_axle->zoomIn();
    for (CTimePanelItem* item : qAsConst(m_items))
      item->update();
    updateHoverText();
    update();
    // Ends the wheel event here, so the row list does not scroll while the ruler zooms.
    return true;
  }
  default:
    break;
  }
  return QFrame::eventFilter(watched, event);
}

void CTimePanel::resizeEvent(QResizeEvent* event)
{
  QFrame::resizeEvent(event);
  const int titleWidth = m_tree->columnWidth(0);
  // QRect counts both corners as inside, hence the -1. Starting at the title width lines the
  // ruler's x up with that of the row items.
  m_axle->setGeometry(QRect(QPoint(titleWidth, 0), QPoint(width() - 1, kAxleHeight - 1)));
  m_tree->setGeometry(QRect(QPoint(0, kAxleHeight), QPoint(width() - 1, height() - 1)));
}

void CTimePanel::paintEvent(QPaintEvent* event)
{
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.fillRect(QRect(QPoint(1, 1), QPoint(width(), kAxleHeight)), skinColor(SkinTimePanel));
  painter.setPen(Qt::gray);
  painter.drawLine(0, kAxleHeight, width(), kAxleHeight);
  if (!m_mouseInside)
    return;
  painter.setPen(QPen(Qt::white, 1, Qt::DashDotLine));
  painter.drawText(m_hoverPos.x() + 127, kAxleHeight, m_hoverText);
  // The hover position is in a row item's coordinates; the title column's width turns it into the
  // panel's.
  const int lineX = m_hoverPos.x() + m_tree->columnWidth(0);
  painter.drawLine(lineX, kAxleHeight, lineX, height());
}

void CTimePanel::enterEvent(QEnterEvent* event)
{
  QFrame::enterEvent(event);
  m_mouseInside = true;
}

void CTimePanel::leaveEvent(QEvent* event)
{
  QFrame::leaveEvent(event);
  m_mouseInside = false;
  update();
}
