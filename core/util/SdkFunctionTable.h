// A vendor library's function table: filled by name from the library in the
// program directory at its first use, or put in by a test. Each library's
// class derives from it and says how its members are named.
#pragma once

#include "util/SdkLibraryFile.h"

#include <QMutex>

template <typename Api>
class CSdkFunctionTable {
public:
  // A copy of the table; a function the library lacks (or every one, without
  // the library) stays null and its caller must fail.
  Api Table()
  {
    QMutexLocker lock(&m_mutex);
    if (!m_loaded) {
      lock.unlock();
      Load();
      lock.relock();
    }
    return m_table;
  }

  // Replaces the table (tests); Load() goes back to the library.
  void Use(const Api& table)
  {
    QMutexLocker lock(&m_mutex);
    m_table = table;
    m_loaded = true;
  }

  // The library stays loaded for the life of the process: the table points into it.
  void Load() { Use(m_fill(CSdkLibraryFile::Open(m_fileName))); }

protected:
  // fill takes the dlopen handle (null when the library is missing).
  using Filler = Api (*)(void* library);
  CSdkFunctionTable(const char* fileName, Filler fill) : m_fileName(fileName), m_fill(fill) {}

private:
  const char* const m_fileName;  // the library's file name
  const Filler m_fill;           // fills a table from the library's exports
  QMutex m_mutex;                // guards the table and the flag; taken alone
  bool m_loaded = false;         // table filled (from the library or by Use)
  Api m_table{};                 // the library's functions
};
