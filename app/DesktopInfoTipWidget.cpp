/*
 * Shows the number of unprocessed alarms beside an animation in a frameless window that the
 * operator can drag. Each call of onUpdateUnprocessedInfoNum sets number, colour and animation
 * together, so they agree. A left press stores the offset that later moves use, and a double click
 * only emits showFunction, leaving it to the receiver to open the alarm page. Hiding from the
 * context menu also sets a flag; this class does not check it itself, so code that shows the tip
 * has to ask hiddenByOperator().
 */
#include "DesktopInfoTipWidget.h"

#include "FuncWidgetManager.h"
#include "widgets/FramelessDialogChrome.h"
#include "widgets/Skin.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QMovie>
#include <QPalette>

QPoint CDesktopInfoTipWidget::s_dragOffset;

CDesktopInfoTipWidget::CDesktopInfoTipWidget(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_labelMovie(new QLabel(this)),
      m_labelInfo(new QLabel(this)),
      m_movie(new QMovie(this))
{
  buildForm();
  loadAnimation();
}

void CDesktopInfoTipWidget::buildForm()
{
  setObjectName("DesktopInfoTipWidget");
  setAttribute(Qt::WA_StyledBackground);
  setWindowTitle(QString());
  setToolTip(tr("Double click to see the messages"));
  resize(kStartWidth, kStartHeight);
  setWindowOpacity(0.85);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_labelMovie->setObjectName("DesktopInfoForwordMovie");
  m_labelMovie->setAlignment(Qt::AlignCenter);
  m_labelMovie->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  layout->addWidget(m_labelMovie, 0, 0);
  m_labelInfo->setObjectName("DesktopInfoLabel");
  QFont font("Arial", 28);
  font.setBold(true);
  m_labelInfo->setFont(font);
  m_labelInfo->setAlignment(Qt::AlignCenter);
  m_labelInfo->setText("0");
  setNumberColor(Qt::black);
  layout->addWidget(m_labelInfo, 0, 1);
}

void CDesktopInfoTipWidget::loadAnimation()
{
  m_movie->setFileName(skinPath() + "/image/alarmtip.gif");
  // Starting it once is what gives the movie its frame size.
  m_movie->start();
  const QSize frame = m_movie->currentImage().size();
  m_movie->stop();
  // A file that is missing or unreadable leaves a null image, whose size is empty, and so falls
  // through to the still picture. On success the window takes the height of the frame, and only
  // its width stays free.
  if (m_movie->isValid() && !frame.isEmpty()) {
    m_labelMovie->setMovie(m_movie);
    m_labelMovie->setFixedSize(frame);
    setFixedHeight(frame.height());
    return;
  }
  // Without the skin's animation the built-in alarm pin stands in; the number works all the same.
  const QPixmap still = skinPixmap(":/images/map_Alarm.png");
  m_labelMovie->setPixmap(still);
  // A null pixmap has no size, so the label gets a square of kStartHeight, 45 by 45, and the
  // number keeps its place.
  m_labelMovie->setFixedSize(still.isNull() ? QSize(kStartHeight, kStartHeight) : still.size());
  setFixedHeight(kStartHeight);
}

void CDesktopInfoTipWidget::onUpdateUnprocessedInfoNum(int /*total*/, int unprocessed)
{
  // A negative count is treated like zero, so the label never shows a minus sign.
  if (unprocessed <= 0) {
    setNumberColor(Qt::black);
    m_labelInfo->setText("0");
    m_movie->stop();
    return;
  }
  setNumberColor(Qt::red);
  m_labelInfo->setText(QString::number(unprocessed));
  if (m_movie->state() != QMovie::Running)
    m_movie->start();
}

void CDesktopInfoTipWidget::setNumberColor(const QColor& color)
{
  QPalette palette = m_labelInfo->palette();
  palette.setColor(QPalette::All, QPalette::WindowText, color);
  m_labelInfo->setPalette(palette);
  // The application's style sheet gives every widget the skin's text colour,
  // which would win over the palette; the label's own sheet wins over that.
  m_labelInfo->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
}

void CDesktopInfoTipWidget::mousePressEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton) {
    // Example: a press at (500,300) with the corner at (460,280) stores (40,20); moving the mouse
    // to (510,305) then puts the corner at (470,285).
    s_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    event->accept();
  } else if (event->button() == Qt::RightButton)
    runContextMenu(event->globalPosition().toPoint());
}

void CDesktopInfoTipWidget::mouseMoveEvent(QMouseEvent* event)
{
  // A move event carries no button of its own, so the held buttons are tested, not button().
  if (!(event->buttons() & Qt::LeftButton))
    return;
  move(event->globalPosition().toPoint() - s_dragOffset);
  event->accept();
}

void CDesktopInfoTipWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton)
    emit showFunction(FuncAlarmInfo);
}

void CDesktopInfoTipWidget::runContextMenu(const QPoint& globalPos)
{
  QMenu menu(this);
  menu.addAction(tr("Hide"), this, &CDesktopInfoTipWidget::hideByOperator);
  // The menu lives on the stack and exec() blocks in its own event loop, so the pointer is valid
  // only until exec() returns and must be cleared right after.
  m_contextMenu = &menu;
  menu.exec(globalPos);
  m_contextMenu = nullptr;
}

void CDesktopInfoTipWidget::hideByOperator()
{
  m_hiddenByOperator = true;
  hide();
}

void CDesktopInfoTipWidget::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  // The mask is a fixed shape for one size. It has to be made again at each resize, or a window
  // that grew would stay cut to its old outline.
  setMask(CFramelessDialogChrome::roundedMask(size(), kMaskRadius));
}
