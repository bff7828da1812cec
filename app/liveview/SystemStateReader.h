#pragma once

#include <QString>

#include <cstdint>

// Reads the figures of the system state display from the proc file system.
// The root folder is "/proc" in the program; a test points it at a folder of
// its own files.
class CSystemStateReader {
public:
  // processors 0 asks the system for the processors online.
  explicit CSystemStateReader(const QString& root = QStringLiteral("/proc"), int processors = 0);

  // Milliseconds since boot, read from uptime; false when unreadable.
  bool uptimeMs(uint64_t* ms) const;
  // CPU time (user + system) of this process in milliseconds.
  bool processCpuMs(uint64_t* ms) const;
  // The whole machine's CPU time, all and busy (neither idle nor waiting
  // for input or output), in clock ticks.
  bool systemTimes(uint64_t* total, uint64_t* busy) const;
  // The resident set of this process in bytes.
  bool residentBytes(uint64_t* bytes) const;
  int processors() const;

private:
  QByteArray readFile(const QString& relative) const;
  static uint64_t ticksToMs(uint64_t ticks);

  QString m_root;
  int m_processors;
};
