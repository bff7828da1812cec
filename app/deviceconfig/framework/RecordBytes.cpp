/*
 * Reads and writes little-endian fields at byte offsets in a record, on any host and without
 * alignment needs. It works directly in the caller's memory, which has to outlive the object. Each
 * access first asks contains(): a read outside the record gives 0 or an empty array, a write
 * changes nothing and returns false. A returned 0 may therefore also be a stored one.
 */
#include "RecordBytes.h"

#include <QtEndian>

#include <cstring>

// Null data or a size of 0 or less sets both members to empty, so contains() refuses everything.
CRecordBytes::CRecordBytes(char* data, int size)
    : m_data(size > 0 ? data : nullptr), m_size(data && size > 0 ? size : 0)
{
}

bool CRecordBytes::contains(int offset, int width) const
{
  // In 64 bits, so that no offset plus width can wrap round into the record.
  return m_data && offset >= 0 && width >= 0 && qint64(offset) + width <= m_size;
}

quint8 CRecordBytes::byte(int offset) const
{
  return contains(offset, 1) ? static_cast<quint8>(m_data[offset]) : 0;
}

qint16 CRecordBytes::int16(int offset) const
{
  return contains(offset, 2) ? qFromLittleEndian<qint16>(m_data + offset) : 0;
}

quint16 CRecordBytes::uint16(int offset) const
{
  return contains(offset, 2) ? qFromLittleEndian<quint16>(m_data + offset) : 0;
}

qint32 CRecordBytes::int32(int offset) const
{
  return contains(offset, 4) ? qFromLittleEndian<qint32>(m_data + offset) : 0;
}

quint32 CRecordBytes::uint32(int offset) const
{
  return contains(offset, 4) ? qFromLittleEndian<quint32>(m_data + offset) : 0;
}

QByteArray CRecordBytes::bytes(int offset, int width) const
{
  return contains(offset, width) ? QByteArray(m_data + offset, width) : QByteArray();
}

QByteArray CRecordBytes::text(int offset, int width) const
{
  if (!contains(offset, width))
    return QByteArray();
  const char* field = m_data + offset;
  const void* zero = std::memchr(field, 0, static_cast<size_t>(width));
  // Stops at the first zero byte: "cam" in a field of 8 gives 3 bytes. A field filled to the end
  // has no zero and gives its full width.
  return QByteArray(field, zero ? int(static_cast<const char*>(zero) - field) : width);
}

bool CRecordBytes::setByte(int offset, quint8 value)
{
  if (!contains(offset, 1))
    return false;
  m_data[offset] = static_cast<char>(value);
  return true;
}

bool CRecordBytes::setInt16(int offset, qint16 value)
{
  if (!contains(offset, 2))
    return false;
  qToLittleEndian(value, m_data + offset);
  return true;
}

bool CRecordBytes::setInt32(int offset, qint32 value)
{
  if (!contains(offset, 4))
    return false;
  qToLittleEndian(value, m_data + offset);
  return true;
}

bool CRecordBytes::setUInt32(int offset, quint32 value)
{
  if (!contains(offset, 4))
    return false;
  qToLittleEndian(value, m_data + offset);
  return true;
}

bool CRecordBytes::setBytes(int offset, const QByteArray& bytes)
{
  // The size is compared before the cast, so a very long array cannot be narrowed to a small int
  // and pass.
  if (bytes.size() > m_size || !contains(offset, int(bytes.size())))
    return false;
  if (!bytes.isEmpty())
    std::memcpy(m_data + offset, bytes.constData(), static_cast<size_t>(bytes.size()));
  return true;
}
