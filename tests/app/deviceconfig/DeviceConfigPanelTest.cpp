// The function panel over the real core: which buttons a binding shows for
// the device's kind, counts, channel and abilities, before and after its
// ability answer; and the bound-device state it publishes.
#include "DeviceConfigTestSupport.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/BoundDevice.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/framework/DeviceConfigPanel.h"
#include "widgets/ButtonPanel.h"

#include <set>

namespace {

// These are the ids shownButtons asks the panel about. A button whose id is missing here is never
// asked about, so no row below would notice it appear or vanish.
constexpr int kAllFunctions[] = {ConfigFuncSystem,     ConfigFuncNetwork,     ConfigFuncEncode,
                                 ConfigFuncCameraParam, ConfigFuncOverlay,    ConfigFuncPtz,
                                 ConfigFuncChannelManager, ConfigFuncTool,    ConfigFuncVersion,
                                 ConfigFuncException,  ConfigFuncVideoDetect, ConfigFuncAlarmInput,
                                 ConfigFuncAlarmOutput, ConfigFuncDisk,       ConfigFuncRecord,
                                 ConfigFuncSnap};

std::set<int> shownButtons(const CDeviceConfigPanel* panel)
{
  std::set<int> shown;
  for (int id : kAllFunctions) {
    if (panel->isButtonShown(id))
      shown.insert(id);
  }
  return shown;
}

// A std::set iterates in ascending order, so equal sets give equal strings, and a failed
// comparison prints both lists of ids instead of raw bytes.
QString names(const std::set<int>& ids)
{
  QStringList list;
  for (int id : ids)
    list << QString::number(id);
  return list.join(QLatin1Char(' '));
}

}  // namespace

class CDeviceConfigPanelTest : public CDeviceConfigTest {};

// The rows run on one hub, one binding after another, so a button left over from the row before
// fails the next one. The recorder rows share one device id, because device() adds an emulated
// device once.
TEST_F(CDeviceConfigPanelTest, TheButtonsFollowTheDeviceTheChannelAndTheAbilities)
{
  struct Row {
    const char* name;
    // Channels count from 0 and -1 binds the device as a whole. The recorder's four analog
    // channels are thus 0 to 3, and channel 4 is the first one past them.
    int emulated;
    int channel;
    std::set<int> shown;
  };
  const Row rows[] = {
      {"a recorder as a whole", kEmuRecorder, -1,
       {ConfigFuncSystem, ConfigFuncNetwork, ConfigFuncOverlay, ConfigFuncChannelManager, ConfigFuncTool,
        ConfigFuncVersion, ConfigFuncException, ConfigFuncAlarmOutput, ConfigFuncDisk}},
      {"a recorder's first channel", kEmuRecorder, 0,
       {ConfigFuncEncode, ConfigFuncOverlay, ConfigFuncPtz, ConfigFuncVideoDetect, ConfigFuncAlarmInput,
        ConfigFuncRecord, ConfigFuncSnap}},
      {"channel 4 of 4 analog channels and 4 inputs: no input, no encoding", kEmuRecorder, 4,
       {ConfigFuncOverlay, ConfigFuncPtz, ConfigFuncVideoDetect, ConfigFuncRecord, ConfigFuncSnap}},
      {"channel 5: an input again", kEmuRecorder, 5,
       {ConfigFuncOverlay, ConfigFuncPtz, ConfigFuncVideoDetect, ConfigFuncAlarmInput, ConfigFuncRecord,
        ConfigFuncSnap}},
      {"a camera: the device's buttons and the channel's", kEmuCamera, 0,
       {ConfigFuncSystem, ConfigFuncNetwork, ConfigFuncEncode, ConfigFuncCameraParam, ConfigFuncOverlay,
        ConfigFuncPtz, ConfigFuncTool, ConfigFuncVersion, ConfigFuncException, ConfigFuncVideoDetect,
        ConfigFuncAlarmInput, ConfigFuncAlarmOutput, ConfigFuncDisk, ConfigFuncRecord, ConfigFuncSnap}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    bind(device(row.emulated), row.channel);
    CDeviceConfigPanel* panel = hub()->panel();
    ASSERT_TRUE(panel->isEnabled());
    EXPECT_EQ(names(shownButtons(panel)), names(row.shown));
    for (int group : {ConfigGroupGeneral, ConfigGroupAlarm, ConfigGroupStorage})
      EXPECT_TRUE(panel->group(group)->isEnabled());
    EXPECT_EQ(g_configChannel, row.channel);
  }
}

TEST_F(CDeviceConfigPanelTest, ANewBindingWaitsForItsOwnAbilitiesWithThePanelDisabled)
{
  const int recorder = device(kEmuRecorder);
  // Read through a buffer of the test's own before the hub binds anything, so the published bytes
  // are compared with the device's answer and not with themselves.
  const QByteArray abilities = readRecord(recorder, -1, CFG_TYPE_SYSTEM_FUNCTION, kAbilityRecordSize);
  bind(recorder, 0);
  CDeviceConfigPanel* panel = hub()->panel();
  ASSERT_TRUE(panel->isButtonShown(ConfigFuncPtz));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(g_deviceAbility), kAbilityRecordSize), abilities);

  const int loads = panel->loadCount();
  // Called directly because bind() would run the event loop until the answer is in, and the state
  // between the two bindings could not be seen.
  hub()->onBindDeviceChannel(recorder, 1);
  // Provisional: the previous binding's abilities are not this one's.
  EXPECT_FALSE(panel->isEnabled());
  // PTZ depends on the ability bytes: shown with the recorder's answer, hidden while they are
  // zero, shown again once the answer for channel 1 arrives.
  EXPECT_FALSE(panel->isButtonShown(ConfigFuncPtz));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(g_deviceAbility), kAbilityRecordSize),
            QByteArray(kAbilityRecordSize, '\0'));
  // The counts and the type do not wait for the abilities: the recorder's 4 channels, 4 inputs, 1
  // output and type 0 are already published here.
  EXPECT_EQ(g_configAnalogChannels, kRecorderChannels);
  EXPECT_EQ(g_configAlarmInputs, 4);
  EXPECT_EQ(g_configAlarmOutputs, 1);
  EXPECT_EQ(g_configDeviceType, 0);
  ASSERT_TRUE(waitLoaded(panel, loads));
  EXPECT_TRUE(panel->isButtonShown(ConfigFuncPtz));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(g_deviceAbility), kAbilityRecordSize), abilities);
}

TEST_F(CDeviceConfigPanelTest, AnUnreadableDeviceBindsNothingAndAnUpgradeDisablesOnlyItsOwnDevice)
{
  const int recorder = device(kEmuRecorder);
  bind(recorder, -1);
  CDeviceConfigPanel* panel = hub()->panel();
  CButtonPanel* general = panel->group(ConfigGroupGeneral);
  ASSERT_TRUE(general->isEnabled());

  // The id does not match the bound recorder, so the group stays enabled; the same progress under
  // the recorder's own id disables it and shows the overlay.
  panel->onUpdateDeviceUpgradeProgress(recorder + 100, 1, 0, 30, 3, 0);
  EXPECT_TRUE(general->isEnabled());
  panel->onUpdateDeviceUpgradeProgress(recorder, 1, 0, 30, 3, 0);
  EXPECT_FALSE(general->isEnabled());
  EXPECT_TRUE(panel->overlay()->isVisible());
  bind(recorder, -1);
  EXPECT_TRUE(general->isEnabled()) << "the next binding enables them again";

  // No device was added under this id. The binding falls back to device 0, the buttons are
  // disabled and the hub stays on the panel, so there is no answer to wait for.
  hub()->onBindDeviceChannel(recorder + 100, 0);
  EXPECT_EQ(hub()->boundDevice(), 0);
  EXPECT_EQ(g_configDeviceId, 0);
  EXPECT_FALSE(general->isEnabled());
  EXPECT_EQ(hub()->currentPage(), static_cast<QWidget*>(panel));
}
