// The network tab container: "TCP/IP" always, then a tab for each network
// service the bound device's abilities offer (DAS, Cloud, Email, FTP, DDNS,
// PPPOE, RTSP). Each page is made once and kept; every show of the container
// builds the tab set anew from the abilities of that moment, with TCP/IP in
// front. It relays the hub's signals that no page of its own takes.
#pragma once

#include "deviceconfig/framework/ConfigTabContainer.h"

#include <QList>

class CConfigPageBase;
class CNetEmailConfig;

class CNetworkConfig : public CConfigTabContainer {
  Q_OBJECT

public:
  explicit CNetworkConfig(QWidget* parent = nullptr);

  // The page of a tab, made on first use (row of the tab table); null for none.
  CConfigPageBase* servicePage(int row);
  // The tab set is built before the container becomes visible, so that no
  // page of the old set is shown (and loads) on the way.
  void setVisible(bool visible) override;

signals:
  void emitSearchWifiDevices(char* buffer);
  void emitclearPhoneInfoNum(int type, char* buffer, int length);
  // Relays from the hub to the tabs.
  void getSeviceWifiDevices(char* data);
  void updateNetPMSClearPhoneInfoNum(int result);
  void updateNetEmailTestResult(long device, int channel, int result);

protected:
  void showEvent(QShowEvent* event) override;

private:
  // The tabs the bound device offers now, in their order.
  QList<int> offeredRows() const;
  void rebuildTabs();

  QList<CConfigPageBase*> m_pages;   // by row of the tab table, made on first use
  QList<int> m_shownRows;            // the rows of the tabs shown now
};
