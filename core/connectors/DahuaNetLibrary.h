// Dahua's network SDK as a function table, filled by name from
// libDahuaNet.so in the program directory; tests may put a table of their own in.
#pragma once

#include "connectors/DahuaNetApi.h"

#include <QMutex>

class CDahuaNetLibrary {
public:
  static CDahuaNetLibrary* GetInstance();

  // A copy of the table; a function the library lacks stays null.
  DahuaNetApi Table();
  static bool IsComplete(const DahuaNetApi& table);
  // Replaces the table (tests); Load() goes back to the library.
  void Use(const DahuaNetApi& table);
  void Load();

private:
  CDahuaNetLibrary() = default;

  QMutex m_mutex;          // guards the table and the flag; taken alone
  bool m_loaded = false;
  DahuaNetApi m_table;
};
