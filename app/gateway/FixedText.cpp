#include "FixedText.h"

#include <QByteArray>

#include <cstring>

QString fixedText(const char* field, size_t size)
{
  if (!field || size == 0)
    return QString();
  return QString::fromLocal8Bit(field, static_cast<qsizetype>(qstrnlen(field, static_cast<uint>(size))));
}

namespace {

// The longest prefix of bytes no longer than limit that ends between two
// UTF-8 characters (continuation bytes are 10xxxxxx).
qsizetype characterBoundary(const QByteArray& bytes, qsizetype limit)
{
  if (bytes.size() <= limit)
    return bytes.size();
  qsizetype cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
    --cut;
  return cut;
}

}  // namespace

void setFixedText(char* field, size_t size, const QString& text)
{
  if (!field || size == 0)
    return;
  std::memset(field, 0, size);
  const QByteArray bytes = text.toLocal8Bit();
  const qsizetype length = characterBoundary(bytes, static_cast<qsizetype>(size) - 1);
  std::memcpy(field, bytes.constData(), static_cast<size_t>(length));
}
