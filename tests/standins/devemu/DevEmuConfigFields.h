#pragma once
// Expected fields of a configuration record, for the tables of the seed
// tests: a 32-bit integer, a byte, a zero-terminated text or an IPv4
// address (first octet in the lowest byte) at an offset.

#include <QByteArray>
#include <QHostAddress>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

enum class EFieldKind { Int, Byte, Text, Address };

struct SField {
    int offset;
    EFieldKind kind;
    int32_t number;
    const char* text;
};

inline SField IntAt(int offset, int32_t value) { return {offset, EFieldKind::Int, value, nullptr}; }
inline SField ByteAt(int offset, int value) { return {offset, EFieldKind::Byte, value, nullptr}; }
inline SField TextAt(int offset, const char* text) { return {offset, EFieldKind::Text, 0, text}; }
inline SField AddressAt(int offset, const char* dotted) { return {offset, EFieldKind::Address, 0, dotted}; }

inline int32_t RecordInt(const uint8_t* record, int offset) {
    int32_t value = 0;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

// The text up to its terminator, or to the record's end when it has none.
inline std::string RecordText(const uint8_t* record, int size, int offset) {
    const char* begin = reinterpret_cast<const char*>(record + offset);
    return std::string(begin, strnlen(begin, static_cast<size_t>(size - offset)));
}

inline std::string RecordAddress(const uint8_t* record, int offset) {
    const uint32_t host = uint32_t(record[offset]) << 24 | uint32_t(record[offset + 1]) << 16 |
                          uint32_t(record[offset + 2]) << 8 | record[offset + 3];
    return QHostAddress(host).toString().toStdString();
}

inline void ExpectFields(const uint8_t* record, int size, const std::vector<SField>& fields) {
    for (const SField& f : fields) {
        SCOPED_TRACE("offset " + std::to_string(f.offset));
        const int width = f.kind == EFieldKind::Byte ? 1 : f.kind == EFieldKind::Text ? 1 : 4;
        ASSERT_LE(f.offset + width, size);
        switch (f.kind) {
        case EFieldKind::Int: EXPECT_EQ(RecordInt(record, f.offset), f.number); break;
        case EFieldKind::Byte: EXPECT_EQ(record[f.offset], f.number); break;
        case EFieldKind::Text: EXPECT_EQ(RecordText(record, size, f.offset), f.text); break;
        case EFieldKind::Address: EXPECT_EQ(RecordAddress(record, f.offset), f.text); break;
        }
    }
}

inline void ExpectFields(const QByteArray& record, const std::vector<SField>& fields) {
    ExpectFields(reinterpret_cast<const uint8_t*>(record.constData()), static_cast<int>(record.size()), fields);
}
