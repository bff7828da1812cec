/*
 * Reads and writes fields in place in a byte array that the caller owns and must keep alive. Every
 * access asks Fits first, so a field that would cross the end is skipped whole, never written in
 * part. Setters and readers mirror each other's layout.
 */
#include "DevEmuRecordBytes.h"

#include <QHostAddress>

#include <cstring>

bool CDevEmuRecordBytes::Fits(const QByteArray& record, int offset, int width) {
    // Subtracting the width avoids overflow in offset + width. In 100 bytes a 4-byte field fits at
    // 96 but not at 97; a width above the size makes the right side negative and fails.
    return offset >= 0 && width >= 0 && offset <= record.size() - width;
}

void CDevEmuRecordBytes::Int(int offset, int32_t value) {
    if (Fits(m_record, offset, 4)) std::memcpy(m_record.data() + offset, &value, sizeof value);
}

void CDevEmuRecordBytes::Byte(int offset, uint8_t value) {
    if (Fits(m_record, offset, 1)) m_record[offset] = static_cast<char>(value);
}

void CDevEmuRecordBytes::Text(int offset, int width, const QString& text) {
    if (width <= 0 || !Fits(m_record, offset, width)) return;
    const QByteArray bytes = text.toLocal8Bit().left(width - 1);
    // Zeroed first so that no tail of a longer old text remains after a shorter one.
    std::memset(m_record.data() + offset, 0, static_cast<size_t>(width));
    std::memcpy(m_record.data() + offset, bytes.constData(), static_cast<size_t>(bytes.size()));
}

void CDevEmuRecordBytes::Address(int offset, const QString& dotted) {
    if (!Fits(m_record, offset, 4)) return;
    const uint32_t host = QHostAddress(dotted).toIPv4Address();
    for (int i = 0; i < 4; ++i) m_record[offset + i] = static_cast<char>(host >> (24 - 8 * i));
}

void CDevEmuRecordBytes::Clear(int offset, int width) {
    if (Fits(m_record, offset, width)) std::memset(m_record.data() + offset, 0, static_cast<size_t>(width));
}

int32_t CDevEmuRecordBytes::IntAt(const QByteArray& record, int offset) {
    int32_t value = 0;
    if (Fits(record, offset, 4)) std::memcpy(&value, record.constData() + offset, sizeof value);
    return value;
}

uint8_t CDevEmuRecordBytes::ByteAt(const QByteArray& record, int offset) {
    return Fits(record, offset, 1) ? static_cast<uint8_t>(record.at(offset)) : 0;
}

QString CDevEmuRecordBytes::TextAt(const QByteArray& record, int offset, int width) {
    if (width <= 0 || !Fits(record, offset, width)) return QString();
    const char* begin = record.constData() + offset;
    // strnlen stops at the width when the field holds no NUL.
    return QString::fromLocal8Bit(begin, static_cast<int>(strnlen(begin, static_cast<size_t>(width))));
}

QString CDevEmuRecordBytes::AddressAt(const QByteArray& record, int offset) {
    if (!Fits(record, offset, 4)) return QString();
    uint32_t host = 0;
    // The cast to uint8_t keeps an octet above 127 from extending its sign over the others.
    for (int i = 0; i < 4; ++i) host |= uint32_t(static_cast<uint8_t>(record.at(offset + i))) << (24 - 8 * i);
    return QHostAddress(host).toString();
}
