// The maker's configuration library as a function table, filled by name from
// libTunebox.so in the program directory; tests may put a table of their own in.
#pragma once

#include "modules/TuneboxApi.h"

#include <QMutex>

class CTuneboxLibrary {
public:
  static CTuneboxLibrary* GetInstance();

  // A copy of the table; a function the library lacks stays null.
  TuneboxApi Table();
  // True when every function of the table is there.
  static bool IsComplete(const TuneboxApi& table);

  // Replaces the table (tests); Load() goes back to the library.
  void Use(const TuneboxApi& table);
  void Load();

private:
  CTuneboxLibrary() = default;

  QMutex m_mutex;          // guards the table and the flag; taken alone
  bool m_loaded = false;   // table filled (from the library or by Use)
  TuneboxApi m_table;
};
