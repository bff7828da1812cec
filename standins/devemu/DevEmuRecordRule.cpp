/*
 * Computes recordings on demand from repeating rules. Find lets each rule append its matches
 * through AddFromRule, then sorts and cuts the joint list. Nothing is kept between calls, so the
 * result depends on the arguments and the local time zone alone.
 */
#include "DevEmuRecordRule.h"

#include <QDateTime>

#include <algorithm>

namespace {

void AddFromRule(const SDevEmuRecordRule& rule, int channel, char kind, int64_t begin, int64_t end,
                 int64_t now, std::vector<SDevEmuRecord>& out) {
    if ((rule.channel != -1 && rule.channel != channel) || rule.everyMinutes <= 0 ||
        rule.lengthMinutes <= 0 || rule.kinds.isEmpty())
        return;
    // Record times form a grid that starts at midnight, rule.days before today.
    const int64_t origin = CDevEmuRecordRule::LocalMidnight(now) - int64_t(rule.days) * 86400;
    const int64_t step = int64_t(rule.everyMinutes) * 60;
    const int64_t length = int64_t(rule.lengthMinutes) * 60;
    // Start at the first record that can still overlap the range.
    int64_t index = std::max<int64_t>(0, (begin - length - origin) / step);
    for (;; ++index) {
        const int64_t recordBegin = origin + index * step;
        // A record still running ends at now.
        const int64_t recordEnd = std::min(recordBegin + length, now);
        if (recordBegin >= end || recordBegin >= now) break;
        if (recordEnd <= begin) continue;
        // The index counts from origin, not from begin, so the queried range does not change a
        // record's kind. Kinds "RM" give R to even indexes and M to odd ones.
        const char recordKind = rule.kinds.at(static_cast<int>(index % rule.kinds.size())).toLatin1();
        if (kind != 0 && recordKind != kind) continue;
        SDevEmuRecord record;
        record.channel = channel;
        record.kind = recordKind;
        record.begin = recordBegin;
        record.end = recordEnd;
        // The size shrinks with a cut record: 600 s of 1800 s gives a third of rule.fileSize.
        record.fileSize = rule.fileSize * (recordEnd - recordBegin) / length;
        record.fileName = CDevEmuRecordRule::FileName(channel, recordKind, recordBegin);
        out.push_back(record);
    }
}

}  // namespace

int64_t CDevEmuRecordRule::LocalMidnight(int64_t time) {
    const QDateTime local = QDateTime::fromSecsSinceEpoch(time);
    return QDateTime(local.date(), QTime(0, 0)).toSecsSinceEpoch();
}

QString CDevEmuRecordRule::FileName(int channel, char kind, int64_t begin) {
    const QString stamp = QDateTime::fromSecsSinceEpoch(begin).toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString marker = kind == '-' ? QString() : QStringLiteral("[%1]").arg(QLatin1Char(kind));
    // Channel 0 with kind R gives "ch01_", the local start time, then "[R].dav"; kind '-' leaves
    // the marker out.
    return QStringLiteral("ch%1_%2%3.dav").arg(channel + 1, 2, 10, QLatin1Char('0')).arg(stamp, marker);
}

std::vector<SDevEmuRecord> CDevEmuRecordRule::Find(const std::vector<SDevEmuRecordRule>& rules,
                                                   int channel, char kind, int64_t begin,
                                                   int64_t end, int capacity, int64_t now) {
    std::vector<SDevEmuRecord> found;
    if (capacity <= 0 || begin >= end) return found;
    for (const SDevEmuRecordRule& rule : rules) AddFromRule(rule, channel, kind, begin, end, now, found);
    std::stable_sort(found.begin(), found.end(),
                     [](const SDevEmuRecord& a, const SDevEmuRecord& b) { return a.begin < b.begin; });
    // Cut after sorting, so the oldest records of all rules together remain.
    if (found.size() > static_cast<size_t>(capacity)) found.resize(static_cast<size_t>(capacity));
    return found;
}
