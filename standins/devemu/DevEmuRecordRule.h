#pragma once
// The records a device holds, generated from its rules instead of stored:
// names carry the kind marker ("[R]", "[M]", "[H]", "[A]") the clients read.

#include "DevEmuTypes.h"

class CDevEmuRecordRule {
public:
    // Records of the channel that overlap [begin, end), oldest first, at most
    // capacity; kind 0 takes every kind. now bounds the newest record.
    static std::vector<SDevEmuRecord> Find(const std::vector<SDevEmuRecordRule>& rules, int channel,
                                           char kind, int64_t begin, int64_t end, int capacity,
                                           int64_t now);
    static QString FileName(int channel, char kind, int64_t begin);
    // Local midnight of the day that holds time.
    static int64_t LocalMidnight(int64_t time);
};
