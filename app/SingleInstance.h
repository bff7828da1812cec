// At most one running program per program directory: a lock file there,
// held while the program runs. The lock records its owner's process id, so a
// lock whose owner has died (a crash, SIGKILL) is taken over by the next start
// instead of refusing every start after it.
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

class CSingleInstance {
public:
  // The lock of the program named applicationName in the program directory.
  explicit CSingleInstance(const QString& applicationName);
  ~CSingleInstance();

  // Takes the lock, waiting at most waitMs for its holder to end; false
  // while a living process still holds it.
  bool acquire(int waitMs = 0);
  // Gives the lock up (before a restart, so that the new process passes).
  void release();
  bool held() const { return m_held; }

  // <program directory>/<applicationName>.lock
  static QString lockPath(const QString& applicationName);

private:
  std::unique_ptr<QLockFile> m_lock;
  bool m_held = false;
};
