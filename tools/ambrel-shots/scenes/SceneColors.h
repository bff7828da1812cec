// The skin's named colours as the scenes paint with them.
#pragma once

#include "widgets/Skin.h"

#include <QColor>
#include <QLatin1String>

// The colour of the skin entry `name`, or `fallback` where the skin has none.
inline QColor sceneEntryColor(const char* name, const QColor& fallback)
{
  QColor c;
  parseSkinColor(skinEntry(QLatin1String(name)), c);
  return c.isValid() ? c : fallback;
}
