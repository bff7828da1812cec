/*
 * Fills the title bar of a live-view cell with controls and turns the button clicks into signals.
 * Each button slot emits sig_activWnd with the cell's video handle first and the command second,
 * so that a directly connected receiver knows the active cell before it acts. The commands are not
 * carried out here; slot_setBtnCheck lets the outside set the audio and record buttons to the real
 * state. The constructor adds the controls in layout order and sets the texts last, since
 * retranslate uses every one of them.
 */
#include "MonitorWidget.h"

#include "SubWidget.h"
#include "ToolButtonPainter.h"
#include "widgets/Skin.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace {
// An upper bound that keeps the buttons inside the 20-pixel bar.
const QSize kLiveButtonSize(18, 18);
const int kLiveTitleBarHeight = 20;
}  // namespace

CMonitorWidget::CMonitorWidget(QWidget* parent, int cellNumber, int style)
    : CVideoWidget(parent, cellNumber, style)
{
  buildProportionBox();
  m_recordButton = addButton(":/resources/images/unrecord.png", ":/resources/images/record.png", nullptr, true,
                             true, &CMonitorWidget::slot_onRecordClick);
  m_snapshotButton = addButton(":/resources/images/snapshot.png", nullptr, ":/resources/images/snapshot2.png",
                               false, true, &CMonitorWidget::slot_onCaptureClick);
  m_audioButton = addButton(":/resources/images/unaudio.png", ":/resources/images/audio.png", nullptr, true, true,
                            &CMonitorWidget::slot_onAudioClick);
  m_ptzButton = addButton(":/resources/images/ptz.png", nullptr, ":/resources/images/ptz2.png", false, true,
                          &CMonitorWidget::onPtzClick);
  m_colorButton = addButton(":/resources/images/color.png", nullptr, ":/resources/images/color2.png", false, true,
                            &CMonitorWidget::onColorClick);
  m_closeButton = addButton(":/resources/images/close.png", nullptr, nullptr, false, false,
                            &CMonitorWidget::slot_onStopClick);
  titleBar()->setFixedHeight(kLiveTitleBarHeight);
  titleBar()->raise();
  // Where the title lacks room: the proportion box goes before any of the
  // title is cut, then the buttons the monitor tool bar repeats for the
  // selected cell go while the channel's name does not fit; PTZ, colour and
  // close, which only the cell offers, stay.
  addYieldingTitleControl(m_proportionBox, TitleNeed::Whole);
  for (QToolButton* button : {m_audioButton, m_snapshotButton, m_recordButton})
    addYieldingTitleControl(button, TitleNeed::Channel);
  // Connected only after the box is filled: adding the first item moves the index from -1 to 0,
  // which would otherwise call the slot during construction.
  connect(m_proportionBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &CMonitorWidget::slot_OnChangeProtortion);
  retranslate();
}

void CMonitorWidget::buildProportionBox()
{
  m_proportionBox = new QComboBox(this);
  // Empty entries reserve the indices 0 to 3; retranslate gives them their texts.
  for (int i = 0; i < 4; ++i)
    m_proportionBox->addItem(QIcon(), QString());
  m_proportionBox->setMinimumWidth(20);
  m_proportionBox->setMaximumWidth(80);
  // Inside the bar's height: the skin's box padding would reach below it.
  m_proportionBox->setMaximumHeight(kLiveTitleBarHeight);
  // The drop-down list stays 80 pixels wide even when the box itself is squeezed to 20.
  m_proportionBox->view()->setFixedWidth(80);
  m_proportionBox->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  m_proportionBox->setStyleSheet(QStringLiteral("QComboBox{background-color:transparent;color:rgb(0,255,0);}"));
  m_proportionBox->setFocusPolicy(Qt::NoFocus);
  m_proportionBox->setCurrentIndex(0);
  titleBarLayout()->addWidget(m_proportionBox);
}

// off shows normally (a checkable button: unchecked), on while checked,
// selected in the icon's selected mode.
QToolButton* CMonitorWidget::addButton(const char* off, const char* on, const char* selected, bool checkable,
                                       bool painted, void (CMonitorWidget::*slot)())
{
  auto* button = new QToolButton(titleBar());
  QIcon icon;
  icon.addPixmap(skinPixmap(QLatin1String(off)), QIcon::Normal, QIcon::Off);
  // QIcon falls back on the pictures it has when one is missing for a mode or state, so a null
  // here means that the off picture serves there too.
  if (on)
    icon.addPixmap(skinPixmap(QLatin1String(on)), QIcon::Normal, QIcon::On);
  if (selected)
    icon.addPixmap(skinPixmap(QLatin1String(selected)), QIcon::Selected, QIcon::Off);
  button->setIcon(icon);
  button->setMaximumSize(kLiveButtonSize);
  button->setFocusPolicy(Qt::TabFocus);
  button->setCheckable(checkable);
  if (painted)
    button->installEventFilter(CToolButtonPainter::instance());
  titleBarLayout()->addWidget(button);
  // A checkable button has toggled itself before clicked is emitted, so its new picture shows at
  // once, ahead of any answer through slot_setBtnCheck.
  connect(button, &QToolButton::clicked, this, slot);
  return button;
}

void CMonitorWidget::retranslate()
{
  m_proportionBox->setToolTip(tr("Video Proportion"));
  m_proportionBox->setAccessibleName(tr("Video Proportion"));
  // The position is the index handed to slot_OnChangeProtortion, so 2 must stay 4:3. Only the
  // texts are replaced, and a language switch keeps the selection.
  const QString items[] = {tr("Auto"), tr("Original"), tr("4:3"), tr("16:9")};
  for (int i = 0; i < 4; ++i)
    m_proportionBox->setItemText(i, items[i]);
  const struct {
    QToolButton* button;
    QString text;
  } buttons[] = {{m_recordButton, tr("Record")}, {m_snapshotButton, tr("Snapshot")}, {m_audioButton, tr("Audio")},
                 {m_ptzButton, tr("PTZ")},       {m_colorButton, tr("Video Color")}, {m_closeButton, tr("Close")}};
  for (const auto& b : buttons) {
    b.button->setToolTip(b.text);
    b.button->setAccessibleName(b.text);
  }
}

void CMonitorWidget::changeEvent(QEvent* event)
{
  if (event->type() == QEvent::LanguageChange)
    retranslate();
  CVideoWidget::changeEvent(event);
}

// setChecked emits toggled but not clicked, so setting the state from outside does not send a
// command back. Other button types are ignored.
void CMonitorWidget::slot_setBtnCheck(Btn_Type_EX type, bool checked)
{
  if (type == Btn_Audio)
    m_audioButton->setChecked(checked);
  else if (type == Btn_Record)
    m_recordButton->setChecked(checked);
}

// Unchecks audio without a clicked signal, so this step sends no audio command.
void CMonitorWidget::slot_resetWnd()
{
  m_audioButton->setChecked(false);
  CVideoWidget::slot_resetWnd();
}

void CMonitorWidget::slot_onStopClick()
{
  emit sig_activWnd(videoHandle());
  emit sig_OnBtnClick(videoHandle(), Btn_Stop);
}

void CMonitorWidget::slot_onRecordClick()
{
  emit sig_activWnd(videoHandle());
  emit sig_OnBtnClick(videoHandle(), Btn_Record);
}

void CMonitorWidget::slot_onCaptureClick()
{
  emit sig_activWnd(videoHandle());
  emit sig_OnBtnClick(videoHandle(), Btn_Capture);
}

void CMonitorWidget::slot_onAudioClick()
{
  emit sig_activWnd(videoHandle());
  emit sig_OnBtnClick(videoHandle(), Btn_Audio);
}

// sig_onPtzClicked carries no handle, so the sig_activWnd before it is what names the cell;
// onColorClick relies on the same order.
void CMonitorWidget::onPtzClick()
{
  emit sig_activWnd(videoHandle());
  emit sig_onPtzClicked();
}

void CMonitorWidget::onColorClick()
{
  emit sig_activWnd(videoHandle());
  emit sig_colorBtnClicked();
}

// A false is ignored; only a request to show is passed on.
void CMonitorWidget::onShowPtzWidget(bool show)
{
  if (show)
    emit sig_ptzBtnClicked();
}

// Replaces the base's show handling: the bar with its buttons appears only
// while video plays.
void CMonitorWidget::showEvent(QShowEvent*)
{
  // The bar of an idle cell is left as it is, not hidden here.
  if (subWidget()->isPlaying())
    titleBar()->show();
}
