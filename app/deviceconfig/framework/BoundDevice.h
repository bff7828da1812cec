// The bound-device state: the device and channel that every configuration
// page works on, with what the pages' rules read of that device. The function
// panel publishes it when the hub binds a pair; pages compare their answers
// with it and read the counts, the type and the abilities. GUI thread only.
#pragma once

#include "TarskRecords.h"

#include <QString>
#include <QtGlobal>

constexpr int kAbilityRecordSize = 139;  // SDK_SystemFunction, one flag a byte
constexpr int kCloudIdCharacters = 64;

extern long g_configDeviceId;        // 0 or below: nothing bound
extern int g_configChannel;          // -1: the whole device
extern int g_configDeviceType;
extern QString g_configCloudId;      // at most kCloudIdCharacters
extern int g_configAnalogChannels;
extern int g_configDigitalChannels;
extern int g_configAlarmInputs;
extern int g_configAlarmOutputs;
// A copy of the device's last accepted ability record; zeros from the
// binding of a device until its answer, so that no rule reads the previous
// device's abilities. Never the panel's own buffer, which the core writes on
// its thread.
extern quint8 g_deviceAbility[kAbilityRecordSize];

namespace bound_device {

// Everything zero, nothing bound (the panel's construction).
void reset();
// The device (its record as the device list holds it) and channel are bound;
// its abilities are not known yet.
void publish(const Tarsk_DeviceInfo& device, int channel);
// Nothing is bound; the counts and abilities stay as they were.
void unbind();
// The device's answer to the ability request.
void keepAbilities(const char* record);
// The ability byte, 0 beyond the record.
quint8 ability(int byte);
bool isBound();
bool isBoundPair(long device, int channel);

}  // namespace bound_device
