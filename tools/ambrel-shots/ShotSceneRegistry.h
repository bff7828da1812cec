// The screenshot scenes of ambrel-shots: each scene file registers a builder
// that makes the widget to grab. AMBREL_SHOT_SCENE adds one in a single line.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

struct ShotContext {
  QString skin;      // skin folder name the scene is shown in
  QString language;  // locale name of the translation, "en_US" for none
};

// Builds the widget of a scene (the caller owns it and grabs it once shown).
using ShotBuilder = std::function<QWidget*(const ShotContext&)>;

struct ShotScene {
  QString name;        // the name given to --scene
  QString fixedSkin;   // a skin the scene always uses, empty for --skin
  ShotBuilder build;
  QString fixedLanguage;  // a language the scene always uses, empty for --lang
};

class CShotSceneRegistry {
public:
  static bool add(const QString& name, const ShotBuilder& build, const QString& fixedSkin = QString(),
                  const QString& fixedLanguage = QString());
  static QStringList names();  // sorted
  static const ShotScene* find(const QString& name);
};

#define AMBREL_SHOT_CONCAT2(a, b) a##b
#define AMBREL_SHOT_CONCAT(a, b) AMBREL_SHOT_CONCAT2(a, b)
// AMBREL_SHOT_SCENE("name", [](const ShotContext& c) -> QWidget* { ... });
// The counter, not the line, names the flag: scene files compiled in one unit
// may register on the same line.
#define AMBREL_SHOT_SCENE(...) \
  static const bool AMBREL_SHOT_CONCAT(shotSceneRegistered_, __COUNTER__) = CShotSceneRegistry::add(__VA_ARGS__)
