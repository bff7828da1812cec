// Jovision's network SDK as a function table, filled by name from
// libJovNet.so in the program directory; tests may put a table of their own in.
#pragma once

#include "connectors/JovNetApi.h"

#include <QMutex>

class CJovNetLibrary {
public:
  static CJovNetLibrary* GetInstance();

  // A copy of the table; a function the library lacks stays null.
  JovNetApi Table();
  static bool IsComplete(const JovNetApi& table);
  // Replaces the table (tests); Load() goes back to the library.
  void Use(const JovNetApi& table);
  void Load();

private:
  CJovNetLibrary() = default;

  QMutex m_mutex;          // guards the table and the flag; taken alone
  bool m_loaded = false;
  JovNetApi m_table;
};
