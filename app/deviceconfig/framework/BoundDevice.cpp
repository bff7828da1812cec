/*
 * Keeps the bound pair and its device's figures in plain globals. publish() fills them all and
 * zeroes the abilities, which keepAbilities() supplies later, and isBoundPair() is the test for
 * whether an answer or a stamp still belongs to the current binding.
 */
#include "BoundDevice.h"

#include "gateway/FixedText.h"

#include <cstring>

long g_configDeviceId = 0;
int g_configChannel = 0;
int g_configDeviceType = 0;
QString g_configCloudId;
int g_configAnalogChannels = 0;
int g_configDigitalChannels = 0;
int g_configAlarmInputs = 0;
int g_configAlarmOutputs = 0;
quint8 g_deviceAbility[kAbilityRecordSize] = {};

namespace bound_device {

void reset()
{
  g_configDeviceId = 0;
  g_configChannel = 0;
  g_configDeviceType = 0;
  g_configCloudId.clear();
  g_configAnalogChannels = 0;
  g_configDigitalChannels = 0;
  g_configAlarmInputs = 0;
  g_configAlarmOutputs = 0;
  std::memset(g_deviceAbility, 0, sizeof g_deviceAbility);
}

void publish(const Tarsk_DeviceInfo& device, int channel)
{
  g_configDeviceId = device.ID;
  g_configDigitalChannels = device.DigitalChan;
  g_configAlarmOutputs = device.AlarmChan;
  g_configAnalogChannels = device.AnalogChan;
  g_configChannel = channel;
  g_configAlarmInputs = device.AlarmInputChan;
  g_configDeviceType = device.DeviceType;
  g_configCloudId = fixedText(device.CloudID, sizeof device.CloudID).left(kCloudIdCharacters);
  std::memset(g_deviceAbility, 0, sizeof g_deviceAbility);
}

void unbind()
{
  g_configDeviceId = 0;
  g_configChannel = 0;
}

void keepAbilities(const char* record)
{
  // A null record leaves the earlier abilities standing. Any other must hold at least 139 bytes,
  // since the destination sets the copy length.
  if (record)
    std::memcpy(g_deviceAbility, record, sizeof g_deviceAbility);
}

quint8 ability(int byte)
{
  return byte >= 0 && byte < kAbilityRecordSize ? g_deviceAbility[byte] : 0;
}

bool isBound()
{
  return g_configDeviceId > 0;
}

bool isBoundPair(long device, int channel)
{
  // isBound() has to be asked as well: after unbind() both globals are 0, and the pair (0, 0)
  // would otherwise match.
  return isBound() && device == g_configDeviceId && channel == g_configChannel;
}

}  // namespace bound_device
