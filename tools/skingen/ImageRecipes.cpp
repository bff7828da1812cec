/*
 * Draws the pictures of a skin from manifest entries, in the colours of one palette. For a still
 * picture, draw() picks a routine by the entry's recipe; for an animation, frames() picks one by
 * the entry's glyph field. The routines share a pattern: make an image of the entry's size times
 * scale, turn on smoothing, and paint with lengths that grow with the image or with scale, so one
 * entry gives matching pictures at several scales. Pictograms come from the glyph library, which
 * must be loaded first. Failure is a null image or an empty list, plus a message.
 */
#include "ImageRecipes.h"

#include "FloorPlan.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

// A new QImage holds undefined pixels, so the fill is needed before painting on it. The alpha
// channel also lets paintBadge() cut holes into the picture.
QImage blank(const QSize& size)
{
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// Render hints belong to the painter, not the image, so each new QPainter needs this call before
// it draws.
void smooth(QPainter& p)
{
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::TextAntialiasing);
}

// Qt wants a pixel size above zero, so tiny results are raised to 1. The size is in pixels, not
// points, which keeps text in step with the picture whatever the screen resolution.
QFont uiFont(double pixelSize, int weight)
{
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
  font.setWeight(QFont::Weight(weight));
  return font;
}

}  // namespace

// Both arguments are kept as references, so the palette and the library must outlive this object.
CImageRecipes::CImageRecipes(const CSkinPalette& palette, const CGlyphLibrary& glyphs)
  : m_palette(palette), m_glyphs(glyphs)
{
}

// Maps a colour name from the manifest to the palette. Names are case sensitive, and an empty or
// unknown one gives the fallback without an error. Calls inside this class that ask for "accent"
// can pass an empty QColor as fallback because that name is matched here.
QColor CImageRecipes::role(const QString& name, const QColor& fallback) const
{
  const CSkinPalette& c = m_palette;
  if (name == QLatin1String("text")) return c.text;
  if (name == QLatin1String("muted")) return c.muted;
  if (name == QLatin1String("glyph")) return c.glyph;
  // On dark surfaces the accent is lifted for pictograms, which are thin.
  if (name == QLatin1String("accent")) return c.isDark ? QColor(0x5B, 0x96, 0xF2) : c.accent;
  if (name == QLatin1String("onaccent")) return c.onAccent;
  if (name == QLatin1String("live")) return c.live;
  if (name == QLatin1String("record")) return c.record;
  if (name == QLatin1String("alarm")) return c.alarm;
  if (name == QLatin1String("offline")) return c.offline;
  if (name == QLatin1String("disabled")) return c.disabled;
  if (name == QLatin1String("white")) return QColor(0xF4, 0xF7, 0xFB);
  return fallback;
}

// The recipes that get the error pointer look up a pictogram named by the entry, which may be
// unknown. Animated entries belong to frames(): a "gif" recipe passed here ends as an unknown
// recipe.
QImage CImageRecipes::draw(const SkinManifestEntry& e, int scale, QString* error) const
{
  const QString& r = e.recipe;
  if (r == QLatin1String("glyph")) return drawGlyph(e, scale, error);
  if (r == QLatin1String("tile")) return drawTile(e, scale, error);
  if (r == QLatin1String("split")) return drawSplit(e, scale);
  if (r == QLatin1String("splitbutton")) return drawSplitButton(e, scale);
  if (r == QLatin1String("progress")) return drawProgress(e, scale);
  if (r == QLatin1String("check")) return drawCheck(e, scale);
  // This routine takes the final pixel size, so the scale is applied here and not inside it.
  if (r == QLatin1String("appicon")) return drawAppIcon(e.size * scale);
  if (r == QLatin1String("logo")) return drawLogo(e, scale);
  if (r == QLatin1String("videoback")) return drawVideoBack(e, scale);
  if (r == QLatin1String("groove")) return drawGroove(e, scale);
  if (r == QLatin1String("block")) return drawBlock(e, scale);
  if (r == QLatin1String("floorplan")) {
    // The floor plan also gets its size already scaled. It reports failure with a null image
    // alone, so the message is added here, where the manifest line is known.
    const QImage plan = CFloorPlan::draw(e.option(QStringLiteral("style")), e.size * scale);
    if (plan.isNull())
      *error = QStringLiteral("manifest line %1: unknown floor plan style").arg(e.line);
    return plan;
  }
  *error = QStringLiteral("manifest line %1: unknown recipe \"%2\"").arg(e.line).arg(r);
  return QImage();
}

QImage CImageRecipes::drawGlyph(const SkinManifestEntry& e, int scale, QString* error) const
{
  QImage image = blank(e.size * scale);
  QPainter p(&image);
  smooth(p);
  const QColor color = role(e.option(QStringLiteral("color")), m_palette.glyph);
  // The inner role() call supplies the fallback: a missing or unknown "second" becomes the accent
  // as role() gives it, which on a dark skin is the lifted one.
  const QColor second = role(e.option(QStringLiteral("second")), role(QStringLiteral("accent"), QColor()));
  const QRectF area(0, 0, image.width(), image.height());
  if (!m_glyphs.paint(p, e.glyph, area, color, second)) {
    *error = QStringLiteral("manifest line %1: unknown pictogram \"%2\"").arg(e.line).arg(e.glyph);
    return QImage();
  }
  // The badge comes last because it erases part of the finished pictogram.
  const QString badge = e.option(QStringLiteral("badge"));
  if (!badge.isEmpty())
    paintBadge(p, badge, area);
  return image;
}

// A state dot or a plus/minus sign in the lower right corner, cut free of the
// pictogram under it so that it reads at 16 pixels.
void CImageRecipes::paintBadge(QPainter& p, const QString& badge, const QRectF& area) const
{
  // At 16 pixels r is 3.36 and the centre lies at 16 - 3.36 - 0.32 = 12.32 both across and down,
  // so the dot ends 0.32 pixels from the edges.
  const double r = area.width() * 0.21;
  const QPointF centre(area.right() - r - area.width() * 0.02, area.bottom() - r - area.height() * 0.02);
  p.save();
  // Clear mode erases to transparency, so the black brush gives just the shape and no colour. The
  // hole is 1.4 times the dot's radius, 4.7 pixels against 3.36 at 16 pixels, which leaves a clear
  // ring around the dot. SourceOver must be restored before the dot is drawn, or it would be
  // erased too.
  p.setCompositionMode(QPainter::CompositionMode_Clear);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawEllipse(centre, r * 1.4, r * 1.4);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The live colour is the default, so a badge name not tested below shows as a plain dot in that
  // colour.
  QColor fill = m_palette.live;
  if (badge == QLatin1String("offline")) fill = m_palette.offline;
  if (badge == QLatin1String("record")) fill = m_palette.record;
  if (badge == QLatin1String("plus") || badge == QLatin1String("minus") || badge == QLatin1String("played"))
    fill = m_palette.isDark ? m_palette.accentHover : m_palette.accent;
  if (badge == QLatin1String("played"))
    fill = m_palette.live;
  p.setBrush(fill);
  p.drawEllipse(centre, r, r);
  // The sign's thickness follows the dot but stays at least one pixel, so that it does not fade
  // out at small sizes.
  QPen pen(Qt::white, std::max(1.0, r * 0.38), Qt::SolidLine, Qt::RoundCap);
  p.setPen(pen);
  if (badge == QLatin1String("plus") || badge == QLatin1String("minus")) {
    p.drawLine(QPointF(centre.x() - r * 0.5, centre.y()), QPointF(centre.x() + r * 0.5, centre.y()));
    if (badge == QLatin1String("plus"))
      p.drawLine(QPointF(centre.x(), centre.y() - r * 0.5), QPointF(centre.x(), centre.y() + r * 0.5));
  } else if (badge == QLatin1String("played")) {
    // The triangle reaches 0.55 r to the right but 0.35 r to the left, because a triangle centred
    // by its box looks shifted to the left.
    QPainterPath tri;
    tri.moveTo(centre.x() - r * 0.35, centre.y() - r * 0.5);
    tri.lineTo(centre.x() + r * 0.55, centre.y());
    tri.lineTo(centre.x() - r * 0.35, centre.y() + r * 0.5);
    tri.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(tri);
  }
  // Undoes the pen, brush and composition mode set above, so the caller's painter is as it was.
  p.restore();
}

// Measures are fractions of the width, for the height too, so the entry should be square. At 48
// pixels the tile runs from 1.92 to 46.08 and the pictogram from 10.56 to 37.44.
QImage CImageRecipes::drawTile(const SkinManifestEntry& e, int scale, QString* error) const
{
  QImage image = blank(e.size * scale);
  QPainter p(&image);
  smooth(p);
  const double w = image.width();
  const QRectF tile(w * 0.04, w * 0.04, w * 0.92, w * 0.92);
  QLinearGradient g(tile.topLeft(), tile.bottomLeft());
  g.setColorAt(0, m_palette.accentHover);
  g.setColorAt(1, m_palette.accentPress);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(tile, w * 0.22, w * 0.22);
  // A faint top light gives the tile its depth without a drop shadow.
  p.setPen(QPen(QColor(255, 255, 255, 46), scale));
  p.setBrush(Qt::NoBrush);
  // A pen is centred on its path, so moving the path in by half the pen width keeps the light line
  // within the tile.
  p.drawRoundedRect(tile.adjusted(scale * 0.5, scale * 0.5, -scale * 0.5, -scale * 0.5), w * 0.21, w * 0.21);
  const QRectF glyph(w * 0.22, w * 0.22, w * 0.56, w * 0.56);
  // The second colour is fixed rather than taken from the palette, so it is the same in every
  // skin.
  if (!m_glyphs.paint(p, e.glyph, glyph, m_palette.onAccent, QColor(0xFF, 0xD2, 0x7A))) {
    *error = QStringLiteral("manifest line %1: unknown pictogram \"%2\"").arg(e.line).arg(e.glyph);
    return QImage();
  }
  return image;
}

// The split layouts: k x k cells, or one large cell with a row and a column
// of small ones (6 and 8 windows).
void CImageRecipes::paintSplitGrid(QPainter& p, int count, const QRectF& area, const QColor& color, double unit) const
{
  // The rounded square root is the number of cells along a side: 4 gives 2, 9 gives 3. The counts
  // 6 and 8 are no squares and get their own layouts: 3 x 3 with a 2 x 2 cell leaves 5 small ones,
  // 6 in all, and 4 x 4 with a 3 x 3 cell leaves 7, 8 in all.
  int k = int(std::lround(std::sqrt(double(count))));
  int big = 1;
  if (count == 6) { k = 3; big = 2; }
  if (count == 8) { k = 4; big = 3; }
  // Dense grids get thinner gaps and sharper corners, so that the small cells keep some area. With
  // unit 1 and an area 16 wide, 5 cells a side are (16 - 4 * 0.75) / 5 = 2.6 wide.
  const double gap = (k >= 5 ? 0.75 : 1.25) * unit;
  const double cw = (area.width() - gap * (k - 1)) / k;
  const double ch = (area.height() - gap * (k - 1)) / k;
  const double radius = (k >= 5 ? 0.5 : 1.2) * unit;
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  for (int row = 0; row < k; ++row) {
    for (int col = 0; col < k; ++col) {
      // Skips the places that the large cell covers, apart from its top left corner, where it is
      // drawn.
      if (big > 1 && row < big && col < big && (row > 0 || col > 0))
        continue;
      // The large cell also takes in the gaps between the places it covers, so its edges line up
      // with the small cells. For 6 windows in an area 16 wide, a small cell is (16 - 2.5) / 3 =
      // 4.5 and the large one 2 * 4.5 + 1.25 = 10.25.
      const int span = (big > 1 && row == 0 && col == 0) ? big : 1;
      const QRectF cell(area.left() + col * (cw + gap), area.top() + row * (ch + gap),
                        cw * span + gap * (span - 1), ch * span + gap * (span - 1));
      p.drawRoundedRect(cell, radius, radius);
    }
  }
}

QImage CImageRecipes::drawSplit(const SkinManifestEntry& e, int scale) const
{
  QImage image = blank(e.size * scale);
  QPainter p(&image);
  smooth(p);
  // The grid keeps a margin of 4 units on each side, so the entry must be larger than 8 units both
  // ways. The glyph field holds the window count here, not a pictogram name; text that is no
  // number counts as 0 and draws no cells.
  const QRectF area(4 * scale, 4 * scale, image.width() - 8 * scale, image.height() - 8 * scale);
  paintSplitGrid(p, e.glyph.toInt(), area, m_palette.glyph, scale);
  return image;
}

QImage CImageRecipes::drawSplitButton(const SkinManifestEntry& e, int scale) const
{
  QImage image = blank(e.size * scale);
  QPainter p(&image);
  smooth(p);
  const bool pressed = e.option(QStringLiteral("state")) == QLatin1String("press");
  // Half a pen width inwards, so that the border is not cut off at the image edge.
  const QRectF frame = QRectF(image.rect()).adjusted(scale * 0.5, scale * 0.5, -scale * 0.5, -scale * 0.5);
  p.setPen(QPen(pressed ? m_palette.accentHover : m_palette.border, scale));
  p.setBrush(pressed ? m_palette.accent : m_palette.raised);
  p.drawRoundedRect(frame, 4 * scale, 4 * scale);
  // The grid has a fixed size of 19.5 x 15 units and is centred, so a larger button gets more
  // margin, not a larger grid.
  const double h = 15 * scale;
  const double w = h * 1.3;
  const QRectF area((image.width() - w) / 2, (image.height() - h) / 2, w, h);
  paintSplitGrid(p, e.glyph.toInt(), area, pressed ? m_palette.onAccent : m_palette.glyph, scale);
  return image;
}

QImage CImageRecipes::drawProgress(const SkinManifestEntry& e, int scale) const
{
  QImage image = blank(e.size * scale);
  QPainter p(&image);
  smooth(p);
  const double stroke = 2.0 * scale;
  // The path is moved in by a full stroke, of which the pen covers half, so half a stroke stays
  // free at the edge and the round caps are not clipped.
  const QRectF ring = QRectF(image.rect()).adjusted(stroke, stroke, -stroke, -stroke);
  QColor track = m_palette.muted;
  track.setAlpha(90);
  p.setPen(QPen(track, stroke));
  p.drawEllipse(ring);
  p.setPen(QPen(role(QStringLiteral("accent"), QColor()), stroke, Qt::SolidLine, Qt::RoundCap));
  // The glyph field is the number of sixteenths done. The clamp turns 0 or text that is no number
  // into 1, so some of the arc shows from the start, and stops at a full circle.
  const int steps = std::clamp(e.glyph.toInt(), 1, 16);
  // Qt counts arc angles in sixteenths of a degree, from three o'clock and anticlockwise. So 90 *
  // 16 is twelve o'clock and a negative span runs clockwise: 4 steps give -4 * 360 = -1440, which
  // is a quarter turn.
  p.drawArc(ring, 90 * 16, -steps * 360 * 16 / 16);
  return image;
}

QImage CImageRecipes::drawCheck(const SkinManifestEntry& e, int scale) const
{
  QImage image = blank(e.size * scale);
  QPainter p(&image);
  smooth(p);
  // A missing state means "on". The tests run from special to general: names starting with "radio"
  // are round, "off" is an empty box, and whatever remains is drawn as a ticked box.
  const QString state = e.option(QStringLiteral("state"), QStringLiteral("on"));
  const QRectF box = QRectF(image.rect()).adjusted(scale * 1.0, scale * 1.0, -scale * 1.0, -scale * 1.0);
  const QColor accent = role(QStringLiteral("accent"), QColor());
  if (state.startsWith(QLatin1String("radio"))) {
    // Of the radio states, just "radio-on" gets the accent ring and the dot; another name with
    // that prefix looks unselected.
    p.setPen(QPen(state == QLatin1String("radio-on") ? accent : m_palette.border, 1.5 * scale));
    p.setBrush(m_palette.input);
    p.drawEllipse(box.adjusted(0.5 * scale, 0.5 * scale, -0.5 * scale, -0.5 * scale));
    if (state == QLatin1String("radio-on")) {
      p.setPen(Qt::NoPen);
      p.setBrush(accent);
      p.drawEllipse(box.center(), box.width() * 0.24, box.width() * 0.24);
    }
    return image;
  }
  if (state == QLatin1String("off")) {
    p.setPen(QPen(m_palette.border, 1.5 * scale));
    p.setBrush(m_palette.input);
    p.drawRoundedRect(box.adjusted(0.5 * scale, 0.5 * scale, -0.5 * scale, -0.5 * scale), 3 * scale, 3 * scale);
    return image;
  }
  // The filled box needs no outline, so it uses the box itself, while the outlined shapes above
  // move in by half a unit to make room for their pen.
  p.setPen(Qt::NoPen);
  p.setBrush(accent);
  p.drawRoundedRect(box, 3 * scale, 3 * scale);
  m_glyphs.paint(p, QStringLiteral("check"), box.adjusted(scale, scale, -scale, -scale), m_palette.onAccent, accent);
  return image;
}

// The application's mark: a lens ring with a live dot on the accent tile.
void CImageRecipes::paintMark(QPainter& p, const QRectF& square) const
{
  const double w = square.width();
  QLinearGradient g(square.topLeft(), square.bottomRight());
  g.setColorAt(0, m_palette.accentHover);
  g.setColorAt(1, m_palette.accentPress);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(square, w * 0.24, w * 0.24);
  const QPointF c = square.center();
  p.setPen(QPen(Qt::white, w * 0.085));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, w * 0.25, w * 0.25);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(c, w * 0.095, w * 0.095);
  p.setBrush(m_palette.live);
  p.drawEllipse(QPointF(square.left() + w * 0.77, square.top() + w * 0.23), w * 0.085, w * 0.085);
}

// The size is in final pixels. The mark is placed by the width alone, so the size should be
// square.
QImage CImageRecipes::drawAppIcon(const QSize& size) const
{
  QImage image = blank(size);
  QPainter p(&image);
  smooth(p);
  const double w = size.width();
  paintMark(p, QRectF(w * 0.04, w * 0.04, w * 0.92, w * 0.92));
  return image;
}

QImage CImageRecipes::drawLogo(const SkinManifestEntry& e, int scale) const
{
  QImage image = blank(e.size * scale);
  QPainter p(&image);
  smooth(p);
  const QString style = e.option(QStringLiteral("style"), QStringLiteral("main"));
  // Everything but the left margin of the styles other than "login" follows from the height. For
  // "main" at scale 1 and 40 pixels high, the mark is 28.8 wide and starts at 4, the text starts
  // at 4 + 28.8 + 9.2 = 42, and the font is 17.9 rounded to 18 pixels.
  const double h = image.height();
  const bool onBand = style == QLatin1String("login");
  const double markSide = h * (style == QLatin1String("main") ? 0.72 : 0.62);
  const double left = onBand ? h * 0.3 : scale * 4.0;
  const QRectF mark(left, (h - markSide) / 2, markSide, markSide);
  paintMark(p, mark);
  // The login style sits on a coloured band, so its text is white in both skins instead of
  // following the palette.
  const QColor ink = onBand ? QColor(Qt::white) : m_palette.text;
  const double textLeft = mark.right() + markSide * 0.32;
  // The name alone: it reads the same in every language, where words drawn
  // into a picture could not follow the language the operator picks.
  p.setPen(ink);
  p.setFont(uiFont(markSide * (style == QLatin1String("main") ? 0.62 : 0.52), QFont::Bold));
  p.drawText(QRectF(textLeft, 0, image.width() - textLeft, h), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Ambrel"));
  return image;
}

// The idle look of a video cell: a dark field with a faint camera in its middle.
QImage CImageRecipes::drawVideoBack(const SkinManifestEntry& e, int scale) const
{
  // This image is not cleared first, because the opaque gradient below covers each pixel. A
  // translucent gradient would let undefined memory show through.
  QImage image(e.size * scale, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  smooth(p);
  const QRectF all(image.rect());
  QRadialGradient g(all.center(), all.width() * 0.7);
  g.setColorAt(0, m_palette.videoBack.lighter(135));
  g.setColorAt(1, m_palette.videoBack);
  p.fillRect(all, g);
  // The pictogram sits above the middle, where the cell's overlay text
  // (a channel name, "Unbinding Channel") does not cross it.
  const double side = image.height() * 0.22;
  const QPointF centre(all.center().x(), image.height() * 0.30);
  // Alpha 46 of 255 is about 18 percent; the glyph library applies it as painter opacity.
  QColor faint(255, 255, 255, 46);
  m_glyphs.paint(p, QStringLiteral("video"), QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side),
                 faint, faint);
  return image;
}

QImage CImageRecipes::drawGroove(const SkinManifestEntry& e, int scale) const
{
  QImage image = blank(e.size * scale);
  QPainter p(&image);
  smooth(p);
  // The side inset of 2.5 units makes the groove narrower than its picture, so the width must
  // exceed 5 units. A corner radius of half the width gives it round ends. The colours are
  // translucent black and white and not from the palette, so the groove looks the same in each
  // skin, apart from what lies behind it.
  const QRectF r = QRectF(image.rect()).adjusted(2.5 * scale, 0.5 * scale, -2.5 * scale, -0.5 * scale);
  p.setPen(QPen(QColor(255, 255, 255, 70), scale));
  p.setBrush(QColor(0, 0, 0, 110));
  p.drawRoundedRect(r, r.width() / 2, r.width() / 2);
  return image;
}

QImage CImageRecipes::drawBlock(const SkinManifestEntry& e, int scale) const
{
  QImage image = blank(e.size * scale);
  QPainter p(&image);
  smooth(p);
  // The inset is half the pen width, which keeps the white outline whole at the image edge.
  const QRectF r = QRectF(image.rect()).adjusted(0.5 * scale, 0.5 * scale, -0.5 * scale, -0.5 * scale);
  p.setPen(QPen(Qt::white, scale));
  p.setBrush(m_palette.accentHover);
  p.drawRoundedRect(r, 2.5 * scale, 2.5 * scale);
  return image;
}

// Frames are square with the entry's width as their side; its height is not used. Twelve frames at
// 8 hundredths and sixteen at 6 both make a loop of 0.96 seconds, so a new frame count needs a new
// delay to keep that pace. For an unknown name the delay is left unset.
QList<QImage> CImageRecipes::frames(const SkinManifestEntry& e, int scale, int* delay, QString* error) const
{
  const int side = e.size.width() * scale;
  if (e.glyph == QLatin1String("alarm")) {
    *delay = 8;
    return alarmFrames(side);
  }
  if (e.glyph == QLatin1String("loading")) {
    *delay = 6;
    return loadingFrames(side);
  }
  *error = QStringLiteral("manifest line %1: unknown animation \"%2\"").arg(e.line).arg(e.glyph);
  return {};
}

// A bell that swings while a ring spreads from it, in the alarm colour, on
// the desktop tip's card (the only place that shows it).
QList<QImage> CImageRecipes::alarmFrames(int side) const
{
  QList<QImage> out;
  const int count = 12;
  for (int i = 0; i < count; ++i) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // The background is opaque because the GIF writer takes opaque frames; the soft edges are
    // blended into this colour and fit no other card.
    image.fill(m_palette.tipCard);
    QPainter p(&image);
    smooth(p);
    // t runs from 0 to 11/12 and does not reach 1, which would repeat the first frame and make the
    // loop stall.
    const double t = double(i) / count;
    const QPointF c(side / 2.0, side / 2.0);
    QColor ring = m_palette.alarm;
    // The ring fades as it grows, from 0.55 to about 0.05, so its jump back to the start is hardly
    // seen. Its largest outer edge is 0.456 + 0.0225 = 0.478 of the side, just inside the image.
    ring.setAlphaF(0.55 * (1.0 - t));
    p.setPen(QPen(ring, side * 0.045));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, side * (0.30 + 0.17 * t), side * (0.30 + 0.17 * t));
    p.setPen(Qt::NoPen);
    QColor disc = m_palette.alarm;
    disc.setAlphaF(0.16);
    p.setBrush(disc);
    p.drawEllipse(c, side * 0.30, side * 0.30);
    // Turns the bell about a point just above its top edge, 0.22 of the side against 0.27, so it
    // swings as if hung there. The swing peaks at 14 degrees in frame 3 and -14 in frame 9. The
    // transform comes after the ring and disc, which must stay still, and ends with this frame's
    // painter.
    p.translate(c.x(), side * 0.22);
    p.rotate(14.0 * std::sin(t * 2 * M_PI));
    p.translate(-c.x(), -side * 0.22);
    const double g = side * 0.46;
    m_glyphs.paint(p, QStringLiteral("bell"), QRectF(c.x() - g / 2, c.y() - g / 2, g, g), m_palette.alarm,
                   m_palette.alarm);
    out << image;
  }
  return out;
}

// A quarter arc in the accent colour turning round a faint track.
QList<QImage> CImageRecipes::loadingFrames(int side) const
{
  QList<QImage> out;
  const int count = 16;
  const double stroke = side * 0.075;
  for (int i = 0; i < count; ++i) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(m_palette.panel);
    QPainter p(&image);
    smooth(p);
    const QRectF ring(side * 0.22, side * 0.22, side * 0.56, side * 0.56);
    p.setPen(QPen(m_palette.border, stroke));
    p.drawEllipse(ring);
    p.setPen(QPen(role(QStringLiteral("accent"), QColor()), stroke, Qt::SolidLine, Qt::RoundCap));
    // Each frame moves the start 360 sixteenths, or 22.5 degrees, clockwise from twelve o'clock,
    // and 16 frames close the circle. The division is in integers, so a count that does not divide
    // 5760 would make the loop jump at its end.
    const int start = 90 * 16 - i * (360 * 16 / count);
    // The arc spans 100 degrees clockwise from its start.
    p.drawArc(ring, start, -100 * 16);
    out << image;
  }
  return out;
}
