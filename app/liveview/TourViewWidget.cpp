/*
 * Adds a close button to a video cell's title bar and ties the bar's visibility to activation.
 */
#include "TourViewWidget.h"

#include "widgets/Skin.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

CTourViewWidget::CTourViewWidget(QWidget* parent, int cellNumber, int style)
    : CVideoWidget(parent, cellNumber, style), m_closeButton(new QToolButton(titleBar()))
{
  m_closeButton->setMaximumSize(18, 18);
  m_closeButton->setFocusPolicy(Qt::TabFocus);
  QIcon icon;
  icon.addPixmap(skinPixmap(QStringLiteral(":/resources/images/close.png")), QIcon::Normal, QIcon::Off);
  m_closeButton->setIcon(icon);
  titleBarLayout()->addWidget(m_closeButton);
  titleBar()->raise();
  connect(m_closeButton, &QToolButton::clicked, this, &CTourViewWidget::slot_onStopClick);
  retranslate();
}

void CTourViewWidget::setActive(bool active, bool)
{
  CVideoWidget::setActive(active, false);
  // Comes after the base call, so activation has the last word on the bar.
  titleBar()->setVisible(active);
}

void CTourViewWidget::slot_onStopClick()
{
  // The cell is announced as active before the stop request goes out, both with the same handle.
  emit sig_activWnd(videoHandle());
  emit sig_OnBtnClick(videoHandle(), Btn_Stop);
}

// The base class isn't called, so its show handling doesn't run for this cell.
void CTourViewWidget::showEvent(QShowEvent*) {}

void CTourViewWidget::changeEvent(QEvent* event)
{
  // Repeats the constructor's retranslate, keeping the button's texts in the current language.
  if (event->type() == QEvent::LanguageChange)
    retranslate();
  CVideoWidget::changeEvent(event);
}

void CTourViewWidget::retranslate()
{
  m_closeButton->setToolTip(tr("Close"));
  m_closeButton->setAccessibleName(tr("Close"));
}
