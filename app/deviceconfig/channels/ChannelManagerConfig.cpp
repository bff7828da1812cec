/*
 * Holds three channel pages as tabs and decides at each showing whether the digital channel page
 * is among them. The pages live as long as the container; only their place in the tab set changes.
 * Results for digital channels pass straight through its signals to that page.
 */
#include "ChannelManagerConfig.h"

#include "ChannelModeConfig.h"
#include "DigitalChannelConfig.h"
#include "DigitalChannelStatusConfig.h"
#include "deviceconfig/framework/BoundDevice.h"

#include <QTabWidget>

CChannelManagerConfig::CChannelManagerConfig(QWidget* parent)
    : CConfigTabContainer(parent),
      m_digital(new CDigitalChannelConfig(this)),
      m_status(new CDigitalChannelStatusConfig(this)),
      m_mode(new CChannelModeConfig(this))
{
  setObjectName(QStringLiteral("CChannelManagerConfig"));
  connect(this, &CChannelManagerConfig::updateDigRemoteChannelConfig, m_digital,
          &CDigitalChannelConfig::updateDigRemoteChannelConfig);
  connect(this, &CChannelManagerConfig::updateDigRemoteChannelSearchDevice, m_digital,
          &CDigitalChannelConfig::updateDigRemoteChannelSearchDevice);
  connect(this, &CChannelManagerConfig::updateDigitalChannelModifyDeviceIP, m_digital,
          &CDigitalChannelConfig::updateDigitalChannelModifyDeviceIP);
  // Leaving by OK or Cancel: the next visit shows the device's record anew.
  connect(this, &CConfigTabContainer::returnToMainPanel, m_digital, &CDigitalChannelConfig::clearLoaded);
  // All three until a visit shows which the bound device gets.
  addTab(m_digital, tr("Digital Channel"));
  addTab(m_status, tr("Channel Status"));
  addTab(m_mode, tr("Channel Mode"));
}

bool CChannelManagerConfig::offersDigitalChannels()
{
  return g_configDeviceType == kNetworkRecorderType && g_configDigitalChannels > 0;
}

// A call on a container already visible leaves the tabs and the current page alone.
void CChannelManagerConfig::setVisible(bool visible)
{
  // Before the pages show: the tabs of the device bound now, the first in front.
  if (visible && !isVisible())
    rebuildTabs();
  CConfigTabContainer::setVisible(visible);
}

void CChannelManagerConfig::rebuildTabs()
{
  QTabWidget* tabs = tabWidget();
  const bool digital = offersDigitalChannels();
  const bool hasDigital = tabs->indexOf(m_digital) >= 0;
  if (digital != hasDigital) {
    // Taking tabs out and in moves the current index several times; blocked signals keep those
    // passing changes from being announced.
    tabs->blockSignals(true);
    while (tabs->count() > 0)
      tabs->removeTab(0);
    if (digital)
      addTab(m_digital, tr("Digital Channel"));
    else
      m_digital->hide();
    addTab(m_status, tr("Channel Status"));
    addTab(m_mode, tr("Channel Mode"));
    tabs->blockSignals(false);
  }
  // Selecting index 0 emits nothing when it is already current, as after the rebuild above, so the
  // tab change is handled by a direct call.
  tabs->setCurrentIndex(0);
  onTabChanged(0);
}
