// The ONVIF library Quillon as a function table, filled by name from
// libQuillon.so in the program directory; tests may put a table of their own in.
#pragma once

#include "connectors/QuillonApi.h"

#include <QMutex>

class CQuillonLibrary {
public:
  static CQuillonLibrary* GetInstance();

  // A copy of the table; a function the library lacks stays null.
  QuillonApi Table();
  static bool IsComplete(const QuillonApi& table);
  // Replaces the table (tests); Load() goes back to the library.
  void Use(const QuillonApi& table);
  void Load();

private:
  CQuillonLibrary() = default;

  QMutex m_mutex;          // guards the table and the flag; taken alone
  bool m_loaded = false;
  QuillonApi m_table;
};
