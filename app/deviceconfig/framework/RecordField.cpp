/*
 * Converts one field between the bytes of a device record and a QVariant that a widget can show.
 * The static factories fix the kind and the width, and decode() and encode() switch on the kind
 * and hand over to one private method for it. Reading goes through CRecordBytes, which answers an
 * offset outside the record with zeros or no bytes. Writing never touches the record: encode()
 * returns bytes for the caller to store, and an empty array means that the value cannot be stored.
 * The helpers in record_field hold the byte order and the number parsing.
 */
#include "RecordField.h"

#include "IpByteOrder.h"
#include "RecordBytes.h"
#include "gateway/FixedText.h"

#include <QHostAddress>
#include <QStringList>
#include <QtEndian>

#include <algorithm>

namespace record_field {

constexpr int kIntBytes = 4;  // every part of a triple, a name count

// A little-endian integer of width bytes, from the low bytes of value.
QByteArray littleEndian(qint64 value, int width)
{
  // Takes the lowest byte first, so 0x1234 in 2 bytes gives 34 12. Bits above the width are
  // dropped; the shift runs on an unsigned copy, so a negative number keeps its two's complement
  // bytes.
  QByteArray bytes(width, '\0');
  for (int i = 0; i < width; ++i)
    bytes[i] = static_cast<char>((quint64(value) >> (8 * i)) & 0xFF);
  return bytes;
}

// A decimal text as the Parts read a number field: not a number gives 0.
qint64 parseDecimal(const QString& text, bool isSigned)
{
  bool ok = false;
  // Both branches parse 32 bits and widen to 64, so that either range fits one return type. The
  // text 4294967295 is kept for an unsigned field but overflows a signed one and gives 0.
  const qint64 value = isSigned ? qint64(text.toInt(&ok)) : qint64(text.toUInt(&ok));
  return ok ? value : 0;
}

// Four decimal octets separated by points, nothing else: a half-typed
// address ("192.168") is no address, rather than a shortened form of one.
bool parseDottedQuad(const QString& text, quint32* address)
{
  const QStringList parts = text.trimmed().split(QLatin1Char('.'));
  if (parts.size() != 4)
    return false;
  quint32 value = 0;
  for (const QString& part : parts) {
    bool ok = false;
    const uint octet = part.toUInt(&ok);
    // toUInt alone would take a leading plus sign or a long run of zeros, hence the checks on the
    // text itself besides the value.
    if (!ok || part.isEmpty() || part.size() > 3 || octet > 255 || part.startsWith(QLatin1Char('+')))
      return false;
    value = (value << 8) | octet;
  }
  *address = value;
  return true;
}

}  // namespace record_field

CRecordField::CRecordField(Kind kind, int width) : m_kind(kind), m_width(std::max(width, 0)) {}

bool CRecordField::parseAddress(const QString& text, quint32* hostOrder)
{
  return record_field::parseDottedQuad(text, hostOrder);
}

CRecordField CRecordField::integer(int width, bool isSigned)
{
  // A width other than 1 or 2 becomes 4, which is what the default branch of decodeInteger()
  // relies on.
  CRecordField field(Kind::Integer, width == 1 || width == 2 ? width : record_field::kIntBytes);
  field.m_signed = isSigned;
  return field;
}

CRecordField CRecordField::text(int width)
{
  return CRecordField(Kind::Text, width);
}

CRecordField CRecordField::ipv4()
{
  return CRecordField(Kind::Ipv4, record_field::kIntBytes);
}

CRecordField CRecordField::triple(int parts)
{
  CRecordField field(Kind::Triple, 0);
  field.setParts(parts);
  return field;
}

CRecordField CRecordField::bitMask(int width)
{
  return CRecordField(Kind::BitMask, width);
}

CRecordField CRecordField::raw(int width)
{
  return CRecordField(Kind::Raw, width);
}

CRecordField CRecordField::names(int maxCount, int slotsFrom, int slotWidth)
{
  // The names are only read: a save writes none of the field's bytes.
  CRecordField field(Kind::Names, 0);
  // Negative counts become 0 and a slot is at least one byte wide, so the clamp and the slot steps
  // in decodeNames() get usable limits.
  field.m_maxCount = std::max(maxCount, 0);
  field.m_slotsFrom = slotsFrom;
  field.m_slotWidth = std::max(slotWidth, 1);
  return field;
}

int CRecordField::extent() const
{
  switch (m_kind) {
  case Kind::Text:
    // A read width below the written width has no effect. With a width of 16 and a read width of
    // 32, a load needs 32 bytes in the record while a save still writes 16.
    return std::max(m_width, m_readWidth);
  case Kind::Names:
    // Only the count has to lie in the record for the row to be on; decodeNames() checks the slots
    // one by one.
    return record_field::kIntBytes;
  default:
    return m_width;
  }
}

void CRecordField::setParts(int parts)
{
  // Width and parts must change together, since encode() has to return exactly width bytes. Two
  // parts make 8 bytes, so a third integer behind them is left alone by a save.
  m_parts = std::clamp(parts, 1, 3);
  m_width = record_field::kIntBytes * m_parts;
}

QVariant CRecordField::decode(const CRecordBytes& record, int offset) const
{
  switch (m_kind) {
  case Kind::Integer:
    return decodeInteger(record, offset);
  case Kind::Text:
    return decodeText(record, offset);
  case Kind::Ipv4:
    return decodeIpv4(record, offset);
  case Kind::Triple:
    return decodeTriple(record, offset);
  case Kind::BitMask:
    return decodeBitMask(record, offset);
  case Kind::Raw:
    return record.bytes(offset, m_width);
  case Kind::Names:
    return decodeNames(record, offset);
  }
  return QVariant();
}

QByteArray CRecordField::encode(const QVariant& value, const QByteArray& loaded) const
{
  // Without this test an invalid value would convert to 0 or an empty text and overwrite what the
  // record holds.
  if (!value.isValid())
    return QByteArray();
  switch (m_kind) {
  case Kind::Integer:
    return encodeInteger(value);
  case Kind::Text:
    return encodeText(value);
  case Kind::Ipv4:
    return encodeIpv4(value);
  case Kind::Triple:
    return encodeTriple(value);
  case Kind::BitMask:
    return encodeBitMask(value, loaded);
  case Kind::Raw:
    return encodeRaw(value);
  case Kind::Names:
    break;
  }
  return QByteArray();
}

QVariant CRecordField::decodeInteger(const CRecordBytes& record, int offset) const
{
  switch (m_width) {
  case 1:
    // The cast to qint8 extends the sign: a byte of 0xFF reads as -1 when signed and 255 when not.
    return m_signed ? qlonglong(qint8(record.byte(offset))) : qlonglong(record.byte(offset));
  case 2:
    return m_signed ? qlonglong(record.int16(offset)) : qlonglong(record.uint16(offset));
  default:
    return m_signed ? qlonglong(record.int32(offset)) : qlonglong(record.uint32(offset));
  }
}

QVariant CRecordField::decodeText(const CRecordBytes& record, int offset) const
{
  // Reads up to extent(), not m_width, so a text that runs on past the written part is shown
  // whole.
  const QByteArray bytes = record.text(offset, extent());
  return m_readCodec == Codec::Latin1 ? QString::fromLatin1(bytes) : QString::fromLocal8Bit(bytes);
}

QVariant CRecordField::decodeIpv4(const CRecordBytes& record, int offset) const
{
  const quint32 hostOrder = quint32(swapIpByteOrder(record.int32(offset)));
  return QHostAddress(hostOrder).toString();
}

QVariant CRecordField::decodeTriple(const CRecordBytes& record, int offset) const
{
  QVariantList parts;
  for (int i = 0; i < m_parts; ++i)
    parts.append(record.int32(offset + record_field::kIntBytes * i));
  return parts;
}

QVariant CRecordField::decodeBitMask(const CRecordBytes& record, int offset) const
{
  const QByteArray bytes = record.bytes(offset, m_width);
  QVariantList bits;
  // Goes by the bytes received, so a mask outside the record gives an empty list. The bytes 01 80
  // give 16 items with bits 0 and 15 set.
  for (int bit = 0; bit < 8 * int(bytes.size()); ++bit)
    bits.append(((quint8(bytes[bit / 8]) >> (bit % 8)) & 1) != 0);
  return bits;
}

QVariant CRecordField::decodeNames(const CRecordBytes& record, int offset) const
{
  // The count comes from the device, so a negative one lists nothing and a huge one stops at
  // m_maxCount.
  const int count = std::clamp(record.int32(offset), 0, m_maxCount);
  QByteArrayList names;
  for (int i = 0; i < count; ++i) {
    // Computed in 64 bits and compared with the record's size before the cast to int. With the
    // count at 228, slots from 4 and a slot width of 64, slot 2 lies at 228 + 4 + 128 = 360.
    const qint64 slot = qint64(offset) + m_slotsFrom + qint64(i) * m_slotWidth;
    // A count that names more slots than the record holds lists those it holds.
    if (slot > record.size() || !record.contains(int(slot), m_slotWidth))
      break;
    names.append(record.text(int(slot), m_slotWidth));
  }
  return QVariant::fromValue(names);
}

QByteArray CRecordField::encodeInteger(const QVariant& value) const
{
  // A line edit delivers text, which has to be parsed by the field's sign; other widgets' values
  // convert directly.
  const qint64 number = value.typeId() == QMetaType::QString ? record_field::parseDecimal(value.toString(), m_signed)
                                                             : value.toLongLong();
  return record_field::littleEndian(number, m_width);
}

QByteArray CRecordField::encodeText(const QVariant& value) const
{
  const QString text = value.toString();
  // A field of width 0 has a text limit of -1; the clamp keeps the buffer below at one byte.
  const int limit = std::max(textLimit(), 0);
  // Starts as all zeros, so a shorter text also clears what remained of a longer one before it.
  QByteArray bytes(m_width, '\0');
  if (m_writeCodec == Codec::Latin1) {
    const QByteArray latin1 = text.toLatin1().left(limit);
    std::copy(latin1.cbegin(), latin1.cend(), bytes.begin());
    return bytes;
  }
  // setFixedText always ends the text; one byte more than the limit lets a
  // filling text take every byte of the field.
  QByteArray ended(limit + 1, '\0');
  setFixedText(ended.data(), size_t(ended.size()), text);
  std::copy(ended.cbegin(), ended.cbegin() + limit, bytes.begin());
  return bytes;
}

QByteArray CRecordField::encodeIpv4(const QVariant& value) const
{
  quint32 hostOrder = 0;
  if (!record_field::parseDottedQuad(value.toString(), &hostOrder))
    return QByteArray();
  return record_field::littleEndian(quint32(swapIpByteOrder(int(hostOrder))), record_field::kIntBytes);
}

QByteArray CRecordField::encodeTriple(const QVariant& value) const
{
  const QVariantList parts = value.toList();
  // Too few parts count as not storable; parts beyond m_parts are ignored.
  if (parts.size() < m_parts)
    return QByteArray();
  QByteArray bytes;
  for (int i = 0; i < m_parts; ++i)
    bytes.append(record_field::littleEndian(parts[i].toInt(), record_field::kIntBytes));
  return bytes;
}

QByteArray CRecordField::encodeBitMask(const QVariant& value, const QByteArray& loaded) const
{
  // The loaded bytes are the base for the bits without an item, so without a full set of them
  // nothing can be encoded.
  if (loaded.size() != m_width)
    return QByteArray();
  QByteArray bytes = loaded;
  const QVariantList bits = value.toList();
  const int count = std::min(int(bits.size()), 8 * m_width);
  for (int bit = 0; bit < count; ++bit) {
    const char mask = static_cast<char>(1 << (bit % 8));
    // Changes one bit and leaves its neighbours. A loaded F0 with the four items on, off, on, off
    // becomes F5: the upper four bits have no item and stay.
    bytes[bit / 8] = bits[bit].toBool() ? char(bytes[bit / 8] | mask) : char(bytes[bit / 8] & ~mask);
  }
  return bytes;
}

QByteArray CRecordField::encodeRaw(const QVariant& value) const
{
  const QByteArray bytes = value.toByteArray();
  // A block of another length would shift or cut the record's layout, so it is refused rather than
  // padded.
  return bytes.size() == m_width ? bytes : QByteArray();
}
