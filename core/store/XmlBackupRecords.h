// Plain records of the backup files: a disk, a channel and a period.
#pragma once

#include "store/XmlDocumentFile.h"

#include <cstdint>

class CXmlBackupDisk
{
public:
  explicit CXmlBackupDisk(int32_t id) : diskId(id) {}
  virtual ~CXmlBackupDisk() = default;

  int32_t diskId;  // Diskid
};

class CXmlBackupChannel
{
public:
  CXmlBackupChannel(int32_t device, int32_t number, const char* channelName, int32_t type)
      : channelType(type), deviceId(device), channelNo(number)
  {
    CXmlDocumentFile::CopyText(name, channelName);
  }
  virtual ~CXmlBackupChannel() = default;

  int32_t channelType;  // channeltype
  int32_t deviceId;     // DevID
  int32_t channelNo;    // ChannelNo
  char name[36] = {};   // Name, zero-terminated 8-bit text
};

class CXmlBackupPeriod
{
public:
  CXmlBackupPeriod(int32_t periodIndex, int32_t periodStatus, int32_t start, int32_t end)
      : index(periodIndex), status(periodStatus), startTime(start), endTime(end)
  {
  }
  virtual ~CXmlBackupPeriod() = default;

  int32_t index;      // position in its week, from 0; not written
  int32_t status;     // Status
  int32_t startTime;  // StartTime
  int32_t endTime;    // EndTime
};
