// The fixture of the e-map page's tests over the real core and the device
// emulator: an IP camera, a recorder of two channels and a second IP
// camera, connected; motion and video loss switched on; two floor plans as
// files; the page made by the test.
#pragma once

#include "GatewayTestSupport.h"

#include "DevEmuTypes.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class CEMapView;
class CEMapWidget;
class CMapLabelItem;
class CMapScene;
class QStandardItem;
class QStandardItemModel;

class CEMapPageTest : public CGatewayTest {
protected:
  static constexpr int kDeadlineMs = 60000;
  static constexpr int kMakerMotion = 4;  // the maker's event numbers
  static constexpr int kMakerVideoLoss = 5;
  static constexpr int kEmulatedCamera = 1;
  static constexpr int kEmulatedRecorder = 2;
  static constexpr int kEmulatedSecondCamera = 3;

  QByteArray emulatedWorld() const override;
  void SetUp() override;
  void TearDown() override;

  QString plan(const char* name) const;  // shop.png, office.png: 1000 x 700
  QString mapFile() const;
  static QStandardItemModel* tree();
  static QString cameraId(int device, int channel = 0);

  void makePage();
  CEMapView* view() const;
  CMapScene* scene(const char* id) const;
  QString shownMap() const;
  // The item of that id on any map; null when none shows it.
  CMapLabelItem* item(const QString& id) const;
  bool blinking(const QString& id) const;
  // The tree row of that id; null when none.
  QStandardItem* row(const QString& id) const;
  // Chooses the map's row in the tree, as a click does.
  void showMap(const QString& id);

  // The core subscribes to a device's alarms after its login: the emulator
  // raises the alarm until the page has heard it (heard holds).
  bool raiseUntil(int emulated, const SDevEmuAlarm& alarm, const std::function<bool()>& heard);

  int m_camera = 0;
  int m_recorderId = 0;
  int m_secondCamera = 0;
  std::unique_ptr<CEMapWidget> m_page;
};
