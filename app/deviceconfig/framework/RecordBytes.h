#pragma once

#include <QByteArray>
#include <QtGlobal>

// A bounded view of one device record: fields read and written by byte
// offset, little-endian, never outside the record's size. A read outside
// gives 0 (or no bytes), a write outside changes nothing and says false, so
// that no row, predicate or hook of a page can reach past its record.
class CRecordBytes {
public:
  CRecordBytes() = default;
  // The record's first byte and its size; the view does not own the bytes.
  CRecordBytes(char* data, int size);

  char* data() const { return m_data; }
  int size() const { return m_size; }
  bool isNull() const { return m_data == nullptr; }

  // Whether the width bytes from offset lie inside the record.
  bool contains(int offset, int width) const;

  quint8 byte(int offset) const;
  qint16 int16(int offset) const;
  quint16 uint16(int offset) const;
  qint32 int32(int offset) const;
  quint32 uint32(int offset) const;
  // A copy of the width bytes from offset; empty when they leave the record.
  QByteArray bytes(int offset, int width) const;
  // The zero-terminated text from offset, at most width bytes long: the
  // bytes before the first zero, or all width of them when none is zero.
  QByteArray text(int offset, int width) const;

  bool setByte(int offset, quint8 value);
  bool setInt16(int offset, qint16 value);
  bool setInt32(int offset, qint32 value);
  bool setUInt32(int offset, quint32 value);
  // Copies all of bytes to offset; false, and nothing written, when they do
  // not fit.
  bool setBytes(int offset, const QByteArray& bytes);

private:
  char* m_data = nullptr;  // the record's first byte, owned by the page
  int m_size = 0;          // bytes in the record
};
