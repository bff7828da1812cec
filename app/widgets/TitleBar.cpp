/*
 * Draws the title and places the minimise, maximise and close buttons for a host window, which it
 * also moves when dragged. The constructor makes the buttons; setSkin gives them size and images
 * and then lays them out, as every resize does again. m_maximized selects the texts of the middle
 * button and the direction of a double click. A press records the starting positions that later
 * moves are measured from.
 */
#include "TitleBar.h"

#include "Skin.h"
#include "gateway/AppSettings.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

CTitleBar::CTitleBar(QWidget* host)
    : QFrame(host)
    , m_host(host)
    , m_minButton(makeButton("SysMin"))
    , m_maxButton(makeButton("SysMax"))
    , m_closeButton(makeButton("SysClose"))
{
  setButtonTexts();
  connect(m_minButton, &QToolButton::clicked, this, [this] { onMinimal(); });
  connect(m_maxButton, &QToolButton::clicked, this, [this](bool checked) { onMaxNormal(checked); });
  connect(m_closeButton, &QToolButton::clicked, this, [this] { onClose(); });
  // With the system frame kept, the window manager's own buttons serve.
  if (settingHasFrame()) {
    // Hiding does not affect layoutButtons, which places all three buttons whether they show or
    // not.
    m_minButton->hide();
    m_maxButton->hide();
    m_closeButton->hide();
  }
}

QToolButton* CTitleBar::makeButton(const char* objectName)
{
  auto* button = new QToolButton(this);
  button->setObjectName(objectName);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  button->setAutoRaise(true);
  return button;
}

void CTitleBar::setButtonTexts()
{
  m_minButton->setToolTip(tr("Min"));
  m_minButton->setAccessibleName(tr("Minimise"));
  m_maxButton->setToolTip(m_maximized ? tr("Normal") : tr("Max"));
  m_maxButton->setAccessibleName(m_maximized ? tr("Restore") : tr("Maximise"));
  m_closeButton->setToolTip(tr("Close"));
  m_closeButton->setAccessibleName(tr("Close"));
}

// The program's own skin goes through the skin's image lookup (double-size
// pictures, missing images counted); any other folder is read as given.
QIcon CTitleBar::skinFolderIcon(const QString& skinFolder, const QString& relative)
{
  // Before the first loadSkin skinPath is empty too, so an empty folder must not count as the
  // program's own skin.
  if (!skinFolder.isEmpty() && skinFolder == skinPath())
    return skinIcon(relative);
  return QIcon(skinFolder + relative);
}

void CTitleBar::setSkin(const QString& skinFolder)
{
  setObjectName("DlgTitleBar");
  const struct {
    QToolButton* button;
    const char* image;
  } faces[] = {{m_minButton, "/buttons/sys_min.png"},
               {m_maxButton, "/buttons/sys_max.png"},
               {m_closeButton, "/buttons/sys_cls.png"}};
  for (const auto& face : faces) {
    // The size has to be fixed before layoutButtons below, which computes the positions from the
    // button's width and height.
    face.button->setFixedSize(m_buttonSize);
    face.button->setIcon(skinFolderIcon(skinFolder, face.image));
  }
  // Being checkable makes clicked carry the new check state, which the connected handler passes to
  // onMaxNormal.
  m_maxButton->setCheckable(true);
  layoutButtons();
}

void CTitleBar::setTitle(const QString& title)
{
  m_title = title;
  if (m_host)
    m_host->setWindowTitle(title);
  update();
}

void CTitleBar::setTextColor(const QColor& color)
{
  m_textColor = color;
  update();
}

void CTitleBar::setMinimizeHidden(bool hidden)
{
  m_minimizeHidden = hidden;
  // With the system frame the button stays hidden whatever the argument. The stored flag also
  // switches off maximising by double click.
  m_minButton->setVisible(!hidden && !settingHasFrame());
}

void CTitleBar::paintEvent(QPaintEvent* event)
{
  // The frame is painted first so that the title lies on top of it.
  QFrame::paintEvent(event);
  QPainter painter(this);
  QFont font = this->font();
  font.setPointSize(12);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(m_textColor);
  painter.drawText(rect(), m_textAlignment, m_title);
}

// Right-aligned from the close button, 2 pixels apart.
void CTitleBar::layoutButtons()
{
  const int w = width();
  const int bw = m_closeButton->width();
  const int bh = m_closeButton->height();
  const int y = (height() - bh) / 2;
  // With a width of 400 and buttons 20 wide, the left edges are 375, 353 and 331, which leaves 5
  // pixels at the right border.
  m_closeButton->move(w - bw - 5, y);
  m_maxButton->move(w - 2 * bw - 7, y);
  m_minButton->move(w - 3 * bw - 9, y);
}

void CTitleBar::resizeEvent(QResizeEvent* event)
{
  QFrame::resizeEvent(event);
  layoutButtons();
}

void CTitleBar::mousePressEvent(QMouseEvent* event)
{
  if (event->button() != Qt::LeftButton || !m_host)
    return;
  m_dragging = true;
  m_hostPosAtPress = m_host->pos();
  // Global coordinates are needed because the bar moves along with its host; local ones would
  // shift under the pointer during the drag.
  m_mousePosAtPress = event->globalPosition().toPoint();
}

void CTitleBar::mouseMoveEvent(QMouseEvent* event)
{
  if (!m_dragging || !m_host)
    return;
  const QPoint offset = event->globalPosition().toPoint() - m_mousePosAtPress;
  if (m_maximized)
    onMaxNormal(true);
  // The offset is the whole way since the press, not the last step: a host at (100, 100) and a
  // pointer moved by (20, -5) give (120, 95), so no rounding or lost event adds up.
  m_host->move(m_hostPosAtPress + offset);
}

void CTitleBar::mouseReleaseEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton)
    m_dragging = false;
  QFrame::mouseReleaseEvent(event);
}

void CTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton && !m_minimizeHidden)
    onMaxNormal(!m_maximized);
}

void CTitleBar::changeEvent(QEvent* event)
{
  // The texts were translated when they were set, so a language change has to set them again.
  if (event->type() == QEvent::LanguageChange)
    setButtonTexts();
  QFrame::changeEvent(event);
}
