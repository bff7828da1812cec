// Hikvision's network SDK as a function table, filled by name from
// libHikNet.so in the program directory; tests may put a table of their own in.
#pragma once

#include "connectors/HikNetApi.h"

#include <QMutex>

class CHikNetLibrary {
public:
  static CHikNetLibrary* GetInstance();

  // A copy of the table; a function the library lacks stays null.
  HikNetApi Table();
  static bool IsComplete(const HikNetApi& table);
  // Replaces the table (tests); Load() goes back to the library.
  void Use(const HikNetApi& table);
  void Load();

private:
  CHikNetLibrary() = default;

  QMutex m_mutex;          // guards the table and the flag; taken alone
  bool m_loaded = false;
  HikNetApi m_table;
};
