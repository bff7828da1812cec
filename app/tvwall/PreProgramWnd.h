// One decoder placed on a TV-wall scheme: its device, its name and the
// rectangle of its box in wall units (2000 × 1000), right and bottom
// inclusive. The scheme that holds it owns it.
#pragma once

#include <QString>
#include <QtGlobal>

struct PreProgramWnd {
  qint32 devID = 0;   // the decoder's device id; a negative one is not saved
  QString name;       // the decoder's name as its box shows it
  qint32 left = 0;    // a new record is the null rectangle (0, 0, -1, -1)
  qint32 top = 0;
  qint32 right = -1;
  qint32 bottom = -1;

  // Width and height in 64 bits: the file's values may be anything.
  qint64 width() const { return qint64(right) - left + 1; }
  qint64 height() const { return qint64(bottom) - top + 1; }
  // The null rectangle (right = left - 1, bottom = top - 1) is not saved.
  bool isNull() const { return width() == 0 && height() == 0; }
};
