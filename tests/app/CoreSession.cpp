/*
 * Runs one core for the whole test process in a temporary program directory. SetUp prepares the
 * directory, the environment and the world file before it initialises the core, whose callback
 * reports the end of start-up. logInAdmin sleeps on a wait condition until that report has come,
 * and the flag and condition they share are guarded by one mutex.
 */
#include "CoreSession.h"

#include "TarskClient.h"
#include "TarskEvents.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <memory>

const char* const CCoreSession::kOfferedVersion = "1.20.20.6";
const char* const CCoreSession::kOfferedReference = "https://updates.example.test/ambrel/1.20.20.6";
const char* const CCoreSession::kOfferedNotes = "fixes";

namespace {

const int kStartUpWaitMs = 60000;

std::unique_ptr<QTemporaryDir> g_home;
bool g_loggedIn = false;
QMutex g_eventMutex;
QWaitCondition g_startUpDone;
// Set once and never cleared. It keeps the event for a caller that begins to wait only after the
// wake-up has passed.
bool g_startUpSeen = false;

int32_t TARSK_CALL onCoreEvent(int32_t eventClass, int32_t code, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                               intptr_t, intptr_t)
{
  if (eventClass == TARSK_EVENT_CLASS_WINDOW && code == TARSK_EVENT_WINDOW_STARTUP_DONE) {
    QMutexLocker lock(&g_eventMutex);
    g_startUpSeen = true;
    g_startUpDone.wakeAll();
  }
  return 0;
}

}  // namespace

void CCoreSession::SetUp()
{
  g_home = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(g_home->isValid());
  qputenv("AMBREL_HOME", g_home->path().toLocal8Bit());
  writeCloudWorld();
  ASSERT_EQ(Tarsk_Client_Init(0, &onCoreEvent, 0), 0);
}

void CCoreSession::TearDown()
{
  // The core is shut down first, while its directory still exists; resetting g_home deletes the
  // directory.
  Tarsk_Client_UnInit();
  qunsetenv("AMBREL_HOME");
  g_home.reset();
}

void CCoreSession::writeCloudWorld()
{
  const QString path = home() + QStringLiteral("/cloud-world.json");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The three values go into the JSON text as they are, without escaping, so they must hold no
  // quotes or backslashes.
  file.write(QStringLiteral("{\"cloud\": {\"update\": {\"version\": \"%1\", \"address\": \"%2\", \"notes\": \"%3\"}}}")
                 .arg(QLatin1String(kOfferedVersion), QLatin1String(kOfferedReference),
                      QLatin1String(kOfferedNotes))
                 .toUtf8());
  file.close();
  qputenv("DEVEMU_WORLD", path.toLocal8Bit());
}

QString CCoreSession::home()
{
  return g_home ? g_home->path() : QString();
}

QString CCoreSession::adminFolder()
{
  return home() + QStringLiteral("/data/users/admin");
}

bool CCoreSession::logInAdmin()
{
  if (g_loggedIn)
    return true;
  // Only a result of 1 counts as a login.
  if (Tarsk_Client_UserLogin("admin", "admin", 0, nullptr) != 1)
    return false;
  QDeadlineTimer deadline(kStartUpWaitMs);
  QMutexLocker lock(&g_eventMutex);
  // The loop checks the flag again after each wake-up, as a wait may end without the event. One
  // deadline covers all the waits, so the total stays within 60 seconds; after a time-out the
  // result is false and g_loggedIn stays unset.
  while (!g_startUpSeen)
    if (!g_startUpDone.wait(&g_eventMutex, deadline))
      return false;
  g_loggedIn = true;
  return true;
}
