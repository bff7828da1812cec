// The configuration hub over the real core: what it builds, how it binds,
// where it routes answers and save results, the restart question, and what
// it does for devices that drop or that are not the maker's.
#include "DeviceConfigTestSupport.h"

#include "TarskClient.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/BoundDevice.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/framework/ConfigPageBase.h"
#include "deviceconfig/framework/DeviceConfigPanel.h"
#include "deviceconfig/framework/RestartQuestion.h"
#include "deviceconfig/general/PTZConfig.h"
#include "widgets/ButtonPanel.h"
#include "widgets/DeviceTreeView.h"
#include "widgets/DeviceTreeWidget.h"
#include "widgets/MessageBox.h"
#include "widgets/ModelManager.h"
#include "widgets/ModelRoles.h"
#include "widgets/Skin.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QStandardItem>
#include <QTest>

namespace {

// A page of any type and size, to meet the hub with answers no page of the
// program asks for.
class CProbePage : public CConfigPageBase {
public:
  // The size passed here is the length the page asks the core for, so a test can ask for one byte
  // less than the record (10463 for a camera record of 10464) and see how the hub treats the
  // answer.
  CProbePage(QWidget* hub, int type, int size) : CConfigPageBase(hub) { setConfigBuffer(type, size); }
};

// Names come in stack index order, so a comparison with the result checks the order of the pages
// as well as their presence. The stack is used without a null check; the caller must have asserted
// it first.
QStringList stackNames(QStackedLayout* stack)
{
  QStringList names;
  for (int i = 0; i < stack->count(); ++i)
    names << stack->widget(i)->objectName();
  return names;
}

}  // namespace

class CDeviceConfigHubTest : public CDeviceConfigTest {
protected:
  // The page comes back still hidden and outside the page stack, so it gets its geometry by hand.
  // A test finishes its setup, such as clearing the toast or placing spies, and then calls show(),
  // which starts the load.
  CProbePage* probe(int type, int size)
  {
    auto* page = new CProbePage(hub(), type, size);
    page->setGeometry(0, 0, 300, 200);
    return page;
  }

  int readsOf(int emulated) const
  {
    int reads = 0;
    for (const SDevEmuConfigRead& read : CDevEmuWorld::Instance().ConfigReads())
      reads += read.deviceId == emulated ? 1 : 0;
    return reads;
  }

  // Null when no modal widget is active, and also when the active one is some other kind of
  // widget, so callers must test the result before using it.
  static CMessageBox* openBox()
  {
    return qobject_cast<CMessageBox*>(QApplication::activeModalWidget());
  }
};

TEST_F(CDeviceConfigHubTest, NothingBoundShowsTheDisabledPanelWithoutOverlayAndAsksTheCoreNothing)
{
  // The core's read log may already hold entries, so its length is taken first and compared at the
  // end. Equality then covers showing the panel, choosing a function and the attempted save
  // together.
  const size_t reads = CDevEmuWorld::Instance().ConfigReads().size();
  CDeviceConfigPanel* panel = hub()->panel();
  ASSERT_TRUE(waitFor([panel] { return panel->isVisible(); }));
  EXPECT_EQ(hub()->currentPage(), static_cast<QWidget*>(panel));
  EXPECT_FALSE(panel->isEnabled());
  EXPECT_FALSE(panel->overlay()->isVisible());
  for (int group : {ConfigGroupGeneral, ConfigGroupAlarm, ConfigGroupStorage})
    EXPECT_FALSE(panel->group(group)->isEnabled());
  // Choosing a function with nothing bound still brings up its page, but leaves it disabled. The
  // save slot is then called directly, since a disabled page could not be clicked, to show that
  // the page itself holds the save back.
  hub()->onFunctionSelected(ConfigFuncSystem);
  EXPECT_FALSE(hub()->currentPage()->isEnabled());
  auto* system = qobject_cast<CConfigPageBase*>(hub()->currentPage());
  system->onSaveConfig();
  EXPECT_FALSE(system->saveSent());
  // Ignored at once: nothing was sent, so nothing can arrive later.
  EXPECT_EQ(hub()->loadsInFlight(), 0);
  EXPECT_EQ(CDevEmuWorld::Instance().ConfigReads().size(), reads);
}

TEST_F(CDeviceConfigHubTest, ItStacksThePanelAndItsPagesAndOffersSixteenFunctionsWithTheirPictures)
{
  resetSkinPixmapMisses();
  CDeviceConfigWidget* config = hub();
  QStackedLayout* stack = config->pageStack();
  ASSERT_NE(stack, nullptr);
  // The panel comes first, followed by sixteen pages. This is stack order, which differs from the
  // order of the buttons in the table below, so moving a page in the stack breaks this check even
  // if no button moves.
  EXPECT_EQ(stackNames(stack),
            (QStringList{"DeviceConfigPanel", "CNetworkConfig", "CEncodeConfig", "COutputModeConfig",
                         "CCameraParamConfig", "CPTZConfig", "CSystemVersion", "CSystemConfig", "CExceptionHandling",
                         "CVideoDetectConfig", "CAlarmInputConfig", "CAlarmOutputConfig", "CDiskConfig",
                         "CRecordConfig", "CSnapConfig", "CToolManagerConfig", "CChannelManagerConfig"}));
  // This page exists and can be fetched by its function id, but it is neither in the stack nor in
  // the button table below. The index of -1 is how the layout reports a widget it does not hold.
  QWidget* uart = config->functionPage(ConfigFuncUart);
  ASSERT_NE(uart, nullptr);
  EXPECT_EQ(stack->indexOf(uart), -1);
  EXPECT_TRUE(uart->isHidden());

  CDeviceTreeWidget* tree = config->deviceTreeWidget();
  EXPECT_EQ(tree->usage(), 7);
  EXPECT_EQ(tree->maximumWidth(), 200);
  EXPECT_EQ(tree->minimumSize(), QSize(200, 200));

  // The text is compared with the button's accessible name and the description with its "what's
  // this" text. They differ in one row: id 23 is "Abnormality" by name and "Exception Handling" by
  // description.
  struct Expected {
    int group;
    int id;
    const char* text;
    const char* description;
  };
  const Expected buttons[] = {
      {ConfigGroupGeneral, 30, "System Config", "System Config"}, {ConfigGroupGeneral, 18, "Network", "Network"},
      {ConfigGroupGeneral, 19, "Encode Config", "Encode Config"}, {ConfigGroupGeneral, 21, "Camera Param", "Camera Param"},
      {ConfigGroupGeneral, 34, "Overlay", "Overlay"},             {ConfigGroupGeneral, 20, "PTZ Config", "PTZ Config"},
      {ConfigGroupGeneral, 33, "Channel Manager", "Channel Manager"},
      {ConfigGroupGeneral, 32, "Tool Manager", "Tool Manager"},   {ConfigGroupGeneral, 31, "Version Info", "Version Info"},
      {ConfigGroupAlarm, 23, "Abnormality", "Exception Handling"}, {ConfigGroupAlarm, 24, "Video Detect", "Video Detect"},
      {ConfigGroupAlarm, 25, "Alarm Input", "Alarm Input"},       {ConfigGroupAlarm, 26, "Alarm Output", "Alarm Output"},
      {ConfigGroupStorage, 27, "Disk Manager", "Disk Manager"},   {ConfigGroupStorage, 28, "Record Config", "Record Config"},
      {ConfigGroupStorage, 29, "Snap Config", "Snap Config"},
  };
  // The total guards against extra buttons, which the loop over the table would not notice.
  // Sixteen buttons in all, and sixteen different ids each found in its group, leave no room for
  // one outside the table.
  int count = 0;
  for (int group : {ConfigGroupGeneral, ConfigGroupAlarm, ConfigGroupStorage})
    count += int(config->panel()->group(group)->buttonGroup()->buttons().size());
  EXPECT_EQ(count, 16);
  for (const Expected& expected : buttons) {
    SCOPED_TRACE(expected.text);
    QAbstractButton* button = config->panel()->group(expected.group)->buttonGroup()->button(expected.id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->accessibleName(), QLatin1String(expected.text));
    EXPECT_EQ(button->whatsThis(), QLatin1String(expected.description));
    EXPECT_FALSE(button->icon().isNull());
  }
  // Group 6 is refused with -1 and no button is added. The picture check comes last so that it
  // covers the lookups since the counter was reset at the top.
  EXPECT_EQ(config->panel()->addFunctionButton(6, "x", "x", "/buttons/Network.png", 99), -1);
  EXPECT_EQ(skinPixmapMisses(), 0);
}

TEST_F(CDeviceConfigHubTest, PickingATreeNodeBindsItAndReloadsTheShownPageOnlyWhenThePairChanges)
{
  // The tree takes devices into the groups it has listed.
  gateway()->loadDevices();
  ASSERT_TRUE(waitFor([] { return CModelManager::instance()->findGroupItem(LiveTreeModel, 0) != nullptr; }));
  const int recorder = device(kEmuRecorder);
  // A node binds its device once the tree shows it connected.
  ASSERT_TRUE(waitFor([recorder] {
    QStandardItem* item = CModelManager::instance()->findItem(LiveTreeModel, recorder);
    return item && item->data(ItemRole::Connected).toInt() == 1;
  }));
  QSignalSpy changed(hub(), &CDeviceConfigWidget::deviceChanged);
  // Picking the device's own node binds the whole device, which the hub expresses as channel -1.
  // The global device id must follow the hub's bound device, and goes back to 0 when the hub
  // unbinds.
  ASSERT_TRUE(hub()->selectDevice(recorder));
  EXPECT_EQ(hub()->boundDevice(), recorder);
  EXPECT_EQ(hub()->boundChannel(), -1);
  EXPECT_EQ(g_configDeviceId, recorder);

  bind(recorder, 0);
  ASSERT_TRUE(open(ConfigFuncPtz));
  auto* ptz = qobject_cast<CConfigPageBase*>(hub()->currentPage());
  EXPECT_EQ(ptz->stamp().channel, 0);

  // Another channel: the same page, loaded for it.
  int loads = ptz->loadCount();
  // The load count was read before this bind, because waitLoaded looks for a load beyond that
  // number. Read afterwards, it could already include the new load, and the wait would run out.
  bind(recorder, 1);
  EXPECT_EQ(hub()->currentPage(), static_cast<QWidget*>(ptz));
  ASSERT_TRUE(waitLoaded(ptz, loads));
  EXPECT_EQ(ptz->stamp().channel, 1);
  EXPECT_TRUE(ptz->canSave());

  // The same node again: no reload, but deviceChanged and a new ability request.
  loads = ptz->loadCount();
  // The panel's load count serves as the signal that the ability answer has arrived. The PTZ
  // page's unchanged count is checked after that, not at once, when a wrongly sent reload would
  // not have had time to show.
  const int panelLoads = hub()->panel()->loadCount();
  const int emitted = int(changed.size());
  bind(recorder, 1);
  EXPECT_TRUE(waitFor([this, panelLoads] { return hub()->panel()->loadCount() > panelLoads; }));
  EXPECT_EQ(ptz->loadCount(), loads);
  EXPECT_EQ(changed.size(), emitted + 1);
  EXPECT_EQ(changed.last(), (QVariantList{qlonglong(recorder), 1}));

  // The whole device: back to the panel.
  bind(recorder, -1);
  EXPECT_EQ(hub()->currentPage(), static_cast<QWidget*>(hub()->panel()));
}

TEST_F(CDeviceConfigHubTest, APageShownThreeTimesSendsOneSaveForOneApply)
{
  const int recorder = device(kEmuRecorder);
  bind(recorder, 2);
  // Going back to the panel hides the page, so each round is a real new show. If showing the page
  // connected its save signal again, three rounds would turn one Apply into three writes; the test
  // wants one signal, one write and one result.
  for (int show = 0; show < 3; ++show) {
    hub()->onReturnMainPanel();
    ASSERT_TRUE(open(ConfigFuncPtz));
  }
  auto* ptz = qobject_cast<CConfigPageBase*>(hub()->currentPage());
  QSignalSpy saves(ptz, &CConfigPageBase::saveConfig);
  QSignalSpy results(hub(), &CDeviceConfigWidget::notifySaveConfigResult);
  const size_t mark = writeMark();
  clearToast();
  ptz->onApply();
  SDevEmuConfigWrite write;
  ASSERT_TRUE(waitWrite(kEmuRecorder, kPtzBlock, mark, &write));
  ASSERT_TRUE(waitFor([&results] { return results.size() == 1; }));
  // A read sent now is answered after any second save sent before it.
  bind(recorder, 2);
  EXPECT_EQ(results.size(), 1);
  EXPECT_EQ(saves.size(), 1);
  EXPECT_EQ(CDevEmuWorld::Instance().ConfigWrites().size(), mark + 1);
  EXPECT_EQ(toast(), QStringLiteral("PTZ Save Config Success"));
}

TEST_F(CDeviceConfigHubTest, SaveResultsGoWhereTheirTypeSays)
{
  const int recorder = device(kEmuRecorder);
  bind(recorder, -1);
  ASSERT_TRUE(open(ConfigFuncSystem));
  // One row is one save answer, given by type and result code, with the signals and toast it must
  // cause. The same code can mean different things by type: -40 is a name that is too long for
  // type 38, but the time limit for type 35.
  struct Row {
    const char* name;
    int type;
    int result;
    QList<QByteArray> emitted;  // the hub's signals, in the order the hub declares them
    QString toast;              // empty: none
  };
  // Signatures are compared byte for byte, so they must be in the form Qt's meta-object system
  // uses, without spaces. Changing a parameter type of one of these hub signals means changing its
  // text here.
  const QByteArray pms = "updateNetPMSClearPhoneInfoNum(int)";
  const QByteArray mail = "updateNetEmailTestResult(long,int,int)";
  const QByteArray users = "updateUserManagerResult(long,int,int,int)";
  const QByteArray address = "updateDigitalChannelModifyDeviceIP(long,int,int,int)";
  const QByteArray storage = "updateSaveOpertionStorageInfoResult(long,int,int,int)";
  const QByteArray saved = "notifySaveConfigResult(int,int)";
  const QByteArray import = "updateDeviceImportConfigResult(long,int,int,int)";
  const Row rows[] = {
      {"phone numbers cleared", 23, 1, {pms}, {}},
      {"e-mail test", 6, 1, {mail}, {}},
      {"group modified: the user page and the plain route", 54, 1, {saved, users}, {}},
      {"channel address", 62, 1, {address}, {}},
      {"overlay names too long", 38, -40, {}, QStringLiteral("channel name is too long")},
      {"disk operation: the disk page's own text", 32, 1, {storage}, QStringLiteral("Save success")},
      {"system saved", 35, 1, {saved}, QStringLiteral("System Save Config Success")},
      {"system refused: the time limit's own text", 35, -40, {saved},
       QStringLiteral("this time  must be greater than 10 seconds")},
      {"import", 65, 1, {saved, import}, {}},
      {"import that needs a restart", 65, -100, {import}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new recorder and an empty toast for each row keep the effects of one row out of the next.
    // The slot is called as if the core had answered, and the results are read straight after it,
    // so the routing must happen within the call.
    CSignalRecorder recorded(hub());
    clearToast();
    hub()->onDeviceConfigSaved(recorder, -1, row.type, row.result);
    QList<QByteArray> seen;
    for (const SeenSignal& signal : recorded.seen())
      seen << signal.signature;
    EXPECT_EQ(seen, row.emitted);
    EXPECT_EQ(toast(), row.toast);
    // This matters most for the last row: -100 makes the hub ask about a restart for types such as
    // CFG_TYPE_GENERAL, but for an import it goes out by the import signal alone.
    EXPECT_FALSE(hub()->restartQuestion()->isAsking());
  }
}

TEST_F(CDeviceConfigHubTest, AnAnswerOfTheWrongLengthIsAFailedLoadThatEnablesThePage)
{
  bind(device(kEmuCamera), 0);
  // The core reports the length asked for; the camera record is 10464 bytes.
  CProbePage* camera = probe(CFG_TYPE_CAMERA_PARAM, 10463);
  clearToast();
  camera->show();
  // The page being enabled again marks the end of the load here. waitLoaded would not do, because
  // a failed load leaves the load count at 0.
  ASSERT_TRUE(waitFor([camera] { return camera->isEnabled(); }, kTransferWaitMs));
  EXPECT_EQ(toast(), QStringLiteral("Camera Get Config Invalid Param"));
  EXPECT_EQ(camera->loadCount(), 0);
  EXPECT_FALSE(camera->canSave());
  EXPECT_FALSE(camera->stamp().delivered);
}

TEST_F(CDeviceConfigHubTest, UncheckedTypesComeWithAnyLengthAndTheExportAlsoByItsOwnSignal)
{
  bind(device(kEmuRecorder), -1);
  // Longer than the device's 2064 bytes: the core reads straight into it.
  CProbePage* mode = probe(CFG_TYPE_CHANNEL_MODE, 3000);
  mode->show();
  ASSERT_TRUE(waitLoaded(mode, 0));
  EXPECT_TRUE(mode->stamp().delivered);

  // Both spies are placed after the first probe has loaded, so its delivery is not counted and
  // exactly one is expected. The type is the third argument of the export signal but the first of
  // the general one.
  QSignalSpy exported(hub(), &CDeviceConfigWidget::updateDeviceExportConfig);
  QSignalSpy delivered(hub(), &CDeviceConfigWidget::updateConfig);
  CProbePage* file = probe(CFG_TYPE_IMPORT_EXPORT, 65604);
  file->show();
  ASSERT_TRUE(waitLoaded(file, 0));
  ASSERT_EQ(exported.size(), 1);
  EXPECT_EQ(exported.first().at(2).toInt(), CFG_TYPE_IMPORT_EXPORT);
  ASSERT_EQ(delivered.size(), 1);
  EXPECT_EQ(delivered.first().at(0).toInt(), CFG_TYPE_IMPORT_EXPORT);
}

TEST_F(CDeviceConfigHubTest, TheAlarmInputReadNamesTheInputsOfTheDeviceOrOfItsNetworkChannels)
{
  struct Row {
    const char* name;
    int emulated;
    int channel;
    int flag;
  };
  const Row rows[] = {
      {"a device with alarm inputs of its own", kEmuRecorder, 5, 0},
      {"a network channel of a recorder without inputs", kEmuNetworkRecorder, 5, 1},
      {"neither", kEmuOffline, 5, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The flag is read as soon as the slot returns, so it must be settled during the bind and not
    // by a later answer from the core.
    hub()->onBindDeviceChannel(device(row.emulated), row.channel);
    EXPECT_EQ(hub()->alarmInputFlag(), row.flag);
  }
}

TEST_F(CDeviceConfigHubTest, ARestartQuestionNamesTheDeviceAndYesRestartsIt)
{
  const int restarting = device(kEmuRestarting);
  bind(restarting, -1);
  ASSERT_TRUE(open(ConfigFuncSystem));
  // The answerer has to be in place before Apply, so that it is there when the box opens. The spy
  // below also comes first, since its count of zero must cover the whole save.
  CMessageBoxAnswerer yes(0);
  QSignalSpy saveResults(hub(), &CDeviceConfigWidget::notifySaveConfigResult);
  clearToast();
  qobject_cast<CConfigPageBase*>(hub()->currentPage())->onApply();
  ASSERT_TRUE(waitFor([&yes] { return yes.asked() == 1; }, kTransferWaitMs));
  EXPECT_EQ(yes.question(), QStringLiteral("Prompt: dev6: Save Config Success,Take effect affter reboot device,"
                                           "Whether to restart immediately?"));
  ASSERT_TRUE(waitFor([] { return !CDevEmuWorld::Instance().Reboots().empty(); }, kTransferWaitMs));
  EXPECT_EQ(CDevEmuWorld::Instance().Reboots().front().deviceId, int(kEmuRestarting));
  // No save toast: the question stands for it (the reboot's own toast may come by now).
  EXPECT_EQ(saveResults.size(), 0);
  EXPECT_FALSE(toast().contains(QStringLiteral("Save Config"))) << toast().toStdString();
}

TEST_F(CDeviceConfigHubTest, OneRestartBoxAtATimeAndNoneRestartsOnEscapeNoOrAnUnlistedDevice)
{
  const int restarting = device(kEmuRestarting);
  const int recorder = device(kEmuRecorder);
  CRestartQuestion* question = hub()->restartQuestion();
  QSignalSpy reboots(question, &CRestartQuestion::rebootSent);
  QStringList asked;
  int step = 0;
  // A box keeps onDeviceConfigSaved from returning, so the test cannot answer it from the next
  // statement. The timer fires inside the box's own event loop instead. A tick that finds no box
  // returns without using up a step.
  QTimer answerer;
  answerer.setInterval(10);
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    CMessageBox* box = openBox();
    if (!box)
      return;
    // The text before the first colon is the device name, so "dev6: Save Config Success..." is
    // noted as "dev6". The label is found by the object name Qt gives it inside a message box.
    asked << box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text().section(QLatin1Char(':'), 0, 0);
    switch (step++) {
    case 0:
      // Results that come while the box is open wait; a second of the same device is dropped.
      hub()->onDeviceConfigSaved(recorder, -1, CFG_TYPE_GENERAL, -100);
      hub()->onDeviceConfigSaved(recorder, -1, CFG_TYPE_PTZ, -100);
      hub()->onDeviceConfigSaved(restarting, -1, CFG_TYPE_PTZ, -100);
      // Of the three results just sent, one is kept: the recorder's first. Its second finds the
      // recorder already waiting, and the third is for the device whose box is open.
      EXPECT_EQ(question->waiting(), (QList<long>{recorder}));
      QTest::keyClick(box, Qt::Key_Escape);
      break;
    case 1:
      box->customButtons().at(1)->click();  // "No"
      break;
    default:
      // The device left the list while its box was open.
      gateway()->removeDevice(restarting);
      box->customButtons().at(0)->click();
      break;
    }
  });
  answerer.start();
  // This call opens the dev6 box, closed by Escape, and the recorder's waiting result brings up
  // dev2, answered with No. The next call asks about dev6 again, because an answered question no
  // longer blocks a new one; there Yes is pressed after the device was removed. Hence dev6, dev2,
  // dev6 and no reboot.
  hub()->onDeviceConfigSaved(restarting, -1, CFG_TYPE_GENERAL, -100);
  hub()->onDeviceConfigSaved(restarting, -1, CFG_TYPE_GENERAL, -100);
  answerer.stop();
  EXPECT_EQ(asked, (QStringList{"dev6", "dev2", "dev6"}));
  EXPECT_EQ(reboots.size(), 0);
  hub()->onDeviceConfigSaved(restarting, -1, CFG_TYPE_GENERAL, -100);
  EXPECT_FALSE(question->isAsking()) << "a device no longer listed is not asked about";
  EXPECT_EQ(reboots.size(), 0);
}

TEST_F(CDeviceConfigHubTest, ALostDeviceUnbindsAndIsNotBoundAgainWhenItComesBack)
{
  const int recorder = device(kEmuRecorder);
  bind(recorder, 0);
  ASSERT_TRUE(open(ConfigFuncPtz));
  QSignalSpy binds(hub(), &CDeviceConfigWidget::bindDeviceChannel);
  // Counts the status signals that report this device as connected, which is status 1. The log may
  // already hold earlier logins, so the test compares with a count taken before the drop instead
  // of waiting for the first one.
  const auto reconnects = [this, recorder] {
    int seen = 0;
    for (const QVariantList& status : m_recorder->arguments("updateDeviceDisconnectStatus(long,int)"))
      seen += status.at(0).toLongLong() == recorder && status.at(1).toInt() == 1 ? 1 : 0;
    return seen;
  };
  const int connectedBefore = reconnects();
  ASSERT_TRUE(CDevEmuWorld::Instance().DropDevice(kEmuRecorder));
  ASSERT_TRUE(waitFor([this] { return hub()->boundDevice() == 0; }, kTransferWaitMs));
  // The spy was placed after the test's own bind, so its first entry is the hub unbinding itself.
  // Nothing bound is announced as device 0 with channel 0, not with the -1 that stands for a whole
  // device.
  EXPECT_EQ(binds.first(), (QVariantList{qlonglong(0), 0}));
  EXPECT_EQ(hub()->currentPage(), static_cast<QWidget*>(hub()->panel()));
  EXPECT_FALSE(hub()->panel()->group(ConfigGroupGeneral)->isEnabled());
  EXPECT_EQ(g_configDeviceId, 0);
  // The core logs in again by itself; the hub hears it and stays unbound.
  ASSERT_TRUE(waitFor([&] { return reconnects() > connectedBefore; }, kTransferWaitMs));
  EXPECT_EQ(hub()->boundDevice(), 0);
  auto* system = qobject_cast<CConfigPageBase*>(hub()->functionPage(ConfigFuncSystem));
  hub()->onFunctionSelected(ConfigFuncSystem);
  EXPECT_FALSE(system->isEnabled()) << "a request while nothing is bound is ignored";
  EXPECT_EQ(hub()->loadsInFlight(), 0);
}

TEST_F(CDeviceConfigHubTest, DevicesOfOtherVendorsLeaveEveryGroupDisabledAndAreAskedNothing)
{
  for (int emulated : {kEmuHikvision, kEmuDahua}) {
    SCOPED_TRACE(emulated);
    const int other = device(emulated);
    // Device 0 means nothing bound, and that state also leaves the groups disabled. Without a real
    // id here, the checks below would pass without testing another vendor's device at all.
    ASSERT_GT(other, 0);
    hub()->onBindDeviceChannel(other, 0);
    EXPECT_EQ(hub()->boundDevice(), other);
    for (int group : {ConfigGroupGeneral, ConfigGroupAlarm, ConfigGroupStorage})
      EXPECT_FALSE(hub()->panel()->group(group)->isEnabled());
    EXPECT_EQ(hub()->loadsInFlight(), 0) << "no ability request";
  }
}
