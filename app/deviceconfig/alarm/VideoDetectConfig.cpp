#include "VideoDetectConfig.h"

#include "VDBlindDetect.h"
#include "VDMotionDetect.h"
#include "VDVideoLoss.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/BoundDevice.h"
#include "deviceconfig/framework/DeviceConfigPanel.h"

#include <QShowEvent>
#include <QTabWidget>

namespace video_detect {

const char* const kMotionTitle = QT_TRANSLATE_NOOP("CVideoDetectConfig", "Motion Detect");
const char* const kMaskingTitle = QT_TRANSLATE_NOOP("CVideoDetectConfig", "Camera Masking");
const char* const kVideoLossTitle = QT_TRANSLATE_NOOP("CVideoDetectConfig", "Video Loss");

}  // namespace video_detect

using namespace video_detect;

CVideoDetectConfig::CVideoDetectConfig(QWidget* parent)
    : CConfigTabContainer(parent),
      m_motion(new CVDMotionDetect(this)),
      m_masking(new CVDBlindDetect(this)),
      m_videoLoss(new CVDVideoLoss(this))
{
  setObjectName(QStringLiteral("CVideoDetectConfig"));
  // Every page as a tab until the first show asks the bound device.
  addTab(m_motion, tr(kMotionTitle));
  addTab(m_masking, tr(kMaskingTitle));
  addTab(m_videoLoss, tr(kVideoLossTitle));
  // Another pair bound while the container is shown: it shows again before
  // the device's abilities are known, and gets its tabs when they are.
  if (auto* hub = qobject_cast<CDeviceConfigWidget*>(parent)) {
    connect(hub->panel(), &CDeviceConfigPanel::abilitiesChanged, this, [this] {
      if (isVisible())
        rebuildTabs();
    });
  }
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
      {kMotionAbility, m_motion, kMotionTitle},
      {kMaskingAbility, m_masking, kMaskingTitle},
      {kVideoLossAbility, m_videoLoss, kVideoLossTitle},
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
