// One TV-wall scheme: a named arrangement of decoders. The scheme store
// creates and owns it; it owns its window records.
#pragma once

#include "PreProgramWnd.h"

#include <QList>
#include <QString>
#include <QtGlobal>

struct PreProgram {
  PreProgram() = default;
  PreProgram(const PreProgram&) = delete;
  PreProgram& operator=(const PreProgram&) = delete;
  ~PreProgram() { qDeleteAll(windows); }

  qint32 id = 0;                     // the store's key, never changed
  bool used = false;                 // the scheme shown on the wall
  QString name;                      // never empty in a stored scheme
  QList<PreProgramWnd*> windows;     // in the order the decoders were placed
};
