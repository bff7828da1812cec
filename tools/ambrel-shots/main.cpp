// ambrel-shots --scene NAME --out FILE.png [--skin NAME] [--lang de_DE] | --list
// Shows one scene of the real widgets in a program directory of its own (the
// build's skins, sounds and translations linked in) and writes its picture.
// Exit code 3 when the scene asked for an image that does not exist.
#include "AppTranslators.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "common/EndingThreads.h"
#include "gateway/AppSettings.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// A private program directory whose skin, sound and translation folders are
// the build's, so that choosing a skin or a language writes nothing into bin/.
bool makeHome(const QTemporaryDir& home)
{
  const QString bin = QCoreApplication::applicationDirPath();
  for (const char* folder : {"skin", "sound", "translations"}) {
    const QString from = bin + QLatin1Char('/') + QLatin1String(folder);
    if (QFileInfo::exists(from) && !QFile::link(from, home.filePath(QLatin1String(folder))))
      return false;
  }
  return qputenv("AMBREL_HOME", QFile::encodeName(home.path()));
}

}  // namespace

int main(int argc, char* argv[])
{
  // Before the application, so that it runs after Qt's global objects have
  // stopped their threads at exit (the D-Bus connection's, for one).
  waitForEndingThreadsAtExit();
  QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  QApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addOption({QStringLiteral("list"), QStringLiteral("print the scene names, one a line")});
  parser.addOption({QStringLiteral("scene"), QStringLiteral("the scene to render"), QStringLiteral("name")});
  parser.addOption({QStringLiteral("out"), QStringLiteral("the PNG to write"), QStringLiteral("file")});
  parser.addOption({QStringLiteral("skin"), QStringLiteral("skin folder name"), QStringLiteral("name"), QStringLiteral("default")});
  parser.addOption({QStringLiteral("lang"), QStringLiteral("language"), QStringLiteral("locale"), QStringLiteral("en_US")});
  parser.process(app);

  if (parser.isSet(QStringLiteral("list"))) {
    for (const QString& name : CShotSceneRegistry::names())
      std::printf("%s\n", qPrintable(name));
    return 0;
  }
  const ShotScene* scene = CShotSceneRegistry::find(parser.value(QStringLiteral("scene")));
  const QString out = parser.value(QStringLiteral("out"));
  if (!scene || out.isEmpty()) {
    std::fprintf(stderr, "ambrel-shots: give --scene with one of --list and --out\n");
    return 2;
  }
  QTemporaryDir home;
  if (!home.isValid() || !makeHome(home)) {
    std::fprintf(stderr, "ambrel-shots: cannot make a program directory\n");
    return 2;
  }
  const ShotContext context{scene->fixedSkin.isEmpty() ? parser.value(QStringLiteral("skin")) : scene->fixedSkin,
                            scene->fixedLanguage.isEmpty() ? parser.value(QStringLiteral("lang"))
                                                           : scene->fixedLanguage};
  setSettingTheme(context.skin);
  setSettingLanguage(context.language);
  CAppTranslators translators;
  translators.install(QCoreApplication::applicationDirPath() + QStringLiteral("/translations"), context.language);
  initSkinResources();
  loadSkin();
  app.setStyleSheet(skinStyleSheet());
  resetSkinPixmapMisses();

  std::unique_ptr<QWidget> widget(scene->build(context));
  if (!widget) {
    std::fprintf(stderr, "ambrel-shots: scene %s built nothing\n", qPrintable(scene->name));
    return 2;
  }
  widget->show();
  CShotCore::settle(400);
  if (!widget->grab().save(out, "PNG")) {
    std::fprintf(stderr, "ambrel-shots: cannot write %s\n", qPrintable(out));
    return 2;
  }
  const int misses = skinPixmapMisses();
  if (misses > 0) {
    std::fprintf(stderr, "ambrel-shots: scene %s asked for %d missing images\n", qPrintable(scene->name), misses);
    return 3;
  }
  return 0;
}
