/*
 * Gives each test its own AMBREL_HOME directory and a reset SDK recorder, restores the variable
 * afterwards, and builds device records for logins.
 */
#include "ConnectorTestSupport.h"

#include "connectors/ZentDeviceLog.h"

#include <QFile>

#include <cstring>

void ConnectorTest::SetUp()
{
  ASSERT_TRUE(m_home.isValid());
  m_savedHome = qgetenv("AMBREL_HOME");
  qputenv("AMBREL_HOME", m_home.path().toLocal8Bit());
  korrin.Reset();
}

void ConnectorTest::TearDown()
{
  // Unset and empty both read as empty here, so a variable that was set to nothing ends up unset.
  if (m_savedHome.isEmpty())
    qunsetenv("AMBREL_HOME");
  else
    qputenv("AMBREL_HOME", m_savedHome);
}

QByteArray ConnectorTest::DeviceLog() const
{
  QFile file(CZentDeviceLog::FilePath());
  if (!file.open(QIODevice::ReadOnly))
    return QByteArray();
  return file.readAll();
}

Tarsk_DeviceInfo deviceRecord(const char* address, int32_t port, int32_t loginType)
{
  Tarsk_DeviceInfo record{};
  // The record starts zeroed, so copying one byte less than the field keeps a terminator.
  std::strncpy(record.Address, address, sizeof record.Address - 1);
  std::strncpy(record.UserName, "admin", sizeof record.UserName - 1);
  std::strncpy(record.Password, "s3cret-pass", sizeof record.Password - 1);
  std::strncpy(record.CloudID, "ZC1234567890", sizeof record.CloudID - 1);
  record.Port = port;
  record.LoginType = loginType;
  record.DeviceType = 2;
  return record;
}
