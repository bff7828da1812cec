/*
 * Holds the scenes in one map keyed by name, filled by static registrations before the program
 * lists the names or looks a scene up.
 */
#include "ShotSceneRegistry.h"

#include <QMap>

namespace {
// Built on first use: scene files register from their static initialisers.
QMap<QString, ShotScene>& scenes()
{
  static QMap<QString, ShotScene> all;
  return all;
}
}  // namespace

bool CShotSceneRegistry::add(const QString& name, const ShotBuilder& build, const QString& fixedSkin,
                             const QString& fixedLanguage)
{
  // A second scene of the same name replaces the first.
  scenes().insert(name, ShotScene{name, fixedSkin, build, fixedLanguage});
  return true;
}

QStringList CShotSceneRegistry::names()
{
  return scenes().keys();
}

const ShotScene* CShotSceneRegistry::find(const QString& name)
{
  const auto it = scenes().constFind(name);
  return it == scenes().cend() ? nullptr : &it.value();
}
