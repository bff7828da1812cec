/*
 * Announces the two drag formats whether or not data was set for them, then adds those QMimeData
 * really holds, without repeats.
 */
#include "emap/MyMimeData.h"

MyMimeData::MyMimeData() : m_formats{QStringLiteral("mydata"), QStringLiteral("id")} {}

bool MyMimeData::hasFormat(const QString& mimeType) const
{
  return m_formats.contains(mimeType) || QMimeData::hasFormat(mimeType);
}

QStringList MyMimeData::formats() const
{
  QStringList all = m_formats;
  for (const QString& format : QMimeData::formats()) {
    if (!all.contains(format))
      all.append(format);
  }
  return all;
}
