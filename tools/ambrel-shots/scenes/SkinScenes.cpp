// Scenes "skin-default" and "skin-light": the nineteen named colours of the
// skin as swatches, then every image of the skin folder and of the built-in
// resources on a labelled grid, each loaded the way the program loads it.
#include "SceneColors.h"
#include "ShotSceneRegistry.h"
#include "widgets/Skin.h"

#include <QDirIterator>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Lays out one sheet that shows a whole skin: a title, the colour swatches, then picture grids for
// five skin folders and for the built-in resources. skinSheet builds it from top to bottom;
// imagesUnder lists paths, addImageGrid loads each through skinPixmap and sorts it by width, and
// imageCell puts a caption under it. Both scenes run the same function and differ only in the skin
// they are registered with. The context's skin is used just for the title, while colours and
// pictures come from lookups that take no skin argument, so the wanted skin must already be in
// force when skinSheet runs.
const int kColumns = 12;
const int kCellWidth = 100;
// The cell width of 100 less the layout margins of 4 on either side; a wider picture would not fit
// a grid column.
const int kWideLimit = 92;

// One named colour: a filled tile with its name and value written on it.
class SwatchWidget : public QWidget {
public:
  SwatchWidget(const SkinColorName& entry, QWidget* parent) : QWidget(parent), m_entry(entry)
  {
    setFixedSize(172, 52);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = skinColor(m_entry.id);
    p.setPen(QPen(sceneEntryColor("#Border", Qt::gray), 1));
    p.setBrush(c);
    // The one-pixel pen is centred on the outline, so the half-pixel inset keeps the whole border
    // inside the tile.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    // The ink follows the fill so that the text stays readable: white has lightness 1.0 and gets
    // dark ink, black has 0.0 and gets light ink.
    const bool darkFill = c.lightnessF() < 0.55;
    p.setPen(darkFill ? QColor(0xF4, 0xF7, 0xFB) : QColor(0x14, 0x18, 0x1F));
    QFont f = font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    // The upper text line takes y 6 to 28 of the 52 pixels, the value below it 26 to 46. Adding 1
    // to the name drops its first character, the '#' of names such as "#Border".
    p.drawText(rect().adjusted(8, 6, -6, -24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("%1  %2").arg(int(m_entry.id)).arg(QLatin1String(m_entry.name + 1)));
    f.setBold(false);
    p.setFont(f);
    p.drawText(rect().adjusted(8, 26, -6, -6), Qt::AlignLeft | Qt::AlignVCenter, c.name(QColor::HexRgb).toUpper());
  }

private:
  SkinColorName m_entry;
};

QLabel* heading(const QString& text, QWidget* parent)
{
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: bold; padding-top: 10px;"));
  return label;
}

// Pictures made for a dark band (the video cells' title bars, the login
// dialog's band) are shown on one, as the program shows them.
QString backingFor(const QString& relative)
{
  // Resource paths are told apart by their leading colon, which skinSheet puts back before it
  // passes them on.
  if (relative.startsWith(QLatin1Char(':')))
    return skinEntry(QStringLiteral("#VideoBack"));
  if (relative.endsWith(QLatin1String("logo_top_login.png")))
    return skinEntry(QStringLiteral("#LoginTitleBackEnd"));
  return QString();
}

// A null pixmap is kept: the cell then has an empty picture and its caption, so an image that did
// not load still shows up by name.
QWidget* imageCell(const QString& relative, const QPixmap& pixmap, int maxWidth, QWidget* parent)
{
  auto* cell = new QWidget(parent);
  auto* layout = new QVBoxLayout(cell);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);
  auto* picture = new QLabel(cell);
  QPixmap shown = pixmap;
  // Pictures are only ever shrunk: at a limit of 420, one of 840x200 becomes 420x100, while a
  // 16-pixel icon stays as it is.
  if (!shown.isNull() && shown.width() > maxWidth)
    shown = shown.scaledToWidth(maxWidth, Qt::SmoothTransformation);
  picture->setPixmap(shown);
  picture->setAlignment(Qt::AlignCenter);
  const QString backing = backingFor(relative);
  if (!backing.isEmpty())
    picture->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 6px; padding: 4px;").arg(backing));
  picture->setMinimumHeight(std::min(shown.height(), 64) + 4);
  auto* caption = new QLabel(relative.section(QLatin1Char('/'), -1), cell);
  caption->setAlignment(Qt::AlignCenter);
  caption->setStyleSheet(QStringLiteral("font-size: 10px; color: %1;").arg(skinEntry(QStringLiteral("#MutedText"))));
  // A 16-pixel icon gets a caption of 92 pixels, a 300-pixel picture one of 300. The width must be
  // set before the next line, which shortens the text to it.
  caption->setFixedWidth(std::max(kCellWidth - 8, std::min(shown.width(), maxWidth)));
  caption->setText(caption->fontMetrics().elidedText(caption->text(), Qt::ElideMiddle, caption->width()));
  layout->addWidget(picture, 1);
  layout->addWidget(caption);
  return cell;
}

// The images under root, single-size only, in path order.
QStringList imagesUnder(const QString& root)
{
  QStringList found;
  QDirIterator it(root, {QStringLiteral("*.png"), QStringLiteral("*.gif")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // Cutting off the root leaves a leading slash, so "<root>/icons/a.png" becomes "/icons/a.png",
    // the form the folder prefixes in skinSheet are compared with.
    if (!path.contains(QLatin1String("@2x")))
      found << path.mid(root.size());
  }
  found.sort(Qt::CaseInsensitive);
  return found;
}

// Wide pictures share one row above the grid, each at most 420 pixels wide; the others fill rows
// of twelve.
void addImageGrid(QVBoxLayout* page, const QString& title, const QStringList& images, QWidget* parent)
{
  page->addWidget(heading(title, parent));
  auto* wide = new QHBoxLayout;
  wide->setSpacing(12);
  auto* grid = new QGridLayout;
  grid->setSpacing(2);
  int n = 0;
  for (const QString& relative : images) {
    const QPixmap pixmap = skinPixmap(relative);
    if (pixmap.width() > kWideLimit) {
      wide->addWidget(imageCell(relative, pixmap, 420, parent));
      continue;
    }
    QWidget* cell = imageCell(relative, pixmap, kWideLimit, parent);
    cell->setFixedWidth(kCellWidth);
    grid->addWidget(cell, n / kColumns, n % kColumns);
    // Counts grid cells only, so wide pictures leave no gaps: the cell with n = 13 lands in row 1,
    // column 1.
    ++n;
  }
  wide->addStretch(1);
  // The column after the last one is empty and takes the spare width, which keeps the cells packed
  // to the left.
  grid->setColumnStretch(kColumns, 1);
  page->addLayout(wide);
  page->addLayout(grid);
}

QWidget* skinSheet(const ShotContext& context)
{
  auto* sheet = new QWidget;
  sheet->setObjectName(QStringLiteral("SkinSheet"));
  QPalette pal = sheet->palette();
  pal.setColor(QPalette::Window, sceneEntryColor("#WindowBack", QColor(0x12, 0x16, 0x1C)));
  sheet->setPalette(pal);
  sheet->setAutoFillBackground(true);
  auto* page = new QVBoxLayout(sheet);
  page->setContentsMargins(24, 16, 24, 24);
  auto* title = new QLabel(QStringLiteral("Skin \"%1\"").arg(context.skin), sheet);
  title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold;"));
  page->addWidget(title);

  page->addWidget(heading(QStringLiteral("Named colours (skin.xml)"), sheet));
  auto* swatches = new QGridLayout;
  swatches->setSpacing(8);
  int count = 0;
  const SkinColorName* names = skinColorNames(&count);
  for (int i = 0; i < count; ++i)
    swatches->addWidget(new SwatchWidget(names[i], sheet), i / 7, i % 7);
  swatches->setColumnStretch(7, 1);
  page->addLayout(swatches);

  const QString root = skinPath();
  const QStringList images = imagesUnder(root);
  // Images outside these five folders are not shown. The closing slash keeps "/icon/" from also
  // matching "/icons/".
  for (const char* folder : {"/buttons/", "/icons/", "/icon/", "/image/", "/logos/"}) {
    QStringList inFolder;
    for (const QString& image : images) {
      if (image.startsWith(QLatin1String(folder)))
        inFolder << image;
    }
    addImageGrid(page, QStringLiteral("%1  (%2)").arg(QLatin1String(folder).mid(1)).arg(inFolder.size()), inFolder, sheet);
  }
  QStringList resources;
  // Resource paths are case-sensitive, so both spellings are searched; a folder that does not
  // exist adds nothing.
  for (const QString& folder : {QStringLiteral(":/resources"), QStringLiteral(":/Resources"), QStringLiteral(":/images")}) {
    for (const QString& image : imagesUnder(folder))
      resources << folder + image;
  }
  addImageGrid(page, QStringLiteral("built-in resources  (%1)").arg(resources.size()), resources, sheet);
  page->addStretch(1);
  sheet->adjustSize();
  return sheet;
}

}  // namespace

AMBREL_SHOT_SCENE(QStringLiteral("skin-default"), skinSheet, QStringLiteral("default"));
AMBREL_SHOT_SCENE(QStringLiteral("skin-light"), skinSheet, QStringLiteral("light"));
