/*
 * Converts between a clock in seconds and the six integers of a general settings record, in local
 * time both ways. Stamp overwrites only those fields, and Read takes them back from a saved
 * record.
 */
#include "DevEmuGeneralClock.h"

#include "DevEmuRecordBytes.h"

#include <QDateTime>

namespace {
namespace GeneralClock {
constexpr int kDate = 8620, kTime = 8636;
}  // namespace GeneralClock
}  // namespace

void CDevEmuGeneralClock::Stamp(QByteArray& general, int64_t clock) {
    using namespace GeneralClock;
    const QDateTime at = QDateTime::fromSecsSinceEpoch(clock);
    CDevEmuRecordBytes r(general);
    r.Int(kDate, at.date().year());
    r.Int(kDate + 4, at.date().month());
    r.Int(kDate + 8, at.date().day());
    r.Int(kTime, at.time().hour());
    r.Int(kTime + 4, at.time().minute());
    r.Int(kTime + 8, at.time().second());
}

bool CDevEmuGeneralClock::Read(const QByteArray& general, int64_t& clock) {
    using namespace GeneralClock;
    // The last field, the second, ends at 8636 + 12 = 8648.
    if (general.size() < kTime + 12) return false;
    const auto at = [&general](int offset) { return CDevEmuRecordBytes::IntAt(general, offset); };
    const QDate date(at(kDate), at(kDate + 4), at(kDate + 8));
    const QTime time(at(kTime), at(kTime + 4), at(kTime + 8));
    // Refuses values such as 30 February or hour 24, leaving the caller's clock untouched.
    if (!date.isValid() || !time.isValid()) return false;
    clock = QDateTime(date, time).toSecsSinceEpoch();
    return true;
}
