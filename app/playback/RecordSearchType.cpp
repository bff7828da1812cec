/*
 * Maps a record type to its skin colour and paints a colour into a small square icon.
 */
#include "RecordSearchType.h"

#include "widgets/Skin.h"

#include <QPixmap>

QColor recordSearchTypeColor(int type)
{
  switch (type) {
  case RecordSearchIOAlarm:
    return skinColor(SkinRecordIOAlarm);
  case RecordSearchMotionAlarm:
    return skinColor(SkinRecordMotion);
  case RecordSearchRegular:
    return skinColor(SkinRecordRegular);
  case RecordSearchManual:
    return skinColor(SkinRecordMannal);
  default:
    return QColor::fromRgba(0);
  }
}

QIcon recordSearchTypeSwatch(const QColor& color)
{
  QPixmap swatch(skinPath() + QStringLiteral("/buttons/skin.png"));
  // A null pixmap has nothing to fill, so without the skin's picture a blank one of the same size
  // stands in.
  if (swatch.isNull())
    swatch = QPixmap(20, 20);
  swatch = swatch.scaled(20, 20);
  swatch.fill(color);
  return QIcon(swatch);
}
