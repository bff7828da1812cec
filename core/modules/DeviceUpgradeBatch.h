// The app side of the firmware upgrade: posts message 268 for one device,
// runs a batch of devices one after the other with the same firmware file,
// and moves the batch on when the dispatcher has raised the progress event
// of a device that finished or failed.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>

#include <cstdint>

#include "frame/AppMessage.h"

class CDeviceUpgradeBatch {
public:
  // The firmware path travels in the message's Data with its terminating zero.
  static constexpr int kMaxPathBytes = static_cast<int>(kAppMessageDataSize) - 1;

  // Posts message 268; 1, or -1 (nothing posted) for a path that does not fit.
  int32_t StartDeviceUpgrade(int32_t deviceId, const char* path, int32_t length, int32_t mode);
  // Replaces the batch and starts its first device with mode 2; the start's
  // result. No devices: the end-of-batch event at once and 1.
  int32_t StartDeviceBatchUpgrade(const char* path, int32_t length, const int32_t* deviceIds, int32_t count);
  // Starts the next device of the batch, or raises the end-of-batch event.
  void NextBatchUpgrade();
  // The dispatcher's turn after it raised the progress event of notification 28.
  void OnUpgradeProgress(const AppMessage& note);

  int BatchLeft();

private:
  static bool FitsMessage(const char* path);

  QMutex m_mutex;              // guards the three fields below; the export's and the dispatcher's threads
  QList<int32_t> m_devices;    // still to start, in order
  QByteArray m_path;           // firmware path of the batch (local 8-bit code page)
  int32_t m_pathLength = 0;    // the length given with the batch
};
