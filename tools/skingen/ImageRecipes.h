// Draws one manifest picture at a given scale: pictograms, function tiles,
// split and progress icons, check marks, the application mark and logos, the
// idle video background and the frames of the two animations.
#pragma once

#include "GlyphLibrary.h"
#include "SkinManifest.h"
#include "SkinPalette.h"

#include <QImage>
#include <QList>

class CImageRecipes {
public:
  CImageRecipes(const CSkinPalette& palette, const CGlyphLibrary& glyphs);

  // The picture, or a null image with a message when the entry cannot be drawn.
  QImage draw(const SkinManifestEntry& entry, int scale, QString* error) const;
  // The frames of an animation ("gif" recipe) and the delay between them in
  // hundredths of a second.
  QList<QImage> frames(const SkinManifestEntry& entry, int scale, int* delay, QString* error) const;

private:
  QColor role(const QString& name, const QColor& fallback) const;
  QImage drawGlyph(const SkinManifestEntry& e, int scale, QString* error) const;
  QImage drawTile(const SkinManifestEntry& e, int scale, QString* error) const;
  QImage drawSplit(const SkinManifestEntry& e, int scale) const;
  QImage drawSplitButton(const SkinManifestEntry& e, int scale) const;
  QImage drawProgress(const SkinManifestEntry& e, int scale) const;
  QImage drawCheck(const SkinManifestEntry& e, int scale) const;
  QImage drawAppIcon(const QSize& size) const;
  QImage drawLogo(const SkinManifestEntry& e, int scale) const;
  QImage drawVideoBack(const SkinManifestEntry& e, int scale) const;
  QImage drawGroove(const SkinManifestEntry& e, int scale) const;
  QImage drawBlock(const SkinManifestEntry& e, int scale) const;
  QList<QImage> alarmFrames(int side) const;
  QList<QImage> loadingFrames(int side) const;
  void paintBadge(QPainter& p, const QString& badge, const QRectF& area) const;
  void paintSplitGrid(QPainter& p, int count, const QRectF& area, const QColor& color, double unit) const;
  void paintMark(QPainter& p, const QRectF& square) const;

  const CSkinPalette& m_palette;  // colours of the skin being drawn
  const CGlyphLibrary& m_glyphs;  // the pictograms
};
