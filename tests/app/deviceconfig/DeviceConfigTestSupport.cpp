/*
 * Builds the emulated world as JSON, brings up the skin, the still clock and the hub, and gives
 * the tests two ways to a device's settings. readRecord and writeRecord go through the core and
 * wait for the gateway's signal; emulatedBlock and putEmulatedBlock log in to the emulator
 * directly. The waits for a page or a write follow one pattern: take a load count or a write mark
 * before the action, then wait for something beyond it, so an earlier result cannot pass for the
 * new one. m_devices maps the emulator's ids to the device list's ids, which are different
 * numbers.
 */
#include "DeviceConfigTestSupport.h"

#include "FuncWidgetManager.h"
#include "TarskClient.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/ConfigClock.h"
#include "deviceconfig/framework/ConfigPageBase.h"
#include "deviceconfig/framework/DeviceConfigPanel.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ModelManager.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QtEndian>

namespace device_config_test {

struct SEmulated {
  int id;
  const char* vendor;
  const char* name;
  int port;
  // Pasted into the device's JSON object as it stands, so it holds comma-separated members without
  // braces and without a comma at either end.
  const char* more;  // further settings of the device, JSON
};

const SEmulated kDevices[] = {
    {kEmuCamera, "maker", "Cam", 9000,
     R"("deviceType": 2, "analogChannels": 1, "alarmInputs": 1, "alarmOutputs": 1)"},
    {kEmuRecorder, "maker", "Rec", 9000,
     R"("deviceType": 0, "analogChannels": 4, "alarmInputs": 4, "alarmOutputs": 1)"},
    {kEmuNetworkRecorder, "maker", "Nvr", 9000,
     R"("deviceType": 3, "analogChannels": 0, "digitalChannels": 4, "alarmInputs": 0, "alarmOutputs": 0)"},
    {kEmuOffline, "maker", "Far", 9000,
     R"("deviceType": 0, "analogChannels": 4, "faults": {"offline": true})"},
    {kEmuSlow, "maker", "Slow", 9000,
     R"("deviceType": 0, "analogChannels": 4, "alarmInputs": 4, "faults": {"configDelayMs": 30000})"},
    {kEmuRestarting, "maker", "Reb", 9000,
     R"("deviceType": 0, "analogChannels": 4, "faults": {"configSaveResult": -100})"},
    {kEmuHikvision, "hikvision", "Hik", 8000, R"("deviceType": 2, "analogChannels": 1)"},
    {kEmuDahua, "dahua", "Dah", 37777, R"("deviceType": 2, "analogChannels": 1)"},
};

// Any vendor other than the two named, such as "maker", gets 0.
int vendorNumber(const char* vendor)
{
  const QByteArray name(vendor);
  return name == "hikvision" ? 2 : name == "dahua" ? 3 : 0;
}

// Null for an id outside kDevices; device() and emulatorSession() turn that into 0.
const SEmulated* find(int id)
{
  for (const SEmulated& device : kDevices) {
    if (device.id == id)
      return &device;
  }
  return nullptr;
}

}  // namespace device_config_test

void CDeviceConfigTest::SetUp()
{
  CGatewayTest::SetUp();
  linkBuildSkins();
  loadSkin();
  // The device tree's model follows the devices from the first one on.
  CModelManager::instance();
  // Held still: the system page's clock does not move between load and save.
  CConfigClock::setSource([] { return qint64(0); });
}

void CDeviceConfigTest::TearDown()
{
  // The hub goes first, while the gateway its pages talk to still exists. The model manager is
  // released last, after the gateway's own teardown.
  m_hub.reset();
  CFuncWidgetManager::release();
  CConfigClock::setSource({});
  CGatewayTest::TearDown();
  CModelManager::release();
}

// Pages live under the hub, so pointers to them end here too; the next hub() call makes a new one.
void CDeviceConfigTest::deleteHub()
{
  m_hub.reset();
}

QByteArray CDeviceConfigTest::emulatedWorld() const
{
  using namespace device_config_test;
  const QMap<int, QByteArray> configs = worldConfigs();
  QStringList devices;
  for (const SEmulated& device : kDevices) {
    // A hardware address each, by which a recorder that found them changes their network settings.
    QString entry = QStringLiteral(R"({"id": %1, "vendor": "%2", "name": "%3", "address": "127.0.0.%4", "port": %5, )"
                                   R"("mac": "02:5a:45:00:01:%8", "users": %6, %7)")
                        .arg(device.id)
                        .arg(QLatin1String(device.vendor), QLatin1String(device.name))
                        .arg(30 + device.id)
                        .arg(device.port)
                        .arg(QString::fromUtf8(worldUsers(device.id)), QLatin1String(device.more))
                        .arg(device.id, 2, 10, QLatin1Char('0'));
    // Added before the closing brace below; a device without an entry gets no "configs" member at
    // all.
    if (configs.contains(device.id))
      entry += QStringLiteral(R"(, "configs": [%1])").arg(QString::fromLatin1(configs.value(device.id)));
    devices << entry + QLatin1Char('}');
  }
  return QStringLiteral(R"({"devices": [%1]})").arg(devices.join(QStringLiteral(",\n"))).toUtf8();
}

QByteArray CDeviceConfigTest::worldUsers(int) const
{
  return QByteArrayLiteral(R"([{"name": "admin", "password": "admin"}])");
}

CDeviceConfigWidget* CDeviceConfigTest::hub()
{
  if (!m_hub) {
    m_hub = std::make_unique<CDeviceConfigWidget>();
    m_hub->resize(1180, 720);
    // A child widget counts as visible only under a shown ancestor, so visibility checks on pages
    // need the hub shown first.
    m_hub->show();
  }
  return m_hub.get();
}

int CDeviceConfigTest::device(int emulated)
{
  using namespace device_config_test;
  // Later calls return the same id without adding or logging in again, so a test may call this
  // freely.
  if (m_devices.contains(emulated))
    return m_devices.value(emulated);
  const SEmulated* known = find(emulated);
  if (!known)
    return 0;
  const int id = gateway()->addDevice(0, 0, QStringLiteral("127.0.0.%1").arg(30 + emulated), known->port, QString(),
                                      QStringLiteral("admin"), QStringLiteral("admin"),
                                      QStringLiteral("dev%1").arg(emulated), vendorNumber(known->vendor));
  EXPECT_GT(id, 0) << "emulated device " << emulated;
  // The offline device never logs in, and waiting for it would only run into the timeout.
  if (id > 0 && emulated != kEmuOffline) {
    EXPECT_TRUE(waitLoggedIn(id)) << "emulated device " << emulated;
  }
  m_devices.insert(emulated, id);
  return id;
}

void CDeviceConfigTest::bind(long device, int channel)
{
  CDeviceConfigPanel* panel = hub()->panel();
  const int loads = panel->loadCount();
  hub()->onBindDeviceChannel(device, channel);
  // With nothing bound there is no load to wait for.
  if (hub()->boundDevice() <= 0)
    return;
  // The panel is enabled by its answer or by the failure's toast.
  waitFor([panel, loads] { return panel->loadCount() > loads || (panel->isEnabled() && !panel->isLoadPending()); });
}

bool CDeviceConfigTest::open(int functionId)
{
  auto* page = qobject_cast<CConfigPageBase*>(hub()->functionPage(functionId));
  // Taken before the selection, because selecting the function is what starts the load.
  const int loads = page ? page->loadCount() : 0;
  hub()->onFunctionSelected(functionId);
  return page && waitLoaded(page, loads);
}

bool CDeviceConfigTest::waitLoaded(const CConfigPageBase* page, int loads)
{
  // Both conditions matter: the count shows that a new answer was taken, and the enabled state
  // that the page is ready for use. A failed load does not raise the count, so it ends here as a
  // timeout and false.
  return waitFor([page, loads] { return page->loadCount() > loads && page->isEnabled(); }, kTransferWaitMs);
}

size_t CDeviceConfigTest::writeMark()
{
  // The mark is a position in the list of writes, so writes from index mark on are the ones made
  // after this call.
  return CDevEmuWorld::Instance().ConfigWrites().size();
}

bool CDeviceConfigTest::waitWrite(int emulated, int command, size_t mark, SDevEmuConfigWrite* write)
{
  return waitFor(
      [emulated, command, mark, write] {
        const std::vector<SDevEmuConfigWrite> writes = CDevEmuWorld::Instance().ConfigWrites();
        // The first match after the mark wins, and writes of other devices or blocks are passed
        // over. On a timeout *write stays as the caller left it.
        for (size_t i = mark; i < writes.size(); ++i) {
          if (writes[i].deviceId == emulated && writes[i].command == command) {
            *write = writes[i];
            return true;
          }
        }
        return false;
      },
      kTransferWaitMs);
}

// Does no waiting of its own: call it after an answered readRecord, as the container test does
// after Cancel.
bool CDeviceConfigTest::noWriteSince(size_t mark)
{
  // A save is posted to the core's thread; whatever it would have written
  // arrives before the answer of a read posted after it.
  return CDevEmuWorld::Instance().ConfigWrites().size() == mark;
}

namespace device_config_test {

// A session of the test's own with the emulated device.
int emulatorSession(int emulated)
{
  const SEmulated* known = find(emulated);
  if (!known)
    return 0;
  SDevEmuLoginRequest request;
  request.vendor = QLatin1String(known->vendor);
  request.address = QStringLiteral("127.0.0.%1").arg(30 + emulated);
  request.port = known->port;
  request.user = QStringLiteral("admin");
  request.password = QStringLiteral("admin");
  int session = 0;
  SDevEmuLoginInfo info;
  const EDevEmuError logged = CDevEmuWorld::Instance().Login(request, session, info);
  EXPECT_EQ(logged, EDevEmuError::Ok) << "emulated device " << emulated;
  return logged == EDevEmuError::Ok ? session : 0;
}

}  // namespace device_config_test

// Goes past the core and the pages, so it shows what the device itself holds. The session is
// opened and closed within the call.
QByteArray CDeviceConfigTest::emulatedBlock(int emulated, int command, int channel)
{
  const int session = device_config_test::emulatorSession(emulated);
  QByteArray block;
  EXPECT_EQ(CDevEmuWorld::Instance().GetConfig(session, command, channel, block), EDevEmuError::Ok) << command;
  CDevEmuWorld::Instance().Logout(session);
  return block;
}

void CDeviceConfigTest::putEmulatedBlock(int emulated, int command, const QByteArray& block, int channel)
{
  const int session = device_config_test::emulatorSession(emulated);
  const EDevEmuError stored = CDevEmuWorld::Instance().SetConfig(session, command, channel, block);
  // A device that needs a restart has still taken the block, so both results count as stored.
  EXPECT_TRUE(stored == EDevEmuError::Ok || stored == EDevEmuError::SavedNeedsReboot) << command;
  CDevEmuWorld::Instance().Logout(session);
}

QByteArray CDeviceConfigTest::readRecord(long device, int channel, int type, int size)
{
  QByteArray buffer(size, '\0');
  bool answered = false;
  int result = 0;
  const QMetaObject::Connection connection = QObject::connect(
      gateway(), &CGlobalLogic::deviceConfigUpdated, gateway(),
      [&](long, int, int, const char* record, int, int answer) {
        // Answers are matched by buffer address, not by type, so a page reading the same record at
        // the same time cannot be mistaken for this read.
        if (record == buffer.constData()) {
          answered = true;
          result = answer;
        }
      },
      Qt::QueuedConnection);
  Tarsk_Client_GetDeviceConfig(int32_t(device), channel, type, buffer.data(), size, -1);
  const bool arrived = waitFor([&answered] { return answered; }, kTransferWaitMs);
  // The lambda refers to locals of this function, so the connection must not outlive it.
  QObject::disconnect(connection);
  EXPECT_TRUE(arrived && result > 0) << "read of type " << type << ": " << result;
  return buffer;
}

// The record is taken by value because the core's call wants a writable pointer; the copy lives
// until the answer is in. The result is returned unchecked, and 1 means stored to the callers
// here.
int CDeviceConfigTest::writeRecord(long device, int channel, int type, QByteArray record)
{
  bool answered = false;
  int result = 0;
  const QMetaObject::Connection connection = QObject::connect(
      gateway(), &CGlobalLogic::deviceConfigSaved, gateway(),
      [&](long saved, int, int savedType, int answer) {
        // The save signal carries no buffer, so device and type must identify it. No page may be
        // saving the same type to the same device meanwhile.
        if (saved == device && savedType == type) {
          answered = true;
          result = answer;
        }
      },
      Qt::QueuedConnection);
  Tarsk_Client_SetDeviceConfig(int32_t(device), channel, type, record.data(), int(record.size()));
  EXPECT_TRUE(waitFor([&answered] { return answered; }, kTransferWaitMs)) << "save of type " << type;
  QObject::disconnect(connection);
  return result;
}

void CDeviceConfigTest::holdRecord(long device, int type, int size,
                                   const std::function<QByteArray(const QByteArray&)>& patch)
{
  const QByteArray record = patch(readRecord(device, -1, type, size));
  ASSERT_EQ(writeRecord(device, -1, type, record), 1);
}

void CDeviceConfigTest::reload(CConfigPageBase* page)
{
  // Showing the page is what starts its load, so the count is taken before it is hidden and shown.
  const int loads = page->loadCount();
  page->hide();
  page->show();
  ASSERT_TRUE(waitLoaded(page, loads));
}

QByteArray CDeviceConfigTest::served(const CConfigPageBase* page)
{
  // A copy of the bytes, so edits made on the page afterwards do not change it.
  return QByteArray(page->buffer(), page->recordSize());
}

// Returns the first write of the block after Apply, or empty data with a test failure when none
// arrives.
QByteArray CDeviceConfigTest::applyTaken(CConfigPageBase* page, int emulated, int block)
{
  const size_t mark = writeMark();
  page->onApply();
  SDevEmuConfigWrite write;
  EXPECT_TRUE(waitWrite(emulated, block, mark, &write));
  return write.data;
}

QString CDeviceConfigTest::toast()
{
  return FancyMessageBox::instance()->text();
}

void CDeviceConfigTest::clearToast()
{
  FancyMessageBox::instance()->setText(QString());
}

// The byte order does not depend on the host: 512 gives 00 02 00 00.
QByteArray le32(qint32 value)
{
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

// A longer value is cut to width and then has no zero after it; "Cam" in a width of 5 gives three
// letters and two zeros.
QByteArray text(const QByteArray& value, int width)
{
  QByteArray field = value.left(width);
  field.append(QByteArray(width - field.size(), '\0'));
  return field;
}

QString differences(const QByteArray& before, const QByteArray& after)
{
  // Records of different length are reported by size alone, which also keeps the loop below within
  // both.
  if (before.size() != after.size())
    return QStringLiteral("size %1 != %2").arg(before.size()).arg(after.size());
  QStringList offsets;
  for (int i = 0; i < before.size(); ++i) {
    if (before[i] != after[i])
      offsets << QString::number(i);
  }
  return offsets.join(QLatin1Char(' '));
}

// offset plus the length of bytes must lie within the record. A patch running past the end would
// lengthen it and no longer be an overwrite.
QByteArray patchedRecord(QByteArray record, int offset, const QByteArray& bytes)
{
  record.replace(offset, bytes.size(), bytes);
  return record;
}

QByteArray int32s(const std::vector<qint32>& values)
{
  QByteArray bytes;
  for (qint32 value : values)
    bytes += le32(value);
  return bytes;
}

QStringList itemTexts(QComboBox* box)
{
  QStringList texts;
  for (int i = 0; i < box->count(); ++i)
    texts << box->itemText(i);
  return texts;
}

// A widget counts as disabled when its page is, so a disabled page gives an empty list.
QStringList enabledOf(QWidget* page, const QStringList& names)
{
  QStringList enabled;
  for (const QString& name : names) {
    if (pageChild<QWidget>(page, name.toLatin1().constData())->isEnabled())
      enabled << name;
  }
  return enabled;
}

// The key code is a constant Key_A because a line edit inserts the event's text, not its key; this
// lets characters through that have no ASCII key.
void typeKeys(QLineEdit* edit, const QString& typed)
{
  // QTest::keyClicks takes ASCII only.
  for (const QChar character : typed) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(character));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(character));
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);
  }
}

// Clearing by key press, unlike setText(), runs the edit's own input handling and emits textEdited
// as a user would.
void retypeText(QLineEdit* edit, const QString& typed)
{
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  typeKeys(edit, typed);
}

// open() blocks in the dialog's own event loop, so the work inside has to come from a timer that
// fires in that loop. The timer polls every 5 ms until the dialog is up.
bool runModal(QDialog* dialog, const std::function<void()>& open, const std::function<void()>& inside)
{
  bool shown = false;
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    // The dialog must also be the active modal widget, not merely visible. The shown flag keeps
    // inside() from running a second time.
    if (shown || !dialog->isVisible() || QApplication::activeModalWidget() != dialog)
      return;
    shown = true;
    timer.stop();
    inside();
    // Without this a dialog left open by inside() would keep open() from ever returning.
    if (dialog->isVisible())
      dialog->reject();
  });
  timer.start();
  open();
  // Stops the polling when open() returned without the dialog having shown.
  timer.stop();
  return shown;
}
