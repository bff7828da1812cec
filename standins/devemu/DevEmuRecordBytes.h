#pragma once
// Fields of a device's configuration record: 32-bit little-endian integers,
// bytes, zero-terminated 8-bit texts in fields of fixed width and IPv4
// addresses with the first octet in the lowest byte. Writes past the
// record's end are dropped, reads past it give zero, so that a seed or a
// write that acts never runs over a record of another size.

#include <QByteArray>
#include <QString>

#include <cstdint>

class CDevEmuRecordBytes {
public:
    explicit CDevEmuRecordBytes(QByteArray& record) : m_record(record) {}

    void Int(int offset, int32_t value);
    void Byte(int offset, uint8_t value);
    // Cut at the width so the last byte of the field stays NUL.
    void Text(int offset, int width, const QString& text);
    void Address(int offset, const QString& dotted);
    // Bytes from offset to width zeroed.
    void Clear(int offset, int width);

    static int32_t IntAt(const QByteArray& record, int offset);
    static uint8_t ByteAt(const QByteArray& record, int offset);
    static QString TextAt(const QByteArray& record, int offset, int width);
    static QString AddressAt(const QByteArray& record, int offset);

private:
    static bool Fits(const QByteArray& record, int offset, int width);
    QByteArray& m_record;
};
