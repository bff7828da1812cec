/*
 * Assembles a video cell from a sub window, its title bar and a title label, and passes calls down
 * and clicks up. Playing, zoom and ratio calls go straight to the sub window; clicks come back as
 * its signals and leave again with the cell's native handle attached. Title changes and resizes of
 * the bar both end in fitTitleBar, which hides controls until the title has room. Reset and
 * message signals are connected to the cell's own virtual slots, so a derived cell can change how
 * it reacts.
 */
#include "VideoWidget.h"

#include "CellTitleLabel.h"
#include "SubWidget.h"
#include "VideoFrame.h"
#include "VideoWnd.h"
#include "widgets/Skin.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The title bar's backgrounds: opaque, or half transparent over the cell.
const QColor kOpaqueBar(0, 0, 0, 255);
const QColor kTranslucentBar(0, 0, 0, 128);

void paintTitleBar(QWidget* bar, bool translucent)
{
  // A child widget has no window opacity of its own: the translucent look is
  // the attribute and a background with alpha.
  bar->setAttribute(Qt::WA_TranslucentBackground, translucent);
  QPalette palette = bar->palette();
  palette.setColor(QPalette::Window, translucent ? kTranslucentBar : kOpaqueBar);
  bar->setPalette(palette);
  // Without this flag Qt would not fill the bar with the palette's Window colour set above.
  bar->setAutoFillBackground(true);
}

}  // namespace

CVideoWidget::CVideoWidget(QWidget* parent, int cellNumber, int style)
    : QFrame(parent), m_mainLayout(new QVBoxLayout), m_titleBarLayout(nullptr), m_videoLayout(nullptr),
      m_titleBar(nullptr), m_titleLabel(nullptr), m_subWidget(nullptr), m_cellNumber(cellNumber)
{
  // Registration lets these enums travel through queued connections as well; repeating it for each
  // cell does no harm.
  qRegisterMetaType<Btn_Type_EX>("Btn_Type_EX");
  qRegisterMetaType<WndMessage_type>("WndMessage_type");
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setObjectName(QStringLiteral("CVideoWidget"));

  m_mainLayout->setSpacing(1);
  m_mainLayout->setContentsMargins(0, 0, 0, 0);
  setLayout(m_mainLayout);
  // The sub window has to come first: the title bar and the native handle used below are both
  // taken from it.
  m_subWidget = new QSubWidget(this, cellNumber);
  m_titleBar = m_subWidget->titleBar();
  paintTitleBar(m_titleBar, style > 5);

  m_titleBarLayout = new QHBoxLayout(m_titleBar);
  m_titleBarLayout->setSpacing(10);
  m_titleBarLayout->setContentsMargins(6, 0, 6, 0);
  m_titleLabel = new CCellTitleLabel(m_titleBar);
  m_titleLabel->setStyleSheet(QStringLiteral("QLabel{color:white;background:rgba(0,0,0,0)}"));
  m_titleBarLayout->addWidget(m_titleLabel);
  // The bar's size can change without a title change, so its resize events are watched to fit the
  // title again.
  m_titleBar->installEventFilter(this);
  m_videoLayout = new QVBoxLayout;
  m_videoLayout->setContentsMargins(1, 1, 1, 1);
  m_videoLayout->addWidget(m_subWidget);
  m_mainLayout->addLayout(m_videoLayout);

  // Read once and kept: this value identifies the cell in the signals below and in the grid's
  // searches.
  m_windowHandle = m_subWidget->videoHandle();

  connect(m_subWidget, &QSubWidget::action, this, &CVideoWidget::slot_onMousePress);
  connect(m_subWidget, &QSubWidget::sig_rightBtnClick, this, &CVideoWidget::slot_OnMouseRightClick);
  connect(this, &CVideoWidget::sig_setBtnCheck, this, &CVideoWidget::slot_setBtnCheck);
  connect(this, &CVideoWidget::sig_resetWnd, this, &CVideoWidget::slot_resetWnd);
  connect(this, &CVideoWidget::sig_wndMesInfo, this, &CVideoWidget::slot_wndMesInfo);
  if (parent)
    connectToGrid(parent);
}

// A parent that is not a CVideoWnd makes the cast yield null; the cell then works without these
// connections.
void CVideoWidget::connectToGrid(QWidget* parent)
{
  auto* grid = qobject_cast<CVideoWnd*>(parent);
  if (!grid)
    return;
  connect(m_subWidget, &QSubWidget::sig_RectanglePoint, grid, &CVideoWnd::sig_RectanglePoint);
  connect(m_subWidget, &QSubWidget::sig_selectRegion, grid, &CVideoWnd::sig_SelectRegion);
  connect(this, &CVideoWidget::sig_activWnd, grid, &CVideoWnd::slot_setActiveWnd);
  connect(this, &CVideoWidget::sig_OnBtnClick, grid, &CVideoWnd::slot_OnWndBtnClicked);
  connect(this, &CVideoWidget::sig_dbWndclick, grid, &CVideoWnd::slot_dbWndClick);
  connect(this, &CVideoWidget::sig_OnMouseRightBtnClick, grid, &CVideoWnd::slot_OnRightMouseClick);
  connect(this, &CVideoWidget::sig_colorBtnClicked, grid, &CVideoWnd::slot_ColorBtnClicked);
  connect(this, &CVideoWidget::sig_ptzBtnClicked, grid, &CVideoWnd::slot_PtzBtnClicked);
}

void CVideoWidget::setActive(bool active, bool unused)
{
  if (active == m_active)
    return;
  // Stored before the update is requested, because paintEvent picks the outline colour from it.
  m_active = active;
  m_subWidget->setActive(active, unused);
  // Only the outline changes: the ring along the edge, not the video.
  update(QRegion(rect()) - QRegion(rect().adjusted(2, 2, -2, -2)));
}

void CVideoWidget::setVideoAcceptDrops(bool accept)
{
  m_subWidget->videoFrame()->setAcceptDrops(accept);
}

void CVideoWidget::installVideoEventFilter(QObject* filter)
{
  m_subWidget->videoFrame()->installEventFilter(filter);
}

// Does nothing in the base cell; a derived cell can override it.
void CVideoWidget::setFishEyeEnable(bool, int) {}

void CVideoWidget::setTitle(const QString& text)
{
  showTitle(text);
}

// Shared by setTitle and the reset and message slots. Those slots call it directly, so an override
// of the virtual setTitle does not run for them.
void CVideoWidget::showTitle(const QString& text)
{
  m_titleLabel->setText(text);
  fitTitleBar();
}

// The list keeps plain pointers, so a control must live as long as the cell uses it. It should
// already be in the bar's layout, since hiding it there is what gives the label room. A null
// control adds nothing, but the bar is still fitted.
void CVideoWidget::addYieldingTitleControl(QWidget* control, TitleNeed need)
{
  if (control)
    m_yielding.append({control, need});
  fitTitleBar();
}

void CVideoWidget::fitTitleBar()
{
  // Each fit starts from every control shown: the bar may have grown or the
  // title become shorter since the last one.
  for (QWidget* control : qAsConst(m_givenWay))
    control->show();
  m_givenWay.clear();
  // Suppose the whole title needs 180 pixels, the channel name 90, and the label gets 120. A
  // control with the need Whole is then hidden, while one with the need Channel stays.
  const int channel = m_titleLabel->readableWidth();
  const int whole = m_titleLabel->wholeWidth();
  // The bar is laid out at once after each change, so that the label's
  // width is the one the layout gives it with the skin's fonts and margins.
  auto layOut = [this] {
    m_titleBarLayout->invalidate();
    m_titleBarLayout->activate();
  };
  // The loop goes on after a control that may stay, since a later one can have the larger need.
  // The layout is redone before each test, so the room won by hiding one control may spare the
  // next.
  for (const auto& [control, need] : qAsConst(m_yielding)) {
    layOut();
    if (m_titleLabel->width() >= (need == TitleNeed::Whole ? whole : channel))
      continue;
    // One hidden for another reason stays as it is.
    if (control->isHidden())
      continue;
    control->hide();
    // Only controls hidden by this method are listed, so the next fit does not show one that other
    // code has hidden.
    m_givenWay.append(control);
  }
  // Needed once more because the last control may have been hidden after the loop's final layout.
  layOut();
}

bool CVideoWidget::eventFilter(QObject* watched, QEvent* event)
{
  // The bar already has its new size when this event arrives. The event is only observed and still
  // reaches the bar.
  if (watched == m_titleBar && event->type() == QEvent::Resize)
    fitTitleBar();
  return QFrame::eventFilter(watched, event);
}

void CVideoWidget::slot_setBtnCheck(Btn_Type_EX, bool) {}

void CVideoWidget::slot_resetWnd()
{
  m_subWidget->resetMode();
  showTitle(QString());
}

void CVideoWidget::slot_wndMesInfo(WndMessage_type type, int, QString text)
{
  // Messages of any other type are ignored, and the number passed along is not used here.
  if (type == WndMessage_Title)
    showTitle(text);
  else if (type == WndMessage_Overlay)
    m_subWidget->setOverlayText(text);
}

void CVideoWidget::slot_onMousePress(QSubWidget*)
{
  emit sig_activWnd(m_windowHandle);
}

void CVideoWidget::slot_OnMouseRightClick()
{
  // Activation goes out first, so a directly connected grid has selected this cell before it
  // handles the right click.
  emit sig_activWnd(m_windowHandle);
  emit sig_OnMouseRightBtnClick(m_windowHandle);
}

void CVideoWidget::slot_dbVideoWidget()
{
  emit sig_dbWndclick(m_windowHandle);
}

void CVideoWidget::slot_OnChangeProtortion(int mode)
{
  emit sig_activWnd(m_windowHandle);
  emit sig_ChangeProtortion(m_windowHandle, mode);
  setFocus();
}

void CVideoWidget::slot_OnChangeFishMode(int mode)
{
  emit sig_activWnd(m_windowHandle);
  emit sig_ChangeFishMode(m_windowHandle, mode);
  setFocus();
}

void CVideoWidget::setPlaying(bool playing)
{
  m_subWidget->setPlaying(playing);
}

bool CVideoWidget::isPlaying() const
{
  return m_subWidget->isPlaying();
}

void CVideoWidget::setZoomMode(int mode)
{
  m_subWidget->setZoomMode(mode);
}

bool CVideoWidget::isDigitalZoom() const
{
  return m_subWidget->isZoomSelecting();
}

void CVideoWidget::setZoomRegion(int left, int top, int right, int bottom)
{
  m_subWidget->setZoomRegion(left, top, right, bottom);
}

void CVideoWidget::repaintVideo()
{
  m_subWidget->repaint();
}

void CVideoWidget::setZoomRectangle(const QPoint& start, const QPoint& end)
{
  m_subWidget->setZoomRectangle(start, end);
}

void CVideoWidget::setVideoRatio(double ratio)
{
  m_subWidget->setVideoRatio(ratio);
}

void CVideoWidget::setRealRatio(double ratio)
{
  m_subWidget->setRealRatio(ratio);
}

void CVideoWidget::setKeepPictureRatio(bool keep)
{
  m_subWidget->setKeepPictureRatio(keep);
}

void CVideoWidget::setKeepProportion(bool keep)
{
  m_subWidget->setKeepProportion(keep);
}

void CVideoWidget::sendWndMessage(WndMessage_type type, int value, const QString& text)
{
  // Sent as a signal rather than a direct call, so a call from another thread is queued to the
  // cell's own thread.
  emit sig_wndMesInfo(type, value, text);
}

void CVideoWidget::paintEvent(QPaintEvent* event)
{
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setPen(skinColor(m_active ? SkinVideoWidgetSelected : SkinVideoWidgetUnSelected));
  painter.setBrush(Qt::NoBrush);
  // A one pixel pen draws the right and bottom edges at x + width and y + height. In a cell of 400
  // by 300 the outline thus ends at 399 and 299, still inside.
  painter.drawRect(0, 0, width() - 1, height() - 1);
}

void CVideoWidget::resizeEvent(QResizeEvent* event)
{
  QFrame::resizeEvent(event);
  // A cell 320 wide gets a bar of 316; below 4 the width stops at 0 instead of going negative. The
  // height is kept.
  m_titleBar->setFixedSize(qMax(0, width() - 4), m_titleBar->height());
}

void CVideoWidget::showEvent(QShowEvent* event)
{
  QFrame::showEvent(event);
  // A sub window taken away (to full screen) comes back into the cell.
  if (m_videoLayout->indexOf(m_subWidget) < 0) {
    if (m_subWidget->parentWidget() != this)
      m_subWidget->setParent(this);
    m_videoLayout->addWidget(m_subWidget);
    // setParent hides a widget, so it has to be shown explicitly.
    m_subWidget->show();
  }
}

void CVideoWidget::hideEvent(QHideEvent* event)
{
  QFrame::hideEvent(event);
  // An explicit hide: showing the cell again does not bring the bar back by itself.
  m_titleBar->hide();
}
