#include "RestartQuestion.h"

#include "ConfigMessages.h"
#include "TarskClient.h"
#include "gateway/FixedText.h"
#include "gateway/GlobalLogic.h"
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QPointer>

CRestartQuestion::CRestartQuestion(QObject* parent) : QObject(parent) {}

bool CRestartQuestion::isListed(long device, QString* name)
{
  Tarsk_DeviceInfo info{};
  if (device <= 0 || CGlobalLogic::instance()->getDeviceInfo(int(device), &info) != TARSK_CLIENT_SUCCESS)
    return false;
  if (name)
    *name = fixedText(info.Name, sizeof info.Name);
  return true;
}

void CRestartQuestion::ask(long device)
{
  if (!isListed(device, nullptr) || m_waiting.contains(device) || (m_asking && m_asked == device))
    return;
  m_waiting.append(device);
  if (m_asking)
    return;
  // The box runs an event loop of its own, in which further results arrive
  // and only queue up here.
  QPointer<CRestartQuestion> self(this);
  m_asking = true;
  while (self && !m_waiting.isEmpty())
    askOne(m_waiting.takeFirst());
  if (self)
    m_asking = false;
}

void CRestartQuestion::askOne(long device)
{
  QString name;
  if (!isListed(device, &name))
    return;
  m_asked = device;
  QPointer<CRestartQuestion> self(this);
  const int answer = CMessageBox::question(QApplication::activeWindow(), CConfigMessages::restartTitle(),
                                           CConfigMessages::restartQuestion(name), CConfigMessages::yes(),
                                           CConfigMessages::no());
  if (!self)
    return;
  m_asked = 0;
  // The device may have left the list while the box was open.
  if (answer != 0 || !isListed(device, nullptr))
    return;
  Tarsk_Client_RebootDevice(int32_t(device));
  emit rebootSent(device);
}
