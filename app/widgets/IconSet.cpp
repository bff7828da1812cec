/*
 * Looks a picture up in an ordered list of resource folders, where the first match wins.
 */
#include "IconSet.h"

#include <QFile>

QIcon createIconSet(const QString& imageName)
{
  for (const char* folder : {":/Resources/images/", ":/Resources/images/win/"}) {
    const QString path = QLatin1String(folder) + imageName;
    if (QFile::exists(path))
      return QIcon(path);
  }
  return QIcon();
}
