/*
 * Loads a skin into process-wide tables and answers colour, image and style sheet requests from
 * them. loadSkin has to run first: it sets the folder that image paths and style.ss start from,
 * then merges skin.xml into the names and derives the colours from those. Since nothing is cleared
 * between loads, an entry the new skin lacks keeps the value of the earlier one.
 */
#include "widgets/Skin.h"

#include "common/ProgramDir.h"
#include "gateway/AppSettings.h"
#include "widgets/SkinColorFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <atomic>

// Outside every namespace, as Q_INIT_RESOURCE needs.
static void registerGeneratedImages()
{
  Q_INIT_RESOURCE(ambrel_images);
}

namespace {

// The order matters, not the id numbers: a colour without a readable value takes the one above it,
// so a missing "#TitleBackEnd" gets the colour of "#TitleBackBegin".
const SkinColorName kColorNames[] = {
  {SkinStaticText, "#StaticText"},
  {SkinButtonText, "#ButtonText"},
  {SkinTitleBackBegin, "#TitleBackBegin"},
  {SkinTitleBackEnd, "#TitleBackEnd"},
  {SkinMainTitleBackBegin, "#MainTitleBackBegin"},
  {SkinMainTitleBackEnd, "#MainTitleBackEnd"},
  {SkinLoginBack, "#LoginBack"},
  {SkinVideoWidgetSelected, "#VideoWidgetSelected"},
  {SkinVideoWidgetUnSelected, "#VideoWidgetUnSelected"},
  {SkinBorder, "#Border"},
  {SkinDarkBorder, "#DarkBorder"},
  {SkinTitleTextColor, "#TitleTextColor"},
  {SkinRecordMannal, "#RecordMannal"},
  {SkinRecordRegular, "#RecordRegular"},
  {SkinRecordMotion, "#RecordMotion"},
  {SkinRecordIOAlarm, "#RecordIOAlarm"},
  {SkinLoginTitleBackBegin, "#LoginTitleBackBegin"},
  {SkinLoginTitleBackEnd, "#LoginTitleBackEnd"},
  {SkinLoginTitlePartBack, "#LoginTitlePartBack"},
};

// The process-wide tables: filled by loadSkin, never cleared. QString's
// ordering is by UTF-16 code units, which applySkin's replacement order needs.
struct SkinTables {
  QString folder;                  // skin folder, no trailing slash
  QMap<QString, QString> names;    // every skin.xml entry
  QMap<int, QColor> colors;        // SkinColorId -> colour
};

SkinTables& tables()
{
  static SkinTables t;
  return t;
}

std::atomic<int> g_misses{0};

const QColor kDefaultColor(0, 0, 128, 255);

// A missing or unreadable value passes on the colour of the name before it.
void fillColorTable(SkinTables& t)
{
  // Starts invalid, so names ahead of the first readable value get an invalid colour, for which
  // skinColor answers with the default.
  QColor carried;
  for (const SkinColorName& entry : kColorNames) {
    parseSkinColor(t.names.value(QString::fromLatin1(entry.name)), carried);
    t.colors.insert(entry.id, carried);
  }
}

QPixmap loadImage(const QString& relative)
{
  initSkinResources();
  // The folder has no trailing slash, so a relative path must bring its own leading one; a path
  // starting with a colon names a built-in resource and is used unchanged.
  const QString path = relative.startsWith(QLatin1Char(':')) ? relative : skinPath() + relative;
  QPixmap pixmap(path);
  if (pixmap.isNull())
    ++g_misses;
  return pixmap;
}

}  // namespace

const SkinColorName* skinColorNames(int* count)
{
  if (count)
    *count = int(sizeof(kColorNames) / sizeof(kColorNames[0]));
  return kColorNames;
}

void loadSkin()
{
  SkinTables& t = tables();
  // The folder changes even when skin.xml cannot be read; names and colours then stay as they
  // were.
  t.folder = CProgramDir::FilePath(QStringLiteral("skin/") + settingTheme());
  if (!CSkinColorFile::read(t.folder + QStringLiteral("/skin.xml"), t.names))
    return;
  fillColorTable(t);
}

void applySkin(QString& styleSheet)
{
  const SkinTables& t = tables();
  // Each pass works on the result of the one before, so a value that contains a later name is
  // replaced again. The skin path comes last and therefore also reaches "@skinpath" inside values.
  for (auto it = t.names.cbegin(); it != t.names.cend(); ++it)
    styleSheet.replace(it.key(), it.value(), Qt::CaseSensitive);
  styleSheet.replace(QLatin1String("@skinpath"), t.folder, Qt::CaseSensitive);
}

QColor skinColor(SkinColorId id)
{
  // An id without an entry, such as SkinTimePanel, yields an invalid QColor here.
  const QColor color = tables().colors.value(int(id));
  return color.isValid() ? color : kDefaultColor;
}

QString skinPath()
{
  return tables().folder;
}

void parseSkinColor(const QString& text, QColor& color)
{
  CSkinColorFile::parseColor(text, color);
}

QString skinStyleSheet()
{
  QFile file(skinPath() + QStringLiteral("/style.ss"));
  if (!file.open(QIODevice::ReadOnly))
    return QString();
  QString text = QString::fromLatin1(file.readAll());
  applySkin(text);
  return text;
}

QString skinEntry(const QString& name)
{
  return tables().names.value(name);
}

QStringList skinNames()
{
  QDir dir(CProgramDir::FilePath(QStringLiteral("skin")));
  return dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QPixmap skinPixmap(const QString& relative)
{
  return loadImage(relative);
}

QIcon skinIcon(const QString& relative)
{
  const QPixmap pixmap = loadImage(relative);
  if (pixmap.isNull())
    return QIcon();
  QIcon icon(pixmap);
  // A double-size picture beside the image serves high-density screens.
  const int dot = relative.lastIndexOf(QLatin1Char('.'));
  if (dot > 0) {
    const QString base = relative.startsWith(QLatin1Char(':')) ? relative : skinPath() + relative;
    const QString doubled = base.left(base.size() - (relative.size() - dot)) + QStringLiteral("@2x") + relative.mid(dot);
    if (QFileInfo::exists(doubled))
      icon.addFile(doubled);
  }
  return icon;
}

int skinPixmapMisses()
{
  return g_misses.load();
}

void resetSkinPixmapMisses()
{
  g_misses.store(0);
}

void resetSkinForTest()
{
  tables() = SkinTables();
  resetSkinPixmapMisses();
}

void initSkinResources()
{
  // A local static is initialised once, so later calls do not register again.
  static const bool registered = (registerGeneratedImages(), true);
  (void)registered;
}
