// What each device channel's alarms are linked to, kept in alarmlink.xml in
// the user's base folder. The data hub guards it with its alarm-link mutex.
#pragma once

#include "store/AlarmDeviceEntry.h"
#include "store/AlarmLinkRecords.h"
#include "store/XmlDocumentFile.h"

#include <QByteArray>

#include <cstdint>
#include <map>
#include <memory>

// An AlarmDevice, link or Policy element lacks one of its attributes.
constexpr int kAlarmLinkNoAttribute = -401;

class CAlarmLinkModel
{
public:
  CAlarmLinkModel() = default;
  virtual ~CAlarmLinkModel() = default;

  // Loads path (UTF-8). A file that cannot be loaded (missing, unreadable or
  // ill-formed) gives kXmlFileFailed and leaves no device channels, so the
  // links of an earlier user never stay behind.
  int Load(const char* path);
  int Save(const char* path) const;
  int BuildDocument(tinyxml2::XMLDocument& doc) const;
  int ParseDocument(const tinyxml2::XMLDocument& doc);

  CAlarmDeviceEntry* GetLink(uint32_t deviceId, int16_t channel, int16_t channelType) const;
  static CAlarmLinkEntry* FindByType(const CAlarmDeviceEntry* device, int16_t type);
  bool HasDevice(uint32_t deviceId, int16_t channel, int16_t channelType) const;
  CAlarmDeviceEntry* CreateDevice(uint32_t deviceId, int16_t channel, int16_t channelType);
  void AddDevice(std::unique_ptr<CAlarmDeviceEntry> device);
  int RemoveDevice(uint32_t deviceId, int16_t channel, int16_t channelType);
  void ClearDevices();
  int DeviceCount() const;

  AlarmSetEntry* FindAlarmSet(int32_t type) const;
  AlarmSetEntry* CreateAlarmSet(int32_t type);
  int RemoveAlarmSet(int32_t type);
  void ClearAlarmSets();

  int CopyFrom(const CAlarmLinkModel* other);
  std::unique_ptr<CAlarmLinkModel> Clone() const;

  // "device:channel:channelType", the text the entries are ordered by.
  static QByteArray DeviceKey(uint32_t deviceId, int16_t channel, int16_t channelType);

private:
  int ParseDevice(const tinyxml2::XMLElement* element);
  static int ParseLink(const tinyxml2::XMLElement* element, CAlarmLinkEntry* link);
  void BuildAlarmSets(tinyxml2::XMLElement* root) const;
  static void BuildDevice(tinyxml2::XMLElement* root, const CAlarmDeviceEntry* device);

  std::map<QByteArray, std::unique_ptr<CAlarmDeviceEntry>> m_devices;  // by key, byte order
  std::map<int32_t, std::unique_ptr<AlarmSetEntry>> m_alarmSets;      // by alarm type
};
