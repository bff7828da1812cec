#include "quillon.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

struct OffsetRow {
    const char *field;
    size_t actual;
    size_t expected;
};

// The offsets that the core library's connector and the record sizes rely on.
const OffsetRow kOffsets[] = {
    {"FrameInfo.type", offsetof(ONVIF_SDK_FrameInfo, type), 0},
    {"FrameInfo.timestamp", offsetof(ONVIF_SDK_FrameInfo, timestamp), 32},
    {"FrameInfo.width", offsetof(ONVIF_SDK_FrameInfo, width), 48},
    {"FrameInfo.height", offsetof(ONVIF_SDK_FrameInfo, height), 52},
    {"SearchRecord.serial", offsetof(ONVIF_SDK_SearchRecord, serial), 0},
    {"SearchRecord.vendor_value", offsetof(ONVIF_SDK_SearchRecord, vendor_value), 128},
    {"SearchRecord.name", offsetof(ONVIF_SDK_SearchRecord, name), 196},
    {"SearchRecord.address", offsetof(ONVIF_SDK_SearchRecord, address), 324},
    {"SearchRecord.mask", offsetof(ONVIF_SDK_SearchRecord, mask), 356},
    {"SearchRecord.gateway", offsetof(ONVIF_SDK_SearchRecord, gateway), 388},
    {"SearchRecord.mac", offsetof(ONVIF_SDK_SearchRecord, mac), 420},
    {"SearchRecord.port", offsetof(ONVIF_SDK_SearchRecord, port), 580},
    {"SearchRecord.value584", offsetof(ONVIF_SDK_SearchRecord, value584), 584},
    {"SearchRecord.value588", offsetof(ONVIF_SDK_SearchRecord, value588), 588},
    {"SearchRecord.address_again", offsetof(ONVIF_SDK_SearchRecord, address_again), 592},
    {"SearchRecord.reserved716", offsetof(ONVIF_SDK_SearchRecord, reserved716), 716},
    {"RealPlayParam.channel", offsetof(ONVIF_SDK_RealPlayParam, channel), 0},
    {"RealPlayParam.stream", offsetof(ONVIF_SDK_RealPlayParam, stream), 4},
    {"RealPlayParam.reserved", offsetof(ONVIF_SDK_RealPlayParam, reserved), 8},
    {"TimeParam.year", offsetof(ONVIF_SDK_TimeParam, year), 0},
    {"TimeParam.hour", offsetof(ONVIF_SDK_TimeParam, hour), 16},
    {"TimeParam.second", offsetof(ONVIF_SDK_TimeParam, second), 24},
    {"TimeParam.zone_minutes", offsetof(ONVIF_SDK_TimeParam, zone_minutes), 28},
};

TEST(RecordLayout, FieldsSitAtTheirFixedOffsets)
{
    for (const OffsetRow &row : kOffsets)
        EXPECT_EQ(row.actual, row.expected) << row.field;
}

} // namespace
