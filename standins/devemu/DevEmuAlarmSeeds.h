#pragma once
// Seeds of the device's alarms and recording: video detection (motion,
// masking, video loss), the record plan, abnormal events, alarm inputs
// (the device's own and those of the cameras on its digital channels) and
// alarm outputs.

#include "DevEmuSeedContext.h"

#include <QByteArray>

class CDevEmuAlarmSeeds {
public:
    static void Motion(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Masking(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void VideoLoss(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void RecordPlan(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void Exceptions(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void AlarmInputs(const SDevEmuSeedContext& context, int channel, QByteArray& record);
    static void AlarmOutputs(const SDevEmuSeedContext& context, int channel, QByteArray& record);
};
