// The TV wall over the real core and the device emulator: a world of two
// decoders, a four-channel recorder and two cameras (one of them offline),
// the item models that the page's trees show, and drags made as the trees
// make them.
#pragma once

#include "GatewayTestSupport.h"

#include <QList>
#include <QMap>
#include <QMimeData>
#include <QVariant>

#include <memory>

class QStandardItem;

class CTVWallTest : public CGatewayTest {
protected:
  // Emulated devices (address 127.0.0.30 + number).
  static constexpr int kCam = 1;      // "Cam", a single camera
  static constexpr int kHall = 2;     // "Hall", a recorder of 4 analog channels
  static constexpr int kWallA = 3;    // "Wall A", a decoder of 4 analog and 8 digital channels
  static constexpr int kWallB = 4;    // "Wall B", a decoder of 4 digital channels
  static constexpr int kGone = 5;     // "Gone", a camera that never answers
  static constexpr int kDigitalChannelCommand = 0x2014;
  // Wall A's seeded record: block 3 (MulLink) names source 1, block 4 source
  // 99, block 7 source 2 of one.
  static constexpr int kBlockSize = 19356;

  void SetUp() override;
  void TearDown() override;
  QByteArray emulatedWorld() const override;

  // Adds the emulated device under its world name; waits for its login
  // unless it never answers.
  int addWorldDevice(int emulated);
  // The device item of a tree model (2 decoders, 3 cameras), once it is there.
  QStandardItem* treeItem(int model, int device);
  // A drag of those items of their model, as a view makes it.
  static std::unique_ptr<QMimeData> dragOf(const QList<QStandardItem*>& items);
  // A drag of made-up records (row, column, roles) in the same format.
  static std::unique_ptr<QMimeData> dragOfRecords(const QList<QMap<int, QVariant>>& records);
  static QString toast();
  static void clearToast();
};
