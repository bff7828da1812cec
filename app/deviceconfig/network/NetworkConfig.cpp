#include "NetworkConfig.h"

#include "NetDASConfig.h"
#include "NetDDNSConfig.h"
#include "NetEmailConfig.h"
#include "NetFTPConfig.h"
#include "NetPPOEConfig.h"
#include "NetRTSPConfig.h"
#include "NetTCPIPConfig.h"
#include "NetZentCloudConfig.h"
#include "deviceconfig/framework/BoundDevice.h"

#include <QShowEvent>
#include <QTabWidget>

namespace network_config {

constexpr int kAlways = -1;

struct STab {
  const char* title;
  int ability;   // the byte of the ability record that offers it; kAlways
  CConfigPageBase* (*make)(QWidget* parent);
};

template <typename Page>
CConfigPageBase* made(QWidget* parent)
{
  return new Page(parent);
}

const STab kTabs[] = {
    {QT_TRANSLATE_NOOP("CNetworkConfig", "TCP/IP"), kAlways, made<CNetTCPIPConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "DAS"), 41, made<CNetDASConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "Cloud"), 44, made<CNetZentCloudConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "Email"), 22, made<CNetEmailConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "FTP"), 31, made<CNetFTPConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "DDNS"), 21, made<CNetDDNSConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "PPPOE"), 25, made<CNetPPOEConfig>},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "RTSP"), 38, made<CNetRTSPConfig>},
};
constexpr int kTabCount = int(sizeof kTabs / sizeof kTabs[0]);

}  // namespace network_config

CNetworkConfig::CNetworkConfig(QWidget* parent) : CConfigTabContainer(parent)
{
  setObjectName(QStringLiteral("CNetworkConfig"));
  for (int row = 0; row < network_config::kTabCount; ++row)
    m_pages.append(nullptr);
  rebuildTabs();
}

CConfigPageBase* CNetworkConfig::servicePage(int row)
{
  using namespace network_config;
  if (row < 0 || row >= kTabCount)
    return nullptr;
  if (!m_pages[row]) {
    CConfigPageBase* page = kTabs[row].make(this);
    page->hide();
    // Made once, so the test's outcome reaches it through one connection.
    if (auto* email = qobject_cast<CNetEmailConfig*>(page))
      connect(this, &CNetworkConfig::updateNetEmailTestResult, email, &CNetEmailConfig::onUpdateNetEmailTestResult);
    m_pages[row] = page;
  }
  return m_pages[row];
}

QList<int> CNetworkConfig::offeredRows() const
{
  using namespace network_config;
  QList<int> rows;
  for (int row = 0; row < kTabCount; ++row) {
    if (kTabs[row].ability == kAlways || bound_device::ability(kTabs[row].ability) != 0)
      rows.append(row);
  }
  return rows;
}

void CNetworkConfig::rebuildTabs()
{
  const QList<int> rows = offeredRows();
  if (rows == m_shownRows)
    return;
  // The pages stay; only the tabs that show them change. A page whose tab
  // goes is hidden, and loads its record anew when a tab shows it again.
  // Removing the current tab makes the next one current: out of sight, that
  // shows no page.
  QTabWidget* tabs = tabWidget();
  const bool visible = tabs->isVisible();
  if (visible)
    tabs->hide();
  while (tabs->count() > 0)
    tabs->removeTab(tabs->count() - 1);
  for (int row : rows)
    addTab(servicePage(row), tr(network_config::kTabs[row].title));
  tabs->setCurrentIndex(0);
  m_shownRows = rows;
  if (visible)
    tabs->show();
}

void CNetworkConfig::setVisible(bool visible)
{
  if (visible && !isVisible())
    rebuildTabs();
  CConfigTabContainer::setVisible(visible);
}

void CNetworkConfig::showEvent(QShowEvent* event)
{
  // A window given back by the window system is no new visit; a device
  // whose abilities changed meanwhile gets its tabs.
  if (!event->spontaneous())
    rebuildTabs();
  CConfigTabContainer::showEvent(event);
}
