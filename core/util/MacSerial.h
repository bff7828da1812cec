// The serial number the LAN searches give a device that reports none,
// derived from its MAC text.
#pragma once

#include <QByteArray>

// The MAC's digits (colons removed) read as one hexadecimal number, plus 5,
// printed as at least 12 lower-case hex digits with leading zeros. Reading
// stops at the first character that is not a hex digit; no digits read as 0.
QByteArray MacSerialNumberText(const QByteArray& mac);

// md5Hex form 0 of MacSerialNumberText: 16 lower-case hex digits.
QByteArray SerialFromMac(const QByteArray& mac);
