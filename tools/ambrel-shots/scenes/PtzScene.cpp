// Scene "ptz": the live view's floating panels over the main window: the PTZ
// panel at speed 5 with its ring, lens rows and preset combo, the preset
// cruise dialog and the colour panel beside it, above a 2 x 2 video grid.
#include "SceneColors.h"
#include "ShotSceneRegistry.h"
#include "liveview/ColorControlWidget.h"
#include "liveview/PointTourDialog.h"
#include "liveview/PtzCtrlPanel.h"
#include "widgets/Skin.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <memory>

// Named, not anonymous: the scenes share compilation units, and each has
// its own tr() with its own context.
namespace ptz_scene {

// Looks the text up under the fixed context "PtzScene" at run time, so tab and camera names can
// sit in plain arrays. With no matching translation the source text comes back unchanged.
QString tr(const char* text)
{
  return QCoreApplication::translate("PtzScene", text);
}

const QSize kSceneSize(1180, 700);
const int kBandHeight = 56;
const int kToolBarHeight = 34;

// The main window's title band with the logo and the page tabs.
void paintTitleBand(QPainter& p)
{
  QLinearGradient band(0, 0, 0, kBandHeight);
  band.setColorAt(0, skinColor(SkinMainTitleBackBegin));
  band.setColorAt(1, skinColor(SkinMainTitleBackEnd));
  p.fillRect(0, 0, kSceneSize.width(), kBandHeight, band);
  p.fillRect(0, kBandHeight - 1, kSceneSize.width(), 1, skinColor(SkinDarkBorder));
  const QPixmap logo = skinPixmap(QStringLiteral("/logos/logo_top_main.png"));
  p.drawPixmap(16, (kBandHeight - logo.height()) / 2, logo);
  // This 13 pixel font stays set on the painter: the camera names in paintCell() are drawn with it
  // too, because the band is painted first.
  QFont f = p.font();
  f.setPixelSize(13);
  p.setFont(f);
  int x = 230;
  const char* tabs[] = {"Home", "Monitor", "Playback"};
  for (int i = 0; i < 3; ++i) {
    const QString text = tr(tabs[i]);
    // The 32 extra pixels leave 16 on each side of the centred text; as x advances by this width,
    // a longer translation pushes the later tabs right instead of overlapping them.
    const int w = p.fontMetrics().horizontalAdvance(text) + 32;
    const QRect tab(x, 12, w, kBandHeight - 12);
    if (i == 1) {
      p.fillRect(tab, sceneEntryColor("#PressBack", QColor(0x2A, 0x33, 0x40)));
      // QRect::bottom() is the last row inside the tab, here 12 + 44 - 1 = 55, so the accent line
      // fills rows 54 and 55 and covers the band's dark border under the chosen tab.
      p.fillRect(tab.left(), tab.bottom() - 1, tab.width(), 2, sceneEntryColor("#AccentColor", QColor(0x3D, 0x8B, 0xFD)));
    }
    p.setPen(i == 1 ? sceneEntryColor("#TextColor", Qt::white) : sceneEntryColor("#MutedText", Qt::gray));
    p.drawText(tab, Qt::AlignCenter, text);
    x += w;
  }
}

// One video cell: its title strip with the camera name and the picture area.
void paintCell(QPainter& p, const QRect& cell, const QString& name, bool selected)
{
  const QColor strip = sceneEntryColor("#VideoBack", QColor(0x0B, 0x0D, 0x11)).lighter(140);
  p.fillRect(cell, sceneEntryColor("#VideoBack", QColor(0x0B, 0x0D, 0x11)));
  const QRect title(cell.left(), cell.top(), cell.width(), 24);
  p.fillRect(title, strip);
  p.setPen(QColor(0xE6, 0xEA, 0xF0));
  p.drawText(title.adjusted(10, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
  // Icons run from right to left, 24 pixels apart, so the first in the list stands outermost. For
  // a cell at x = 2 and 587 wide, title.right() is 588 and the icons start at 562, 538, 514, 490
  // and 466.
  int x = title.right() - 26;
  for (const char* icon : {":/resources/images/close.png", ":/resources/images/color.png",
                           ":/resources/images/ptz2.png", ":/resources/images/snapshot.png",
                           ":/resources/images/record.png"}) {
    p.drawPixmap(x, title.top() + 2, skinPixmap(QLatin1String(icon)));
    x -= 24;
  }
  const QRect picture = cell.adjusted(0, 24, 0, 0);
  const QPixmap back = skinPixmap(QStringLiteral("/icons/wnd_backgroud.png"));
  // The background is scaled until it covers the picture area with its proportions kept; the
  // source rectangle then cuts off what sticks out on the right or at the bottom.
  p.drawPixmap(picture, back.scaled(picture.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation),
               QRect(QPoint(0, 0), picture.size()));
  p.setPen(QPen(selected ? skinColor(SkinVideoWidgetSelected) : skinColor(SkinVideoWidgetUnSelected), 2));
  p.setBrush(Qt::NoBrush);
  // A pen 2 wide is centred on its path, so moving the path in by 1 keeps the whole frame inside
  // the cell and out of the gap to its neighbours.
  p.drawRect(QRectF(cell).adjusted(1, 1, -1, -1));
}

void paintVideoGrid(QPainter& p)
{
  const QRect area(0, kBandHeight, kSceneSize.width(), kSceneSize.height() - kBandHeight - kToolBarHeight);
  p.fillRect(area, sceneEntryColor("#WindowBack", QColor(0x12, 0x16, 0x1C)));
  const char* names[] = {"Gate camera", "Hall camera", "Yard recorder - channel 2", "Store camera"};
  const int gap = 2;
  // Three gaps: left, middle and right. The area is 1180 x 610, which gives cells of 587 x 302 at
  // x = 2 and 591 and y = 58 and 362, with 2 pixels left at the far edges.
  const int w = (area.width() - 3 * gap) / 2;
  const int h = (area.height() - 3 * gap) / 2;
  for (int i = 0; i < 4; ++i) {
    const QRect cell(area.left() + gap + (i % 2) * (w + gap), area.top() + gap + (i / 2) * (h + gap), w, h);
    paintCell(p, cell, tr(names[i]), i == 0);
  }
  // area.bottom() is 665, the last row of the grid, so the bar starts at 666 and its 34 rows end
  // exactly at the sheet's height of 700.
  const QRect bar(0, area.bottom() + 1, kSceneSize.width(), kToolBarHeight);
  p.fillRect(bar, sceneEntryColor("#PanelBack", QColor(0x1A, 0x1F, 0x27)));
  p.fillRect(bar.left(), bar.top(), bar.width(), 1, skinColor(SkinDarkBorder));
  int x = 12;
  for (int n : {1, 4, 9, 16}) {
    const QPixmap split = skinPixmap(QStringLiteral("/buttons/split%1.png").arg(n));
    p.drawPixmap(x, bar.top() + (bar.height() - split.height()) / 2, split);
    x += split.width() + 8;
  }
}

// A floating window: a soft shadow, then its picture.
void paintFloating(QPainter& p, const QPixmap& picture, const QPoint& at)
{
  // Eight translucent rectangles from the largest to the smallest: alpha rises from 10 at i = 8 to
  // 31 at i = 1, and the overlaps add up, so the shadow darkens towards the window. The shift of 4
  // makes it fall downwards.
  for (int i = 8; i >= 1; --i) {
    QColor shadow(0, 0, 0, 10 + 3 * (8 - i));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawRoundedRect(QRect(at, picture.size() / picture.devicePixelRatio()).adjusted(-i, -i + 4, i, i + 4), 8, 8);
  }
  p.drawPixmap(at, picture);
}

// The cruise dialog with a caption band like the window system's, since a
// grab holds only the client area.
QPixmap framedDialog(QWidget& dialog)
{
  const QPixmap body = dialog.grab();
  const int caption = 30;
  QPixmap framed(body.width(), body.height() + caption);
  framed.fill(sceneEntryColor("#PanelBack", QColor(0x1A, 0x1F, 0x27)));
  QPainter p(&framed);
  QLinearGradient band(0, 0, 0, caption);
  band.setColorAt(0, skinColor(SkinTitleBackBegin));
  band.setColorAt(1, skinColor(SkinTitleBackEnd));
  p.fillRect(0, 0, framed.width(), caption, band);
  p.fillRect(0, caption - 1, framed.width(), 1, skinColor(SkinDarkBorder));
  QFont f = p.font();
  f.setBold(true);
  p.setFont(f);
  p.setPen(skinColor(SkinTitleTextColor));
  // The text area ends 36 pixels before the right edge, which leaves room for the close button.
  p.drawText(QRect(12, 0, framed.width() - 48, caption), Qt::AlignLeft | Qt::AlignVCenter, dialog.windowTitle());
  const QPixmap close = skinPixmap(QStringLiteral("/buttons/sys_cls.png"));
  p.drawPixmap(framed.width() - close.width() - 6, (caption - close.height()) / 2, close);
  p.drawPixmap(0, caption, body);
  p.setPen(skinColor(SkinBorder));
  // drawRect() with a one pixel pen reaches one pixel beyond the given width and height; without
  // the -1 the right and bottom lines would fall outside the pixmap. Drawn last, the outline lies
  // over the body's edge.
  p.drawRect(framed.rect().adjusted(0, 0, -1, -1));
  return framed;
}

QWidget* ptzScene(const ShotContext&)
{
  // A new pixmap has undefined content. No fill is needed because title band, grid area and tool
  // bar together cover rows 0 to 699 over the full width.
  QPixmap sheet(kSceneSize);
  QPainter p(&sheet);
  p.setRenderHint(QPainter::Antialiasing);
  paintTitleBand(p);
  paintVideoGrid(p);

  // The panel and the colour widget live only in this function; just their grabbed pictures reach
  // the sheet. The speed is not set here, so the picture shows the one the panel starts with.
  CPtzCtrlPanel panel;
  panel.presetCombo()->setCurrentText(QStringLiteral("3"));
  const QPixmap ptz = panel.grab();
  CPointTourDialog* dialog = panel.tourDialog();
  dialog->presetCombo()->setCurrentText(QStringLiteral("12"));
  const QPixmap cruise = framedDialog(*dialog);

  CColorControlWidget colour;
  colour.setColorValues(64, 72, 58, 64);
  const QPixmap colours = colour.grab();

  const QPoint ptzAt(300, kBandHeight + 110);
  // Each window is placed from the width of the one before plus 28 pixels, so a panel that grows
  // moves its neighbours along instead of being covered.
  const QPoint cruiseAt = ptzAt + QPoint(ptz.width() + 28, 0);
  paintFloating(p, ptz, ptzAt);
  paintFloating(p, cruise, cruiseAt);
  paintFloating(p, colours, cruiseAt + QPoint(cruise.width() + 28, 0));
  // Painting must end before the label takes the pixmap, since p would otherwise still be active
  // on it.
  p.end();

  auto* label = new QLabel;
  label->setObjectName(QStringLiteral("PtzSceneSheet"));
  label->setPixmap(sheet);
  label->setFixedSize(kSceneSize);
  return label;
}

}  // namespace ptz_scene

AMBREL_SHOT_SCENE(QStringLiteral("ptz"), ptz_scene::ptzScene);
