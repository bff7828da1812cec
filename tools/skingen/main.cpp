// ambrel-skingen --data DIR --bin DIR --resources DIR
// Draws every picture of the manifest into bin/skin/<skin>/ for each skin and
// into the resource folder (with its .qrc), every alarm sound into
// bin/sound/<language>/ and the demo pictures (the e-map's floor plans) into
// bin/demo/. Fails when a picture cannot be drawn or a skin's
// text colours miss a contrast of 4.5:1.
#include "GifWriter.h"
#include "GlyphLibrary.h"
#include "ImageRecipes.h"
#include "SkinManifest.h"
#include "SkinPalette.h"
#include "SkinWriter.h"
#include "WavWriter.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {

// Each sound is written once per language folder, with the same samples in both.
const char* const kLanguages[] = {"en_US", "de_DE"};

// Returns the exit code as well as printing, so that main can report and leave in one statement.
int fail(const QString& message)
{
  std::fprintf(stderr, "ambrel-skingen: %s\n", qPrintable(message));
  return 1;
}

QString doubled(const QString& path)
{
  const int dot = path.lastIndexOf(QLatin1Char('.'));
  return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

// Encodes into memory instead of a file, so that writeIfChanged can compare the bytes with what is
// on disk.
QByteArray png(const QImage& image)
{
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return data;
}

// One picture at scale 1 and its double-size twin; animations only at 1.
bool drawEntry(const CImageRecipes& recipes, const SkinManifestEntry& e, const QString& root, QString* error)
{
  const QString target = root + QLatin1Char('/') + e.path;
  if (e.recipe == QLatin1String("gif")) {
    int delay = 0;
    // An empty list means failure; the && then keeps the encoder from running without frames.
    const QList<QImage> frames = recipes.frames(e, 1, &delay, error);
    return !frames.isEmpty() && CSkinWriter::writeIfChanged(target, CGifWriter::encode(frames, delay));
  }
  for (int scale : {1, 2}) {
    const QImage image = recipes.draw(e, scale, error);
    if (image.isNull())
      return false;
    // The twin's name comes from target, so both files lie side by side. drawResources relies on
    // the same naming when it lists them.
    if (!CSkinWriter::writeIfChanged(scale == 1 ? target : doubled(target), png(image))) {
      *error = QStringLiteral("cannot write %1").arg(target);
      return false;
    }
  }
  return true;
}

// Checks the contrast before it draws, so a palette that fails causes no file to be written.
// Pictures come next and the two text files last; the first failure ends the skin, and what was
// written by then stays.
bool drawSkin(const CSkinManifest& manifest, const CGlyphLibrary& glyphs, const CSkinPalette& palette,
              const QString& data, const QString& bin, QString* error)
{
  const QStringList contrast = palette.contrastFailures();
  if (!contrast.isEmpty()) {
    *error = QStringLiteral("skin %1 misses the contrast of 4.5:1: %2").arg(palette.name, contrast.join(QStringLiteral("; ")));
    return false;
  }
  const QString folder = bin + QStringLiteral("/skin/") + palette.name;
  const CImageRecipes recipes(palette, glyphs);
  for (const SkinManifestEntry& e : manifest.entries()) {
    // The entry's target word picks the function that handles it: skin here, res, sound and demo
    // in the functions below.
    if (e.target == QLatin1String("skin") && !drawEntry(recipes, e, folder, error))
      return false;
  }
  if (!CSkinWriter::writeSkinXml(folder + QStringLiteral("/skin.xml"), palette)
      || !CSkinWriter::copyStyleSheet(data + QStringLiteral("/style.ss"), folder + QStringLiteral("/style.ss"))) {
    *error = QStringLiteral("cannot write the text files of skin %1").arg(palette.name);
    return false;
  }
  return true;
}

// The built-in pictures sit on the video cells' dark title bars in every skin.
bool drawResources(const CSkinManifest& manifest, const CGlyphLibrary& glyphs, const QString& folder, QString* error)
{
  const CSkinPalette palette = CSkinPalette::dark();
  const CImageRecipes recipes(palette, glyphs);
  // Filled as the pictures are drawn, so the .qrc names only files that were written. The paths
  // stay relative to folder, where the .qrc itself goes.
  QStringList files;
  for (const SkinManifestEntry& e : manifest.entries()) {
    if (e.target != QLatin1String("res"))
      continue;
    if (!drawEntry(recipes, e, folder, error))
      return false;
    files << e.path;
    // drawEntry makes no twin for an animation; listing one would name a file that was not drawn.
    if (e.recipe != QLatin1String("gif"))
      files << doubled(e.path);
  }
  if (!CSkinWriter::writeQrc(folder + QStringLiteral("/ambrel_images.qrc"), files)) {
    *error = QStringLiteral("cannot write the resource list");
    return false;
  }
  return true;
}

// Pictures an operator picks as files (the floor plans of the demo world):
// one size, the same in every skin.
bool drawDemoPictures(const CSkinManifest& manifest, const CGlyphLibrary& glyphs, const QString& bin, QString* error)
{
  const CImageRecipes recipes(CSkinPalette::light(), glyphs);
  for (const SkinManifestEntry& e : manifest.entries()) {
    if (e.target != QLatin1String("demo"))
      continue;
    // Scale 1 only, so no @2x name is needed here.
    const QImage image = recipes.draw(e, 1, error);
    if (image.isNull())
      return false;
    const QString file = bin + QStringLiteral("/demo/") + e.path;
    if (!CSkinWriter::writeIfChanged(file, png(image))) {
      *error = QStringLiteral("cannot write %1").arg(file);
      return false;
    }
  }
  return true;
}

// Goes through the manifest once per language, so two languages and four sound entries would give
// eight files. The first sound that fails ends the work.
bool writeSounds(const CSkinManifest& manifest, const QString& bin, QString* error)
{
  for (const char* language : kLanguages) {
    for (const SkinManifestEntry& e : manifest.entries()) {
      if (e.target != QLatin1String("sound"))
        continue;
      const QString file = bin + QStringLiteral("/sound/") + QLatin1String(language) + QLatin1Char('/') + e.path;
      // For a sound entry the glyph field holds the name of the tone pattern, such as motion,
      // while path holds the file name. An unknown pattern gives no samples, and the message then
      // points to the manifest line.
      const QByteArray samples = CWavWriter::tone(e.glyph);
      // writeIfChanged rather than CWavWriter::write, because it creates the language folder and
      // leaves an unchanged file alone.
      if (samples.isEmpty() || !CSkinWriter::writeIfChanged(file, CWavWriter::wav(samples))) {
        *error = QStringLiteral("manifest line %1: cannot write the sound %2").arg(e.line).arg(file);
        return false;
      }
    }
  }
  return true;
}

}  // namespace

// Reads the options, loads the two manifest files, then makes the skins, the resources, the sounds
// and the demo pictures in that order. The first failure ends the run with exit code 1; files
// written before it remain.
int main(int argc, char* argv[])
{
  // Qt's GUI classes, fonts above all, need the application object, so it is created before
  // anything is drawn.
  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addOption({QStringLiteral("data"), QStringLiteral("manifest, pictograms and style sheet"), QStringLiteral("dir")});
  parser.addOption({QStringLiteral("bin"), QStringLiteral("the program directory of the build"), QStringLiteral("dir")});
  parser.addOption({QStringLiteral("resources"), QStringLiteral("where the built-in pictures and their .qrc go"),
                    QStringLiteral("dir")});
  // On an option it does not know, process() prints a message and ends the program itself.
  parser.process(app);
  const QString data = parser.value(QStringLiteral("data"));
  const QString bin = parser.value(QStringLiteral("bin"));
  const QString resources = parser.value(QStringLiteral("resources"));
  // value() gives an empty string for an option that was left out, so this test covers both a
  // missing and an empty one.
  if (data.isEmpty() || bin.isEmpty() || resources.isEmpty())
    return fail(QStringLiteral("usage: ambrel-skingen --data DIR --bin DIR --resources DIR"));

  QString error;
  CGlyphLibrary glyphs;
  CSkinManifest manifest;
  // The || stops at the first load that fails, so error still holds that one's message when it is
  // printed.
  if (!glyphs.load(data + QStringLiteral("/glyphs.txt"), &error) || !manifest.load(data + QStringLiteral("/manifest.txt"), &error))
    return fail(error);
  for (const CSkinPalette& palette : {CSkinPalette::dark(), CSkinPalette::light()}) {
    if (!drawSkin(manifest, glyphs, palette, data, bin, &error))
      return fail(error);
  }
  // Chained in the same way: a failing step keeps the later ones from running and from replacing
  // its message.
  if (!drawResources(manifest, glyphs, resources, &error) || !writeSounds(manifest, bin, &error) ||
      !drawDemoPictures(manifest, glyphs, bin, &error))
    return fail(error);
  return 0;
}
