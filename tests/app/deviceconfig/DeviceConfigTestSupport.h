// The configuration hub over the real core and the device emulator: a world
// of a camera, a 4-channel recorder, a network recorder, an offline device,
// a slow one, one whose saves need a restart, and a camera each of Hikvision
// and Dahua; the hub shown offscreen; the configuration clock held still.
#pragma once

#include "DevEmuWorld.h"
#include "GatewayTestSupport.h"

#include <QByteArray>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

class CConfigPageBase;
class QDialog;
class QComboBox;
class QLineEdit;
class CDeviceConfigWidget;

// The emulated devices of the world (the emulator's ids; addresses
// 127.0.0.30 + id).
enum EConfigTestDevice {
  kEmuCamera = 1,           // type 2, one channel, one alarm input and output
  kEmuRecorder = 2,         // type 0, 4 channels, 4 alarm inputs, 1 output
  kEmuNetworkRecorder = 3,  // type 3, 4 digital channels, no alarm inputs
  kEmuOffline = 4,
  kEmuSlow = 5,             // every configuration read and save waits
  kEmuRestarting = 6,       // every save takes effect after a restart
  kEmuHikvision = 7,
  kEmuDahua = 8
};
constexpr int kRecorderChannels = 4;
// The emulator's blocks of the general and PTZ records.
constexpr int kGeneralBlock = 0x2007;
constexpr int kPtzBlock = 0x200B;
// The emulator's block of the encoding record (types 37 and 39).
constexpr int kEncodeBlock = 0x2009;

// A little-endian int32; a text in a field of width bytes, zeros after it.
QByteArray le32(qint32 value);
QByteArray text(const QByteArray& value, int width);
// The offsets at which two records differ, "12 34" ("" when equal).
QString differences(const QByteArray& before, const QByteArray& after);
// The record with bytes written over it from offset.
QByteArray patchedRecord(QByteArray record, int offset, const QByteArray& bytes);
// Little-endian int32s one after another.
QByteArray int32s(const std::vector<qint32>& values);
// The page's widget of that object name (a test failure when there is none).
template <typename Widget>
Widget* pageChild(QWidget* page, const char* name)
{
  auto* widget = page->findChild<Widget*>(QLatin1String(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}
QStringList itemTexts(QComboBox* box);
// Those of the named widgets of the page that are enabled, in the names' order.
QStringList enabledOf(QWidget* page, const QStringList& names);
// Empties the edit and types the text one key at a time, as a keyboard
// layout with its characters would.
void retypeText(QLineEdit* edit, const QString& typed);
void typeKeys(QLineEdit* edit, const QString& typed);
// Opens the dialog with open (which runs it modally) and, once it shows,
// runs inside; a dialog still open then is ended. False when it never showed.
bool runModal(QDialog* dialog, const std::function<void()>& open, const std::function<void()>& inside);

class CDeviceConfigTest : public CGatewayTest {
protected:
  void SetUp() override;
  void TearDown() override;
  QByteArray emulatedWorld() const override;
  // "configs" entries of the world, by emulated device: JSON objects
  // joined by commas.
  virtual QMap<int, QByteArray> worldConfigs() const { return {}; }
  // The "users" of an emulated device, a JSON list; the first is the one
  // the tests log in as (admin, password admin).
  virtual QByteArray worldUsers(int emulated) const;

  // The hub, made and shown on first use; deleteHub deletes it.
  CDeviceConfigWidget* hub();
  void deleteHub();
  // The device list's id of an emulated device, added on first use and, but
  // for the offline one, logged in.
  int device(int emulated);
  // Binds the pair as the tree would and waits for the panel's answer.
  void bind(long device, int channel);
  // A page made with the hub as its parent, as a container makes it, at the
  // size given; not shown yet.
  template <typename Page>
  Page* hostPage(const QSize& size)
  {
    auto* page = new Page(hub());
    page->resize(size);
    return page;
  }
  // Shows the hub's page of the function and waits for its record.
  bool open(int functionId);
  // Waits until the page has taken an answer after loads had been taken.
  static bool waitLoaded(const CConfigPageBase* page, int loads);

  // The emulator's configuration writes from the mark on.
  static size_t writeMark();
  // Waits for a write of the block by the emulated device after the mark.
  static bool waitWrite(int emulated, int command, size_t mark, SDevEmuConfigWrite* write);
  static bool noWriteSince(size_t mark);
  // A block of the emulated device as another client of it reads it, and
  // writes it (the device then holds it; the write counts as one).
  static QByteArray emulatedBlock(int emulated, int command, int channel = -1);
  static void putEmulatedBlock(int emulated, int command, const QByteArray& block, int channel = -1);

  // A record through the core with a buffer of the test's own, as a page
  // would read and save it.
  QByteArray readRecord(long device, int channel, int type, int size);
  int writeRecord(long device, int channel, int type, QByteArray record);
  // The whole-device record the device holds now, with the patch, written back.
  void holdRecord(long device, int type, int size, const std::function<QByteArray(const QByteArray&)>& patch);
  // Shows the page again, so that it loads what the device holds.
  static void reload(CConfigPageBase* page);
  // The page's record as its last load left it.
  static QByteArray served(const CConfigPageBase* page);
  // Applies the page and returns what the emulated device was sent for the block.
  static QByteArray applyTaken(CConfigPageBase* page, int emulated, int block);

  // The text the toast shows now; clearToast empties it.
  static QString toast();
  static void clearToast();

  // The device list's id of every emulated device added so far.
  QMap<int, int> m_devices;

private:
  std::unique_ptr<CDeviceConfigWidget> m_hub;
};
