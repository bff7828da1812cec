#pragma once

#include <QByteArray>
#include <QVariant>

class CRecordBytes;

// How one row of a record form keeps its value in the record's bytes: the
// storage half of a row. decode turns the bytes at an offset into a value
// that a view shows; encode turns a value back into the bytes a save writes.
//
// Values: integers as qlonglong (encode also takes a decimal text, parsed
// signed or unsigned as the field is); texts and IPv4 addresses as QString;
// triples (date, time) as a QVariantList of ints; bit masks as a QVariantList
// of bools, bit n at byte n / 8, bit n % 8; raw blocks as QByteArray; name
// lists as QByteArrayList (read only).
class CRecordField {
public:
  enum class Kind { Integer, Text, Ipv4, Triple, BitMask, Raw, Names };
  enum class Codec { Local8Bit, Latin1 };

  // A little-endian integer of 1, 2 or 4 bytes.
  static CRecordField integer(int width, bool isSigned);
  // Four dot-separated decimal groups of 0 ... 255, as address rows read
  // them; the first group in the most significant byte.
  static bool parseAddress(const QString& text, quint32* hostOrder);
  // A zero-terminated text in a field of width bytes.
  static CRecordField text(int width);
  // An IPv4 address in 4 bytes, octets in reading order.
  static CRecordField ipv4();
  // parts 32-bit integers one after another (year, month, day; hour, minute, second).
  static CRecordField triple(int parts);
  static CRecordField bitMask(int width);
  static CRecordField raw(int width);
  // A 32-bit count at the row's offset (clamped to 0 ... maxCount) and that
  // many names in slots of slotWidth bytes from slotsFrom bytes after it.
  static CRecordField names(int maxCount, int slotsFrom, int slotWidth);

  Kind kind() const { return m_kind; }
  bool isSigned() const { return m_signed; }
  // Bytes a save writes from the row's offset.
  int width() const { return m_width; }
  // Bytes a load reads from the row's offset; all of them must lie in the
  // record for the row to be on.
  int extent() const;

  // Texts.
  void setFilling(bool filling) { m_filling = filling; }
  void setReadWidth(int width) { m_readWidth = width; }
  void setReadCodec(Codec codec) { m_readCodec = codec; }
  void setWriteCodec(Codec codec) { m_writeCodec = codec; }
  Codec writeCodec() const { return m_writeCodec; }
  // The most bytes an edited text may take in the write codec: the width,
  // less the terminating zero unless the text may fill the field.
  int textLimit() const { return m_filling ? m_width : m_width - 1; }

  // Triples: how many of the integers the row uses.
  void setParts(int parts);

  QVariant decode(const CRecordBytes& record, int offset) const;
  // The width bytes a save writes for value. loaded holds the row's bytes as
  // loaded; what the value does not cover (bits beyond a mask's items) keeps
  // them. Empty when the value cannot be stored: the row then keeps its
  // loaded bytes.
  QByteArray encode(const QVariant& value, const QByteArray& loaded) const;

private:
  CRecordField(Kind kind, int width);

  QVariant decodeInteger(const CRecordBytes& record, int offset) const;
  QVariant decodeText(const CRecordBytes& record, int offset) const;
  QVariant decodeIpv4(const CRecordBytes& record, int offset) const;
  QVariant decodeTriple(const CRecordBytes& record, int offset) const;
  QVariant decodeBitMask(const CRecordBytes& record, int offset) const;
  QVariant decodeNames(const CRecordBytes& record, int offset) const;

  QByteArray encodeInteger(const QVariant& value) const;
  QByteArray encodeText(const QVariant& value) const;
  QByteArray encodeIpv4(const QVariant& value) const;
  QByteArray encodeTriple(const QVariant& value) const;
  QByteArray encodeBitMask(const QVariant& value, const QByteArray& loaded) const;
  QByteArray encodeRaw(const QVariant& value) const;

  Kind m_kind;
  int m_width;                           // bytes written
  bool m_signed = true;                  // integers: how a decimal text parses
  bool m_filling = false;                // texts: may use all bytes, no terminator
  int m_readWidth = 0;                   // texts: bytes read, when more than written
  Codec m_readCodec = Codec::Local8Bit;  // texts: how the loaded bytes read
  Codec m_writeCodec = Codec::Local8Bit; // texts: how an edited text is written
  int m_parts = 0;                       // triples: integers used
  int m_maxCount = 0;                    // names: most names listed
  int m_slotsFrom = 0;                   // names: first slot, from the count
  int m_slotWidth = 0;                   // names: bytes per slot
};
