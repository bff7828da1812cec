#pragma once
// The date and time inside a device's general settings record: the device
// clock at every read, and the clock a saved record sets.

#include <QByteArray>

#include <cstdint>

class CDevEmuGeneralClock {
public:
    static constexpr int kCommand = 0x2007;

    // Writes the clock (seconds since 1970, read as local time) as year,
    // month, day and hour, minute, second.
    static void Stamp(QByteArray& general, int64_t clock);
    // False when the record's date and time form no valid date and time.
    static bool Read(const QByteArray& general, int64_t& clock);
};
