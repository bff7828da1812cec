#include "SingleInstance.h"

#include "common/ProgramDir.h"

#include <QDir>

CSingleInstance::CSingleInstance(const QString& applicationName)
    : m_lock(std::make_unique<QLockFile>(lockPath(applicationName)))
{
  // A program may run for months: only a dead owner makes the lock stale,
  // never its age.
  m_lock->setStaleLockTime(0);
}

CSingleInstance::~CSingleInstance()
{
  release();
}

QString CSingleInstance::lockPath(const QString& applicationName)
{
  return CProgramDir::FilePath(applicationName + QStringLiteral(".lock"));
}

bool CSingleInstance::acquire(int waitMs)
{
  if (m_held)
    return true;
  QDir().mkpath(CProgramDir::Root());
  m_held = m_lock->tryLock(waitMs);
  return m_held;
}

void CSingleInstance::release()
{
  if (!m_held)
    return;
  m_lock->unlock();
  m_held = false;
}
