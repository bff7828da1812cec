/*
 * Reads the installed build's details once from an ini file, then has a background thread ask the
 * core for a newer build. Each check turns the version numbers into a request, sends it in the
 * buffer that also receives the answer, and keeps the answer as a record. That record, the
 * availability flag and the run flag are shared between threads under one mutex; the installed
 * build's fields need no lock because they stay fixed after construction. Nothing sets the run
 * flag again once it is cleared, so a stopped object does not resume checking.
 */
#include "AppVersionInfo.h"

#include "FixedText.h"
#include "IniFile.h"
#include "TarskClient.h"
#include "common/ProgramDir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QProcess>
#include <QStringList>

#include <cstring>
#include <vector>

const char* const CAppVersionInfo::kUpdaterName = "ambrel-updater";
// Static, so the count outlives an object: one made after release() goes on from the last stored
// turn.
std::atomic<int> CAppVersionInfo::s_turn{CAppVersionInfo::kFirstTurn};
CAppVersionInfo* CAppVersionInfo::s_instance = nullptr;

namespace {

const int kVersionBytes = 32;      // the version text at offset 0
const int kReferenceBytes = 128;   // the reference text after it
const int kNotesBytes = 1024;      // the second text after that
const unsigned kSecondNumber = 20; // what every check sends as number 2

}  // namespace

CAppVersionInfo* CAppVersionInfo::instance()
{
  if (!s_instance) {
    s_instance = new CAppVersionInfo(CProgramDir::FilePath(QStringLiteral("version.txt")));
    s_instance->start(QThread::InheritPriority);
  }
  return s_instance;
}

void CAppVersionInfo::release()
{
  delete s_instance;
  s_instance = nullptr;
}

CAppVersionInfo::CAppVersionInfo(const QString& versionFile, QObject* parent) : QThread(parent)
{
  readVersionFile(versionFile);
}

CAppVersionInfo::~CAppVersionInfo()
{
  // The thread must have ended before the mutex and condition it uses are destroyed.
  stopChecking();
}

void CAppVersionInfo::readVersionFile(const QString& path)
{
  m_fileExists = QFileInfo::exists(path);
  // Without the file the texts stay empty and m_updatable stays false, so no check is sent.
  if (!m_fileExists)
    return;
  const CIniFile file(path);
  m_appName = file.value(QStringLiteral("info/appname")).toString();
  m_versionText = file.value(QStringLiteral("info/version")).toString();
  m_releaseDate = QDate::fromString(file.value(QStringLiteral("info/releasedate")).toString(),
                                    QStringLiteral("yyyyMMdd"));
  m_email = file.value(QStringLiteral("info/email")).toString();
  m_homepage = file.value(QStringLiteral("info/homepage")).toString();
  m_whatsNew = file.value(QStringLiteral("info/whatsnew")).toString();
  m_updatable = file.value(QStringLiteral("info/updatable"), false).toBool();
  parseVersionNumbers();
}

void CAppVersionInfo::parseVersionNumbers()
{
  // "V5.1.3.7.9" gives 5, 1, 3, 7 and 9. With fewer than five parts all numbers stay 0, and a part
  // that is not a number becomes 0.
  const QStringList parts = m_versionText.split(QLatin1Char('.'));
  if (parts.size() < 5)
    return;
  QString first = parts[0];
  if (first.startsWith(QLatin1Char('V')))
    first.remove(0, 1);
  m_numbers[0] = first.toUInt();
  for (int i = 1; i < 5; ++i)
    m_numbers[i] = parts[i].toUInt();
}

unsigned CAppVersionInfo::versionNumber(int index) const
{
  return index >= 1 && index <= 5 ? m_numbers[index - 1] : 0;
}

QString CAppVersionInfo::requestText() const
{
  return QString::asprintf("%d.%d.%d.%d", static_cast<int>(m_numbers[0]) - 1, static_cast<int>(kSecondNumber),
                           static_cast<int>(m_numbers[2]), static_cast<int>(m_numbers[3]));
}

bool CAppVersionInfo::checkUpdate()
{
  // Nothing would use the answer, so nothing is asked.
  if (!m_updatable)
    return false;
  std::vector<char> buffer(kCheckBufferBytes, 0);
  setFixedText(buffer.data(), kVersionBytes, requestText());
  const bool available = Tarsk_Client_CheckAppUpdate(buffer.data()) > 0;
  // fillUpdate() takes the mutex itself, so it has to run before the lock below. This order also
  // stores the record before the flag can turn true.
  fillUpdate(buffer.data());
  QMutexLocker lock(&m_mutex);
  m_updateAvailable = available;
  return available;
}

void CAppVersionInfo::fillUpdate(const char* buffer)
{
  AppUpdateRecord record;
  const QStringList parts = fixedText(buffer, kVersionBytes).split(QLatin1Char('.'));
  record.numbers[0] = m_numbers[0];
  record.numbers[1] = kSecondNumber;
  record.numbers[2] = parts.size() > 2 ? parts[2].toUInt() : 0;
  record.numbers[3] = parts.size() > 3 ? parts[3].toUInt() : 0;
  record.versionText = QStringLiteral("V%1.%2.%3.%4")
                           .arg(record.numbers[0])
                           .arg(record.numbers[1])
                           .arg(record.numbers[2])
                           .arg(record.numbers[3]);
  record.reference = fixedText(buffer + kVersionBytes, kReferenceBytes);
  record.notes = fixedText(buffer + kVersionBytes + kReferenceBytes, kNotesBytes);
  QMutexLocker lock(&m_mutex);
  m_update = record;
}

bool CAppVersionInfo::updateAvailable() const
{
  QMutexLocker lock(&m_mutex);
  return m_updateAvailable;
}

AppUpdateRecord CAppVersionInfo::update() const
{
  QMutexLocker lock(&m_mutex);
  return m_update;
}

bool CAppVersionInfo::checking() const
{
  QMutexLocker lock(&m_mutex);
  return m_run && isRunning();
}

// The turns between two checks pass in one sleep, so the thread wakes only
// to check, on the same turns as it would counting each 100 ms.
void CAppVersionInfo::run()
{
  for (;;) {
    {
      QMutexLocker lock(&m_mutex);
      if (!m_run)
        return;
    }
    const int turn = s_turn.load();
    if (turn == kCheckTurn) {
      const bool available = checkUpdate();
      if (available && m_updatable)
        emit appUpdated(true);
      // Restarts the count: the single turn slept here and the 6000 of the next pass put 600.1
      // seconds between checks.
      s_turn = 0;
      if (!sleepTurns(1))
        return;
      continue;
    }
    // From the starting 5990 this is 10 turns, so the first check comes after one second.
    const int turns = turn < kCheckTurn ? kCheckTurn - turn : 1;
    if (!sleepTurns(turns))
      return;
    s_turn.fetch_add(turns);
  }
}

// False when the thread is to end.
bool CAppVersionInfo::sleepTurns(int turns)
{
  // One deadline covers the whole sleep, so a spurious wake-up only waits out the rest. m_run is
  // tested under the mutex, so a stop made just before the wait is not missed.
  QDeadlineTimer deadline(qint64(turns) * kTurnMs);
  QMutexLocker lock(&m_mutex);
  while (m_run && !deadline.hasExpired())
    m_stopped.wait(&m_mutex, deadline);
  return m_run;
}

void CAppVersionInfo::stopChecking()
{
  {
    QMutexLocker lock(&m_mutex);
    m_run = false;
    m_stopped.wakeAll();
  }
  // Waits with the mutex released, because the thread needs it to see m_run and return.
  wait();
}

bool CAppVersionInfo::startUpdater()
{
  AppUpdateRecord record;
  {
    QMutexLocker lock(&m_mutex);
    if (!m_updatable || !m_updateAvailable)
      return false;
    record = m_update;
  }
  const QString updates = CProgramDir::FilePath(QStringLiteral("updates")) + QLatin1Char('/');
  QDir().mkpath(updates);
  const QString updater = CProgramDir::ExecutableDir() + QLatin1Char('/') + QLatin1String(kUpdaterName);
  const QStringList arguments{record.reference, updates, QCoreApplication::applicationName(), CProgramDir::Root()};
  const bool started = QProcess::startDetached(updater, arguments);
  {
    QMutexLocker lock(&m_mutex);
    m_updateAvailable = false;
    m_run = false;
    m_stopped.wakeAll();
  }
  // Emitted after unlocking, since a directly connected slot may call updateAvailable(), which
  // locks the same non-recursive mutex.
  emit appUpdated(false);
  return started;
}
