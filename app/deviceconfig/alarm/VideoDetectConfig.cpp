#include "VideoDetectConfig.h"

#include "VDBlindDetect.h"
#include "VDMotionDetect.h"
#include "VDVideoLoss.h"

#include "deviceconfig/framework/BoundDevice.h"

#include <QShowEvent>
#include <QTabWidget>

CVideoDetectConfig::CVideoDetectConfig(QWidget* parent)
    : CConfigTabContainer(parent),
      m_motion(new CVDMotionDetect(this)),
      m_masking(new CVDBlindDetect(this)),
      m_videoLoss(new CVDVideoLoss(this))
{
  setObjectName(QStringLiteral("CVideoDetectConfig"));
  for (QWidget* page : {static_cast<QWidget*>(m_motion), static_cast<QWidget*>(m_masking),
                        static_cast<QWidget*>(m_videoLoss)})
    page->hide();
  connect(m_motion, &CVDMotionDetect::catchPicture, this, &CVideoDetectConfig::catchPicture);
  connect(this, &CVideoDetectConfig::updateCapturePic, m_motion, &CVDMotionDetect::onUpdateCapturePic);
}

void CVideoDetectConfig::rebuildTabs()
{
  const struct {
    int ability;
    CConfigPageBase* page;
    const char* title;
  } pages[] = {
      {kMotionAbility, m_motion, QT_TR_NOOP("Motion Detect")},
      {kMaskingAbility, m_masking, QT_TR_NOOP("Camera Masking")},
      {kVideoLossAbility, m_videoLoss, QT_TR_NOOP("Video Loss")},
  };
  QList<QWidget*> offered;
  for (const auto& tab : pages) {
    if (bound_device::ability(tab.ability) != 0)
      offered.append(tab.page);
  }
  QTabWidget* tabs = tabWidget();
  QList<QWidget*> present;
  for (int i = 0; i < tabs->count(); ++i)
    present.append(tabs->widget(i));
  // The same set again: taking the shown page out and in would have it
  // fetch its record twice.
  if (present != offered) {
    while (tabs->count() > 0)
      tabs->removeTab(0);
    for (const auto& tab : pages) {
      if (offered.contains(tab.page))
        addTab(tab.page, tr(tab.title));
      else
        tab.page->hide();
    }
  }
  tabs->setCurrentIndex(0);
  updateButtons();
}

void CVideoDetectConfig::showEvent(QShowEvent* event)
{
  if (!event->spontaneous())
    rebuildTabs();
  CConfigTabContainer::showEvent(event);
}
