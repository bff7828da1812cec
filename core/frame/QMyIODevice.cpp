/*
 * Written bytes go straight to the receiver, and reads yield nothing.
 */
#include "frame/QMyIODevice.h"

QMyIODevice::QMyIODevice(QObject* parent) : QIODevice(parent)
{
}

QMyIODevice::~QMyIODevice() = default;

void QMyIODevice::SetReceiver(MyIODeviceReceiver receiver, intptr_t user)
{
  m_receiver = receiver;
  m_user = user;
}

qint64 QMyIODevice::readData(char*, qint64)
{
  return 0;
}

qint64 QMyIODevice::writeData(const char* data, qint64 size)
{
  if (m_receiver && m_user)
    m_receiver(data, static_cast<int32_t>(size), m_user);
  // Discarded data counts as written too, so the writer sees no error.
  return size;
}
