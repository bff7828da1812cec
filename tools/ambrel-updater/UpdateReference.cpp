/*
 * Tests the raw text before the parsed address; a failure at either stage gives the caller an
 * empty, invalid QUrl.
 */
#include "UpdateReference.h"

namespace {

bool hasControlCharacter(const QString& text)
{
  // Format characters count too, such as U+202E, which reverses displayed text.
  for (const QChar c : text)
    if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
      return true;
  return false;
}

}  // namespace

QUrl acceptedUpdateReference(const QString& reference)
{
  if (!reference.startsWith(QLatin1String("https://")) || hasControlCharacter(reference))
    return QUrl();
  const QUrl url(reference, QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
    return QUrl();
  return url;
}
