#include "DeviceConfigWidget.h"

#include "widgets/DeviceTreeView.h"
#include "widgets/ModelManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItem>
#include <QStandardItemModel>

CDeviceConfigWidget::CDeviceConfigWidget(QWidget* parent) : CDropWidget(parent), m_deviceTree(new CDeviceTreeView(this))
{
  m_deviceTree->setModel(CModelManager::instance()->getModel(0));
  m_deviceTree->setHeaderHidden(true);
  m_deviceTree->setFixedWidth(240);
  auto* title = new QLabel(tr("Device Config"), this);
  title->setObjectName("PageTitle");
  title->setAlignment(Qt::AlignCenter);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(m_deviceTree);
  layout->addWidget(title, 1);
}

bool CDeviceConfigWidget::selectDevice(long device)
{
  QStandardItem* item = CModelManager::instance()->findItem(0, device);
  if (!item)
    return false;
  m_deviceTree->selectIndex(item->index());
  return true;
}
