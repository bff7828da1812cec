// The batch upgrade page over the real core and the device emulator: the
// maker's devices upgrading well and failing half-way, one offline, one of
// another vendor; the refusals before anything starts; the select-all box.
#include "management/BatchUpgradeWidget.h"

#include "DevEmuWorld.h"
#include "GatewayTestSupport.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ModelManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>

namespace {

// Camera upgrades well, recorder fails at half-way, the third maker's device
// never answers, and a Hikvision camera the maker's upgrade cannot reach.
const char kUpgradeWorld[] = R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Cam", "address": "127.0.0.31", "port": 9000,
   "users": [{"name": "admin", "password": "admin"}],
   "upgrade": {"result": "ok", "durationMs": 400, "rebootMs": 200, "newVersion": "V3.1.0"}},
  {"id": 2, "vendor": "maker", "name": "Rec", "address": "127.0.0.32", "port": 9000, "analogChannels": 2,
   "users": [{"name": "admin", "password": "admin"}],
   "upgrade": {"result": "fail", "atPerMille": 500, "durationMs": 400}},
  {"id": 3, "vendor": "maker", "name": "Gone", "address": "127.0.0.33", "port": 9000,
   "users": [{"name": "admin", "password": "admin"}], "faults": {"offline": true}},
  {"id": 4, "vendor": "hikvision", "name": "Hik", "address": "127.0.0.34", "port": 8000,
   "users": [{"name": "admin", "password": "admin"}]}
]})";

// Column of UpgradeListModel with the progress: the display text is read from it, and the bar
// value in per mille through Qt::UserRole.
constexpr int kProgressColumn = 5;
constexpr int kResultColumn = 6;

// One report as the page had handled it.
struct SSeenReport {
  // Core id of the device; -1 marks the report that ends the batch, which belongs to no row.
  long device;
  // As the tests expect it: 0 is a failure, 1 is success, and for 1 to 5 the progress is shown in
  // the table.
  int state;
  int progress;
  QString progressText;
  // Progress times ten, so 100 percent reads 1000; a failed device shows -1000, which no real
  // progress can give. Stays 0 for the end report.
  int perMille;
  QString result;
  QString toast;
  // State of the Upgrade button once the page had dealt with the report; it must be false up to
  // the end report.
  bool buttonEnabled;
};

}  // namespace

// Fixture for the page. The page and the tests meet in the shared UpgradeListModel: tests tick
// rows and read cells there, while the gateway's progress signal drives the page. Devices are
// added before the page is built.
class CBatchUpgradeWidgetTest : public CGatewayTest {
protected:
  QByteArray emulatedWorld() const override { return kUpgradeWorld; }

  void SetUp() override
  {
    CGatewayTest::SetUp();
    QString error;
    // The world has to be loaded before loadDevices(). If this fails, SetUp ends here and gtest
    // skips the test body, yet TearDown still runs.
    ASSERT_TRUE(CDevEmuWorld::Instance().LoadJson(kUpgradeWorld, &error)) << error.toStdString();
    m_models = CModelManager::instance();
    gateway()->loadDevices();
    m_firmware = homePath(QStringLiteral("firmware.bin"));
    // 65536 bytes, really on disk, so that the upgrade can read it and the file dialog can select
    // it.
    writeHomeFile(QStringLiteral("firmware.bin"), QByteArray(64 * 1024, '\x5a'));
  }
  void TearDown() override
  {
    CGatewayTest::TearDown();
    // Released after the base teardown. Each SetUp fetches the instance again, so m_models must
    // not be used past this point.
    CModelManager::release();
  }

  QStandardItemModel* model() const { return m_models->getModel(UpgradeListModel); }
  // The device must already have its item in the model, because the item found is used without a
  // null check.
  int rowOf(int device) const { return m_models->findItem(UpgradeListModel, device)->row(); }
  QString cell(int device, int column, int role = Qt::DisplayRole) const
  {
    return model()->index(rowOf(device), column).data(role).toString();
  }
  void tick(int device, bool on) const
  {
    // Sets the tick on the model item itself, with no mouse click in the view.
    m_models->findItem(UpgradeListModel, device)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  static QToolButton* upgradeButton(CBatchUpgradeWidget& page)
  {
    // The button is found by its label, so a changed or translated text gives nullptr here, and
    // callers use the result at once.
    for (QToolButton* button : page.findChildren<QToolButton*>())
      if (button->text() == QLatin1String("Upgrade"))
        return button;
    return nullptr;
  }
  static QCheckBox* selectAll(CBatchUpgradeWidget& page)
  {
    return page.findChild<QCheckBox*>(QStringLiteral("checkBoxSelectAll"));
  }
  static QString path(CBatchUpgradeWidget& page)
  {
    return page.findChild<QLineEdit*>(QStringLiteral("lineEditUpgradeFilePath"))->text();
  }
  // The message box is one shared instance. A text from an earlier step can still be there, so
  // clear it before expecting an empty toast or a fresh one.
  static QString toast() { return FancyMessageBox::instance()->text(); }
  static void clearToast() { FancyMessageBox::instance()->setText(QString()); }

  // Records every report after the page has handled it (queued after the page's own).
  void recordReports(CBatchUpgradeWidget& page, std::vector<SSeenReport>& seen)
  {
    // Signal connections are served in the order they were made and queued calls to one receiver
    // keep that order, so this slot runs after the page's. The page as context object ends the
    // connection with the page; the vector must stay alive while events are still processed.
    QObject::connect(gateway(), &CGlobalLogic::updateDeviceBatchUpgradeProgress, &page,
            [this, &page, &seen](long device, long, int, int progress, int state, int) {
              // The row values start empty and are filled only for a real device: looking up the
              // end report's -1 in the model would find no row.
              SSeenReport report{device, state, progress, {}, 0, {}, toast(), upgradeButton(page)->isEnabled()};
              if (device > 0) {
                report.progressText = cell(static_cast<int>(device), kProgressColumn);
                report.perMille = model()->index(rowOf(static_cast<int>(device)), kProgressColumn)
                                      .data(Qt::UserRole)
                                      .toInt();
                report.result = cell(static_cast<int>(device), kResultColumn);
              }
              seen.push_back(report);
            },
            Qt::QueuedConnection);
  }

  // True once the report with device -1 has been recorded. It looks at the whole vector, so clear
  // the vector before waiting for a second batch.
  static bool ended(const std::vector<SSeenReport>& seen)
  {
    return std::any_of(seen.begin(), seen.end(), [](const SSeenReport& r) { return r.device == -1; });
  }

  // Copies one device's reports in the order they came, so back() is that device's final outcome.
  static std::vector<SSeenReport> of(const std::vector<SSeenReport>& seen, long device)
  {
    std::vector<SSeenReport> mine;
    std::copy_if(seen.begin(), seen.end(), std::back_inserter(mine),
                 [device](const SSeenReport& r) { return r.device == device; });
    return mine;
  }

  // The address also serves as the device name, and user and password are both "admin". Vendor is
  // the core's number: the tests pass 0 for the maker and 2 for Hikvision. The result is the new
  // id, above 0 on success.
  int addDevice(const QString& address, int port, int vendor)
  {
    return gateway()->addDevice(0, 0, address, port, QString(), QStringLiteral("admin"), QStringLiteral("admin"),
                                address, vendor);
  }

  CModelManager* m_models = nullptr;
  QString m_firmware;
};

// Four devices give one success and three failures of two kinds: the recorder breaks off during
// the transfer, the last two are not connected at all. A failure must not stop the batch from
// going on to the next device.
TEST_F(CBatchUpgradeWidgetTest, ABatchUpgradesTheTickedDevicesOneAfterTheOtherAndEndsWithTheButtonBack)
{
  const int camera = addEmulatedDevice(kCamera);
  const int recorder = addEmulatedDevice(kRecorder);
  const int offline = addDevice(QStringLiteral("127.0.0.33"), 9000, 0);
  const int hikvision = addDevice(QStringLiteral("127.0.0.34"), 8000, 2);
  ASSERT_TRUE(waitLoggedIn(camera));
  ASSERT_TRUE(waitLoggedIn(recorder));
  // For these two only the id is checked and no login is awaited, since the batch is expected to
  // find them not connected.
  ASSERT_GT(offline, 0);
  ASSERT_GT(hikvision, 0);

  CBatchUpgradeWidget page;
  std::vector<SSeenReport> seen;
  recordReports(page, seen);
  page.acceptFirmwarePath(m_firmware);
  selectAll(page)->setChecked(true);
  upgradeButton(page)->click();
  // Both checks run straight after the click, before the event loop turns: the list of devices and
  // the disabled button must be set by the click itself, not by the first report.
  EXPECT_EQ(page.batchDevices(), (QList<int>{camera, recorder, offline, hikvision}));
  EXPECT_FALSE(upgradeButton(page)->isEnabled());
  ASSERT_TRUE(waitFor([&seen] { return ended(seen); }, kTransferWaitMs));

  // Every report before the end found the button disabled; the end gave it back.
  ASSERT_EQ(seen.back().device, -1);
  EXPECT_TRUE(seen.back().buttonEnabled);
  // The bound i + 1 < size() leaves out the end report, and unlike size() - 1 it cannot wrap round
  // on an empty vector.
  for (size_t i = 0; i + 1 < seen.size(); ++i)
    EXPECT_FALSE(seen[i].buttonEnabled) << i;
  // One device after the other, in the table's order.
  QList<long> order;
  // Collapses neighbouring reports of one device: 1, 1, 2, 3, 3, -1 becomes 1, 2, 3. Interleaved
  // devices such as 1, 2, 1 would leave an extra entry and fail the comparison.
  for (const SSeenReport& report : seen)
    if (report.device > 0 && (order.isEmpty() || order.back() != report.device))
      order.append(report.device);
  EXPECT_EQ(order, (QList<long>{camera, recorder, offline, hikvision}));

  // Progress states: text and per mille as the table shows them.
  const std::vector<SSeenReport> cameraReports = of(seen, camera);
  ASSERT_FALSE(cameraReports.empty());
  for (const SSeenReport& report : cameraReports) {
    SCOPED_TRACE(report.state);
    // Progress comes in percent and the cell stores per mille, so 50 must be stored as 500. State
    // 0 is left out because a failure stores -1000 instead.
    if (report.state >= 1 && report.state <= 5) {
      EXPECT_EQ(report.perMille, report.progress * 10);
    }
  }
  EXPECT_EQ(cameraReports.back().state, 1);
  EXPECT_EQ(cameraReports.back().progressText, QStringLiteral("Upgrade Success"));
  EXPECT_EQ(cameraReports.back().perMille, 1000);
  EXPECT_EQ(cameraReports.back().toast, QStringLiteral("Device:127.0.0.31 Upgrade Success"));
  EXPECT_TRUE(cameraReports.back().result.isEmpty());

  // The addresses repeat those in kUpgradeWorld, because the toast names the device by address and
  // not by id.
  const struct {
    int device;
    QString address;
  } failures[] = {{recorder, "127.0.0.32"}, {offline, "127.0.0.33"}, {hikvision, "127.0.0.34"}};
  for (const auto& f : failures) {
    SCOPED_TRACE(f.address.toStdString());
    const std::vector<SSeenReport> reports = of(seen, f.device);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().state, 0);
    EXPECT_EQ(reports.back().progressText, QStringLiteral("Upgrade Failed"));
    EXPECT_EQ(reports.back().perMille, -1000);
    EXPECT_FALSE(reports.back().result.isEmpty());
    EXPECT_EQ(reports.back().toast, QStringLiteral("Device:") + f.address + QStringLiteral(" Upgrade Failed"));
  }
  EXPECT_EQ(cell(offline, kResultColumn), QStringLiteral("Device is not connected"));
  EXPECT_EQ(cell(hikvision, kResultColumn), QStringLiteral("Device is not connected"));
  // The recorder failed half-way, after it had made progress.
  const std::vector<SSeenReport> recorderReports = of(seen, recorder);
  // State 0 is excluded so that the failure report itself cannot count as progress. The emulator
  // breaks off at 500 per mille, so earlier reports above zero must exist.
  EXPECT_TRUE(std::any_of(recorderReports.begin(), recorderReports.end(),
                          [](const SSeenReport& r) { return r.state != 0 && r.progress > 0; }));

  // Polled, since the emulator may close its side of the upgrade some time after the page has seen
  // the end.
  EXPECT_TRUE(waitFor([] { return CDevEmuWorld::Instance().OpenUpgrades() == 0; }));
  // kCamera is the emulator's id, not the core id in camera. The version is polled because the
  // emulated device also takes time to reboot.
  EXPECT_TRUE(waitFor([] {
    SDevEmuDeviceConfig device;
    return CDevEmuWorld::Instance().Device(kCamera, device) && device.version == QLatin1String("V3.1.0");
  }));

  // A second batch of the camera alone clears the camera's old outcome only.
  const QString recorderFailure = cell(recorder, kResultColumn);
  // Clearing the box unticks every row, so the tick that follows leaves the camera as the whole
  // batch.
  selectAll(page)->setChecked(false);
  tick(camera, true);
  // Without this, ended() would find the first batch's -1 and the wait below would return at once.
  seen.clear();
  upgradeButton(page)->click();
  // Read before any event is processed, so the text must have been cleared by the click. The
  // recorder is not in this batch and keeps its old texts.
  EXPECT_TRUE(cell(camera, kProgressColumn).isEmpty());
  EXPECT_EQ(cell(recorder, kProgressColumn), QStringLiteral("Upgrade Failed"));
  EXPECT_EQ(cell(recorder, kResultColumn), recorderFailure);
  ASSERT_TRUE(waitFor([&seen] { return ended(seen); }, kTransferWaitMs));
  EXPECT_TRUE(upgradeButton(page)->isEnabled());
}

// Three refusals in turn: no file, no tick, and a path that only the core turns down. Each shows
// its own message and leaves the button enabled.
TEST_F(CBatchUpgradeWidgetTest, NothingStartsWithoutFileOrTickOrWithAPathTheCoreRefuses)
{
  const int camera = addEmulatedDevice(kCamera);
  ASSERT_GT(camera, 0);
  CBatchUpgradeWidget page;
  std::vector<SSeenReport> seen;
  // Recording from the start lets the last check cover every refused click of this test.
  recordReports(page, seen);

  clearToast();
  tick(camera, true);
  upgradeButton(page)->click();
  EXPECT_EQ(toast(), QStringLiteral("Please select one upgrade file"));
  EXPECT_TRUE(upgradeButton(page)->isEnabled());

  tick(camera, false);
  page.acceptFirmwarePath(m_firmware);
  upgradeButton(page)->click();
  EXPECT_EQ(toast(), QStringLiteral("Please select one device"));
  EXPECT_TRUE(upgradeButton(page)->isEnabled());

  // The field takes up to 256 characters; a cancelled choice changes nothing.
  const QString longest = QLatin1Char('/') + QString(255, QLatin1Char('f'));
  // The toast of the refusal above is still set and would break the isEmpty() check.
  clearToast();
  // One slash and 255 letters make exactly 256 characters. No such file exists, so the page takes
  // the path by its length alone.
  page.acceptFirmwarePath(longest);
  EXPECT_EQ(path(page), longest);
  EXPECT_TRUE(toast().isEmpty());
  // The 257th character gets the whole path refused: it is not cut, and the field keeps the former
  // one.
  page.acceptFirmwarePath(longest + QLatin1Char('g'));
  EXPECT_EQ(path(page), longest);
  EXPECT_EQ(toast(), QStringLiteral("The upgrade file path is too long!"));
  page.acceptFirmwarePath(QString());
  EXPECT_EQ(path(page), longest);

  // 200 characters of three bytes each: the core refuses 600 bytes.
  const QString wide = QLatin1Char('/') + QString(199, QChar(0x20AC));
  page.acceptFirmwarePath(wide);
  // Had the path been refused here, the field would still hold the old one and the click would
  // test something else. In UTF-8 the slash takes one byte and each U+20AC three, 1 + 199 * 3 =
  // 598, so 200 characters pass the field's limit but not the core's.
  ASSERT_EQ(path(page), wide);
  tick(camera, true);
  clearToast();
  upgradeButton(page)->click();
  EXPECT_EQ(toast(), QStringLiteral("The upgrade could not be started"));
  EXPECT_TRUE(upgradeButton(page)->isEnabled());
  // Reports arrive through the event loop, so it has to run for a while before an empty vector
  // means that nothing started.
  settle(300);
  EXPECT_TRUE(seen.empty());
}

// The call under test blocks in a modal dialog, so a timer running in that dialog's own event loop
// has to play the user.
TEST_F(CBatchUpgradeWidgetTest, TheFileDialogFillsThePathField)
{
  CBatchUpgradeWidget page;
  QTimer choose;
  QObject::connect(&choose, &QTimer::timeout, [&choose, this] {
    // Until the dialog is up the active modal widget is null or something else; the cast then
    // fails and the timer simply tries again 10 ms later.
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      // Stopped first, so that no further tick can act on a dialog already being closed.
      choose.stop();
      dialog->selectFile(m_firmware);
      // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the call
      // through the base still runs the file dialog's own version.
      static_cast<QDialog*>(dialog)->accept();
    }
  });
  choose.start(10);
  // Returns only when the dialog has closed, so the path can be checked right away.
  page.onBtnUpgradeFileBroswe();
  EXPECT_EQ(path(page), m_firmware);
}

TEST_F(CBatchUpgradeWidgetTest, SelectAllTicksEveryRowAndASingleUntickLeavesTheBox)
{
  const int camera = addEmulatedDevice(kCamera);
  const int offline = addDevice(QStringLiteral("127.0.0.33"), 9000, 0);
  ASSERT_TRUE(waitLoggedIn(camera));
  CBatchUpgradeWidget page;
  ASSERT_EQ(model()->rowCount(), 2);
  // Each value differs from the one before, because setChecked() signals only a change. The round
  // ends with all rows ticked, which the untick below starts from.
  for (bool on : {true, false, true}) {
    SCOPED_TRACE(on);
    selectAll(page)->setChecked(on);
    for (int device : {camera, offline})
      EXPECT_EQ(m_models->findItem(UpgradeListModel, device)->checkState(), on ? Qt::Checked : Qt::Unchecked);
  }
  tick(offline, false);
  // The link goes one way, from box to rows. If the box cleared itself here, its own handling
  // would untick the camera as well, which the next check would show.
  EXPECT_TRUE(selectAll(page)->isChecked());
  EXPECT_EQ(m_models->findItem(UpgradeListModel, camera)->checkState(), Qt::Checked);
}
