// The skin's named colours as the scenes paint with them.
#pragma once

#include "widgets/Skin.h"

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <QLatin1String>

// The colour of the skin entry `name`, or `fallback` where the skin has none.
inline QColor sceneEntryColor(const char* name, const QColor& fallback)
{
  QColor c;
  parseSkinColor(skinEntry(QLatin1String(name)), c);
  return c.isValid() ? c : fallback;
}

// Scenes show on the main window's background, as the pages do.
inline void fillWithWindowBack(QWidget* scene)
{
  QColor back;
  parseSkinColor(skinEntry(QStringLiteral("#WindowBack")), back);
  if (!back.isValid())
    return;
  QPalette palette = scene->palette();
  palette.setColor(QPalette::Window, back);
  scene->setPalette(palette);
  scene->setAutoFillBackground(true);
}
