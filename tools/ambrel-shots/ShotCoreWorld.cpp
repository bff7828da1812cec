/*
 * Writes a scene's device world to a file, points the emulator at it, then starts the core, logs
 * in and asks for the devices and view projects. ready() turns true only once that last request
 * has been made. The event loop runs during the waits, so the core's answers can arrive meanwhile,
 * and the destructor releases singletons that the whole process shares.
 */
#include "ShotCoreWorld.h"

#include "GlobalData.h"
#include "GlobalLogic.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ModelManager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

CShotCoreWorld::CShotCoreWorld(const QByteArray& worldJson, QObject* owner)
    : QObject(owner)
{
  const QString home = QString::fromLocal8Bit(qgetenv("AMBREL_HOME"));
  QFile file(QDir(home).filePath(QStringLiteral("shot-world.json")));
  // An empty home is ruled out first, since QDir would take it as the current directory and the
  // file would land there.
  if (home.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(worldJson) < 0)
    return;
  // Closing flushes the buffered bytes, so a reader of the path finds the whole file.
  file.close();
  qputenv("DEVEMU_WORLD", QFile::encodeName(file.fileName()));
  qputenv("DEVEMU_TIMESCALE", "0.05");
  FancyMessageBox::instance();
  CModelManager::instance();
  CGlobalLogic* gateway = CGlobalLogic::instance();
  if (gateway->userLogin(QStringLiteral("admin"), QStringLiteral("admin"), 0, QString()) != 1)
    return;
  // The core makes the default group during its start-up after the login.
  waitFor([gateway] {
    Tarsk_DeviceGroupInfo group{};
    return gateway->getGroupInfo(0, &group) == 1;
  });
  gateway->loadDevices();
  gateway->loadViewProjects();
  m_ready = true;
}

// The widgets go first (their owner deletes its children before this), then
// the gateway stops the core, then the models that the core's answers fill.
CShotCoreWorld::~CShotCoreWorld()
{
  CGlobalLogic::release();
  CModelManager::release();
  CGlobalData::release();
}

int CShotCoreWorld::addDevice(int group, const QString& address, int port, const QString& name, int vendor)
{
  const int id = CGlobalLogic::instance()->addDevice(group, 0, address, port, QString(), QStringLiteral("admin"),
                                                     QStringLiteral("admin"), name, vendor);
  // A zero or negative result becomes 0, so callers can test the id as a truth value.
  return id > 0 ? id : 0;
}

bool CShotCoreWorld::waitFor(const std::function<bool()>& condition, int ms)
{
  QDeadlineTimer deadline(ms);
  while (!condition()) {
    if (deadline.hasExpired())
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
  return true;
}

void CShotCoreWorld::registerWindows(int count)
{
  for (int window = 0; window < count; ++window)
    Tarsk_Client_CreatePlayWindow(window, 0, 0);
}
