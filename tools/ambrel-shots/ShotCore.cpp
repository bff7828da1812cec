/*
 * Runs the client core for one scene: it creates the models, logs in, lists the devices, adds demo
 * or unreachable ones, and shapes alarm and search records without asking the core. Instances work
 * on the same gateway and model singletons, so destroying one releases them for the whole process.
 * The waits run the event loop on the calling thread, so answers queued there can arrive while a
 * scene is being built.
 */
#include "ShotCore.h"

#include "gateway/GlobalLogic.h"
#include "widgets/ModelManager.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDeadlineTimer>
#include <QThread>

#include <cstdio>

CShotCore::CShotCore(QObject* scene) : QObject(scene)
{
  // The demo world answers quickly; the scene waits for its logins.
  if (qEnvironmentVariableIsEmpty("DEVEMU_TIMESCALE"))
    qputenv("DEVEMU_TIMESCALE", "0.05");
  // The models are made before the login, so that they are there for what the login and the
  // listing report.
  CModelManager::instance();
  m_loggedIn = CGlobalLogic::instance()->userLogin(QStringLiteral("admin"), QStringLiteral("admin"), 0, QString()) == 1;
  if (m_loggedIn)
    CGlobalLogic::instance()->loadDevices();
}

CShotCore::~CShotCore()
{
  CGlobalLogic::release();
  CModelManager::release();
}

int CShotCore::addGroup(const QString& name)
{
  return CGlobalLogic::instance()->addGroup(name);
}

int CShotCore::addDemoDevice(int demoId, int group, const QString& name, int vendor, int port)
{
  return CGlobalLogic::instance()->addDevice(group, 0, QStringLiteral("127.0.0.%1").arg(20 + demoId), port,
                                             QString(), QStringLiteral("admin"), QStringLiteral("admin"), name,
                                             vendor);
}

Tarsk_LogInfo CShotCore::demoAlarm(int kind, int status, int device, int channel, const QTime& time)
{
  Tarsk_LogInfo record{};
  record.LogType = 1;
  record.SubType = kind;
  record.Status = status;
  record.DeviceId = device;
  record.Channel = channel;
  record.Year = 2026;
  record.Month = 12;
  record.Day = 17;
  record.Hour = time.hour();
  record.Minute = time.minute();
  record.Second = time.second();
  return record;
}

Tarsk_LanDeviceInfo CShotCore::demoSearchAnswer(int demoId, int vendor, int port, const char* serial)
{
  Tarsk_LanDeviceInfo info{};
  const QByteArray address = "127.0.0." + QByteArray::number(20 + demoId);
  qstrncpy(info.IP, address.constData(), sizeof info.IP);
  std::snprintf(info.Mask, sizeof info.Mask, "255.0.0.0");
  std::snprintf(info.Gateway, sizeof info.Gateway, "127.0.0.1");
  std::snprintf(info.SerialNo, sizeof info.SerialNo, "%s", serial);
  std::snprintf(info.MAC, sizeof info.MAC, "02:5a:45:00:00:%02x", demoId);
  info.Port = port;
  info.Vendor = vendor;
  return info;
}

int CShotCore::addAbsentDevice(const QString& address, int group, const QString& name)
{
  return CGlobalLogic::instance()->addDevice(group, 0, address, 9000, QString(), QStringLiteral("admin"),
                                             QStringLiteral("admin"), name, 0);
}

void CShotCore::settle(int ms)
{
  QElapsedTimer timer;
  timer.start();
  // processEvents returns at once when nothing is pending, so the loop turns until the time is up;
  // with ms at 0 no event is handled.
  while (timer.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void CShotCore::waitForDefaultGroup()
{
  waitFor([] {
    Tarsk_DeviceGroupInfo group{};
    return CGlobalLogic::instance()->getGroupInfo(0, &group) == 1;
  });
  if (!CModelManager::instance()->findGroupItem(LiveTreeModel, 0))
    CGlobalLogic::instance()->loadDevices();
}

bool CShotCore::waitFor(const std::function<bool()>& condition, int ms)
{
  QDeadlineTimer deadline(ms);
  // The condition is tested before the deadline, so one already true returns without running
  // events, and one met in the last pass still counts as success.
  while (!condition()) {
    if (deadline.hasExpired())
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}
