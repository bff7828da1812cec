// How much room the disk that holds a folder has. Callers go through
// diskSpaceOf; tests install a source of their own to play full and empty disks.
#pragma once

#include <QString>

#include <cstdint>

class IDiskSpace {
public:
  virtual ~IDiskSpace() = default;
  // Free bytes a writer may use and the disk's size; false when the folder's
  // disk cannot be read.
  virtual bool Space(const QString& folder, int64_t& freeBytes, int64_t& totalBytes) = 0;
};

// The installed source, by default the system's (QStorageInfo). Both values
// are 0 when it fails.
bool diskSpaceOf(const QString& folder, int64_t& freeBytes, int64_t& totalBytes);

// Mode 1: the free megabytes of the folder's disk; mode 0: its size in
// gigabytes. value is 0 and the result false when the disk cannot be read.
bool getDiskFreeSpace(int64_t& value, const QString& folder, int mode);

// Puts source in place of the system's until it is called again with null;
// the caller keeps ownership and must uninstall before destroying it.
void InstallDiskSpace(IDiskSpace* source);
