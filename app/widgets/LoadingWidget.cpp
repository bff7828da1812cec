/*
 * Covers a page with an overlay that holds an animation, an upgrade caption and a progress bar in
 * one column. Enabled changes drive the overlay and the movie through the two loading signals.
 * Upgrade reports enter at onUpgradeProgress(), which sorts them by state into a running stage,
 * shown with its own range, or an outcome, shown as a toast before the overlay is taken down. The
 * two upgrading signals swap the animation label out and in.
 */
#include "LoadingWidget.h"

#include "FancyMessageBox.h"
#include "Skin.h"
#include "gateway/FixedText.h"
#include "gateway/GlobalLogic.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

constexpr int kBarWidth = 300;
constexpr int kBarHeight = 30;

// The device's name for the end-of-upgrade toast; empty when the core does
// not know the device.
QString deviceName(long device)
{
  Tarsk_DeviceInfo info{};
  if (CGlobalLogic::instance()->getDeviceInfo(static_cast<int>(device), &info) <= 0)
    return QString();
  return fixedText(info.Name, sizeof(info.Name));
}

}  // namespace

CLoadingWidget::CLoadingWidget(QWidget* parent)
    : QWidget(parent)
    , m_overlay(new QWidget(this))
    , m_upgradeLabel(new QLabel(tr("Upgrade"), m_overlay))
    , m_progressBar(new QProgressBar(m_overlay))
    , m_animationLabel(new QLabel(m_overlay))
    , m_movie(new QMovie(skinPath() + QStringLiteral("/image/loading_124_124.gif"), QByteArray(), this))
{
  buildOverlay();
  connect(this, &CLoadingWidget::showLoading, m_overlay, &QWidget::show);
  connect(this, &CLoadingWidget::showLoading, m_movie, &QMovie::start);
  connect(this, &CLoadingWidget::hideLoading, m_overlay, &QWidget::hide);
  connect(this, &CLoadingWidget::hideLoading, m_movie, &QMovie::stop);
  // Only the animation label is switched by these signals; the caption and the bar are shown and
  // hidden in the two slots.
  connect(this, &CLoadingWidget::showUpgrading, m_animationLabel, &QWidget::hide);
  connect(this, &CLoadingWidget::hideUpgrading, m_animationLabel, &QWidget::show);
}

// The overlay is left visible: it covers the page from its first showing
// until the page's owner enables it.
void CLoadingWidget::buildOverlay()
{
  m_overlay->setObjectName(QStringLiteral("LoadingWidgetOverlay"));
  m_overlay->setAttribute(Qt::WA_StyledBackground);
  auto* column = new QVBoxLayout(m_overlay);
  column->setAlignment(Qt::AlignCenter);
  m_animationLabel->setObjectName(QStringLiteral("PageDisabledForwordPic"));
  m_animationLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_animationLabel->setFixedSize(kAnimationSize, kAnimationSize);
  m_animationLabel->setAccessibleName(tr("Loading"));
  if (m_movie->isValid()) {
    m_animationLabel->setMovie(m_movie);
    m_movie->start();
  }
  m_upgradeLabel->setTextFormat(Qt::PlainText);
  m_upgradeLabel->setAlignment(Qt::AlignCenter);
  m_upgradeLabel->hide();
  m_progressBar->setFixedSize(kBarWidth, kBarHeight);
  m_progressBar->setValue(100);
  // The device's own figure: the last stage runs from 1 to 99, where Qt's
  // share of the range would read one less.
  m_progressBar->setFormat(QStringLiteral("%v%"));
  m_progressBar->hide();
  column->addWidget(m_animationLabel, 0, Qt::AlignCenter);
  column->addWidget(m_upgradeLabel, 0, Qt::AlignCenter);
  column->addWidget(m_progressBar, 0, Qt::AlignCenter);
}

void CLoadingWidget::onShowUpgrading()
{
  // A report can arrive while the page is enabled and its overlay hidden, so the overlay is shown
  // here too.
  m_overlay->show();
  m_upgradeLabel->show();
  m_progressBar->show();
  emit showUpgrading();
}

void CLoadingWidget::onHideUpgrading()
{
  emit hideUpgrading();
  m_overlay->hide();
  m_upgradeLabel->hide();
  m_progressBar->hide();
}

void CLoadingWidget::onUpgradeProgress(long device, long, int, int progress, int state, int)
{
  // States 0 and 1 end the upgrade and 3 to 5 are its stages; any other value leaves the display
  // as it is.
  switch (state) {
  case 0:
    finishUpgrade(device, tr("Upgrade Failed"));
    break;
  case 1:
    finishUpgrade(device, tr("Upgrade Success"));
    break;
  case 3:
    showStage(tr("Downloading"), 0, 100, progress);
    break;
  case 4:
    showStage(tr("SendData"), 0, 100, progress);
    break;
  case 5:
    showStage(tr("Upgrading"), 1, 99, progress);
    break;
  default:
    break;
  }
}

void CLoadingWidget::finishUpgrade(long device, const QString& outcome)
{
  // An unknown device only leaves a gap for its name: the untranslated text is then "Device:
  // Upgrade Failed".
  FancyMessageBox::showMessage(tr("Device:") + deviceName(device) + QLatin1Char(' ') + outcome);
  emit hideUpgrading();
  onHideUpgrading();
}

void CLoadingWidget::showStage(const QString& text, int minimum, int maximum, int progress)
{
  m_upgradeLabel->setText(text);
  // The range has to come before the value, because QProgressBar ignores a value outside its
  // current range. In the stage from 1 to 99 a report of 0 or 100 is therefore not taken over.
  m_progressBar->setRange(minimum, maximum);
  m_progressBar->setValue(progress);
  onShowUpgrading();
}

void CLoadingWidget::resizeEvent(QResizeEvent* event)
{
  m_overlay->resize(size());
  QWidget::resizeEvent(event);
}

void CLoadingWidget::showEvent(QShowEvent* event)
{
  // A derived page creates its own children after this class's constructor has run, so they would
  // lie above the overlay if it were not raised again.
  m_overlay->raise();
  QWidget::showEvent(event);
}

void CLoadingWidget::changeEvent(QEvent* event)
{
  if (event->type() == QEvent::EnabledChange) {
    if (isEnabled())
      emit hideLoading();
    else
      emit showLoading();
  }
  QWidget::changeEvent(event);
}
