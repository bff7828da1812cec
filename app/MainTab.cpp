#include "MainTab.h"

#include <QApplication>
#include <QDrag>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

const char* const CMainTab::kDragFormat = "Type";
const char* const CMainTab::kDragPayload = "123456";

CMainTab::CMainTab(QWidget* parent)
    : QWidget(parent)
    , m_tabButton(new QToolButton(this))
    , m_closeButton(new QToolButton(this))
{
  qRegisterMetaType<sTabInfo>("sTabInfo");
  setObjectName(QStringLiteral("MainTab"));
  setCursor(Qt::PointingHandCursor);
  setAcceptDrops(false);

  m_tabButton->setObjectName(QStringLiteral("MainTabButton"));
  m_tabButton->setObjectName(QStringLiteral("MainTapButton"));
  m_tabButton->setCheckable(true);
  m_tabButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_tabButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  m_tabButton->setIconSize(QSize(40, 40));
  // The tab sees the presses and moves on its button, which covers it.
  m_tabButton->installEventFilter(this);

  m_closeButton->setObjectName(QStringLiteral("TabCloseButton"));
  m_closeButton->setFixedSize(20, 20);
  m_closeButton->hide();

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_tabButton);

  connect(m_tabButton, &QToolButton::clicked, this, &CMainTab::clicked);
  connect(m_tabButton, &QToolButton::toggled, this, &CMainTab::onToggled);
  connect(m_closeButton, &QToolButton::clicked, this, &CMainTab::onClosed);
  setTexts();
}

void CMainTab::setTexts()
{
  m_closeButton->setToolTip(tr("Close"));
  m_closeButton->setAccessibleName(tr("Close"));
  if (m_info.closable)
    setToolTip(tr("Drag Out of the window"));
}

void CMainTab::setTabInfo(const sTabInfo& info)
{
  m_info = info;
  m_tabButton->setText(info.name);
  m_tabButton->setIcon(info.icon);
  m_tabButton->setIconSize(QSize(40, 40));
  m_tabButton->setAccessibleName(info.name);
  setTexts();
}

bool CMainTab::canDrag() const
{
  return m_info.closable && m_tabButton->isChecked();
}

void CMainTab::onClosed()
{
  emit closed(m_tabButton);
}

void CMainTab::onToggled(bool)
{
}

bool CMainTab::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_tabButton && handleButtonMouse(event))
    return true;
  return QWidget::eventFilter(watched, event);
}

// True when a drag took the move, so the button does not see it as a click.
bool CMainTab::handleButtonMouse(QEvent* event)
{
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton)
      m_pressPos = m_tabButton->mapTo(this, mouse->position().toPoint());
    return false;
  }
  if (event->type() != QEvent::MouseMove)
    return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (!(mouse->buttons() & Qt::LeftButton) || !canDrag())
    return false;
  const QPoint pos = m_tabButton->mapTo(this, mouse->position().toPoint());
  if ((pos - m_pressPos).manhattanLength() < QApplication::startDragDistance())
    return false;
  startDrag();
  return true;
}

QPixmap CMainTab::dragPicture() const
{
  QWidget* window = m_info.page ? m_info.page->window() : nullptr;
  if (window && window->isVisible() && window->windowHandle()) {
    // A screen grab, since the page's video cells are native windows that a
    // widget grab leaves out.
    QScreen* screen = window->windowHandle()->screen();
    QPixmap picture = screen ? screen->grabWindow(window->winId()) : QPixmap();
    if (picture.isNull())
      picture = window->grab();
    if (!picture.isNull())
      return picture.scaled(kDragPictureWidth, kDragPictureHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  return m_tabButton->icon().pixmap(kIconPictureSize, kIconPictureSize);
}

void CMainTab::startDrag()
{
  // Qt deletes the drag once it is over.
  auto* drag = new QDrag(this);
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kDragFormat), QByteArray(kDragPayload));
  drag->setMimeData(mime);
  drag->setPixmap(dragPicture());
  // A bar that takes the drop may take this tab off its own bar meanwhile.
  const QPointer<CMainTab> alive(this);
  const Qt::DropAction result = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
  if (!alive)
    return;
  // The drop took the release: the button must not stay pressed.
  m_tabButton->setDown(false);
  // A move or no action: nothing took it as a tab (a page, the desktop). A
  // bar that takes it answers with a target move, a bar's own tab with a link.
  if (result != Qt::MoveAction && result != Qt::IgnoreAction)
    return;
  // The first signal takes this tab off its bar; the bar deletes it later,
  // so the second one still comes from a live tab.
  const sTabInfo info = m_info;
  emit closed(m_tabButton);
  emit dropWidget(info, 0);
}

void CMainTab::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  m_closeButton->move(width() - 20, -1);
  m_closeButton->raise();
}

void CMainTab::enterEvent(QEnterEvent* event)
{
  if (m_info.closable)
    m_closeButton->show();
  QWidget::enterEvent(event);
}

void CMainTab::leaveEvent(QEvent* event)
{
  m_closeButton->hide();
  QWidget::leaveEvent(event);
}

void CMainTab::changeEvent(QEvent* event)
{
  if (event->type() == QEvent::LanguageChange)
    setTexts();
  QWidget::changeEvent(event);
}
