// The main backup settings with their disks and device channels, kept in
// backup.xml in the user's base folder.
#pragma once

#include "store/XmlBackupRecords.h"
#include "store/XmlDocumentFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A Channel element lacks its Name.
constexpr int kBackupNoChannelName = -202;

class CXmlBackUpManager
{
public:
  CXmlBackUpManager() = default;
  virtual ~CXmlBackUpManager() = default;

  // Loads path (UTF-8) and keeps it for Save. A file that cannot be loaded
  // gives kXmlFileFailed and puts the main settings back to their defaults,
  // so an earlier user's settings never stay behind.
  int Load(const char* path);
  // Writes back to the path of the last load; kXmlNoPath before any load and
  // after a load that found a file it could not take in.
  int Save() const;
  int BuildDocument(tinyxml2::XMLDocument& doc) const;
  int ParseDocument(const tinyxml2::XMLDocument& doc);

  void ClearChannels();
  void ClearDisks();
  CXmlBackupDisk* AddDisk(int32_t diskId);
  CXmlBackupChannel* AddChannel(int32_t deviceId, int32_t channelNo, const char* name, int32_t channelType);
  bool HasDisk(int32_t diskId) const;
  bool HasChannel(int32_t deviceId, int32_t channelNo) const;
  void RemoveDisk(int32_t diskId);
  CXmlBackupChannel* FirstChannel();
  CXmlBackupChannel* NextChannel();
  CXmlBackupDisk* FirstDisk();
  CXmlBackupDisk* NextDisk();
  const char* Path() const { return m_path.Path(); }

  int32_t packetTime = 15;      // PacketTime
  bool cover = false;           // Cover
  int32_t linkPacketTime = 1;   // Linkpackettime
  int32_t reserveTime = 5;      // Reservetime
  char name[256] = {};          // Name of Maininfo, zero-terminated 8-bit text

private:
  void ResetMainSettings();
  void ParseMainInfo(const tinyxml2::XMLElement* mainInfo);

  std::vector<std::unique_ptr<CXmlBackupChannel>> m_channels;  // in file order
  size_t m_channelCursor = 0;                                  // channel the walk stands on
  CXmlStoredPath m_path;                                       // where Save writes
  std::vector<std::unique_ptr<CXmlBackupDisk>> m_disks;        // in file order
  size_t m_diskCursor = 0;                                     // disk the walk stands on
};
