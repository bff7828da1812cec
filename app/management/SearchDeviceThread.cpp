#include "SearchDeviceThread.h"

#include "gateway/GlobalLogic.h"
#include "widgets/ModelManager.h"

CSearchDeviceThread::CSearchDeviceThread(QObject* parent) : QThread(parent)
{
  // Queued into the GUI thread: the old results go before the first new one.
  connect(this, &CSearchDeviceThread::searchStarted, CModelManager::instance(),
          &CModelManager::onStartSearchDevice);
}

CSearchDeviceThread::~CSearchDeviceThread()
{
  wait();
}

void CSearchDeviceThread::run()
{
  emit searchStateChanged(true);
  emit searchStarted();
  CGlobalLogic::instance()->searchDevice(m_timeoutMs, m_includeAdded ? 1 : 0);
  emit searchStateChanged(false);
  emit searchEnded();
}
