// The maker's network SDK as a function table, filled by name from
// libKorrin.so in the program directory; tests may put a table of their own in.
#pragma once

#include "connectors/KorrinApi.h"

#include <QMutex>

class CKorrinLibrary {
public:
  static CKorrinLibrary* GetInstance();

  // A copy of the table; a function the library lacks stays null.
  KorrinApi Table();
  // True when every function of the table is there.
  static bool IsComplete(const KorrinApi& table);

  // Replaces the table (tests); Load() goes back to the library.
  void Use(const KorrinApi& table);
  void Load();

private:
  CKorrinLibrary() = default;

  QMutex m_mutex;          // guards the table and the flag; taken alone
  bool m_loaded = false;   // table filled (from the library or by Use)
  KorrinApi m_table;
};
