#include "LogInfoWidget.h"

#include "TarskClient.h"
#include "TarskRecords.h"
#include "gateway/FixedText.h"
#include "playback/LogInfoClient.h"
#include "playback/LogInfoDevice.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QTabWidget>

CLogInfoWidget::CLogInfoWidget(QWidget* parent) : CDropWidget(parent)
{
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(35, 30, 35, 30);
  m_tabs = new QTabWidget(this);
  m_tabs->setStyleSheet(QStringLiteral("QTabWidget{background:transparent;}"));
  m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  layout->addWidget(m_tabs);

  auto* clientTab = new CLogInfoClient(this);
  clientTab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_deviceTab = new CLogInfoDevice(this);
  m_deviceTab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_tabs->addTab(clientTab, tr("Client"));
  m_tabs->addTab(m_deviceTab, tr("Device"));
  // After both tabs are in: building the page lists no devices yet.
  connect(m_tabs, &QTabWidget::currentChanged, this, &CLogInfoWidget::ontabShowChanged);
}

void CLogInfoWidget::ontabShowChanged(int)
{
  loadDevices();
  QComboBox* box = m_deviceTab->deviceBox();
  box->clear();
  for (const QString& name : std::as_const(m_devices))
    box->addItem(name);
}

// The walk goes on only while the core hands over a record (1); anything
// else, an end or a failure, ends it.
void CLogInfoWidget::loadDevices()
{
  m_devices.clear();
  Tarsk_DeviceInfo device;
  initDeviceInfo(&device);
  for (int result = Tarsk_Client_GetFirstDevice(&device, 1); result == 1;
       result = Tarsk_Client_GetNextDevice(&device, 1)) {
    if (device.LoginHandle > 0)
      m_devices.insert(device.ID, fixedText(device.Name, sizeof device.Name));
  }
}
