// What a page may send: only the bound pair's own record, delivered to it,
// with no read in flight. The core writes a page's buffer on its own thread,
// whatever the answer, so a failed or dropped load leaves zeros or another
// device's record there; and a page that goes mid-load leaves its buffer to
// a keeper until the core is done with it.
#include "DeviceConfigTestSupport.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/ConfigBufferKeeper.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/framework/ConfigPageBase.h"
#include "deviceconfig/framework/ConfigPageLayout.h"
#include "deviceconfig/general/PTZConfig.h"

#include <QAbstractButton>
#include <QToolButton>

class CConfigStampTest : public CDeviceConfigTest {
protected:
  CConfigPageBase* ptz() const { return qobject_cast<CConfigPageBase*>(m_ptzPage); }
  QList<QToolButton*> saveButtons() const
  {
    QList<QToolButton*> buttons;
    for (QToolButton* button : ptz()->findChildren<QToolButton*>()) {
      if (button->text() == CConfigPageLayout::tr("Apply") || button->text() == CConfigPageLayout::tr("OK"))
        buttons << button;
    }
    return buttons;
  }
  void SetUp() override
  {
    CDeviceConfigTest::SetUp();
    m_ptzPage = hub()->functionPage(ConfigFuncPtz);
  }

  QWidget* m_ptzPage = nullptr;
};

TEST_F(CConfigStampTest, AFailedLoadOfTheNextDeviceTurnsSavesOffAndTheHubRefusesAForcedOne)
{
  const int recorder = device(kEmuRecorder);
  bind(recorder, 0);
  ASSERT_TRUE(open(ConfigFuncPtz));
  ASSERT_TRUE(ptz()->canSave());
  ASSERT_EQ(saveButtons().size(), 2);
  for (QToolButton* button : saveButtons())
    EXPECT_TRUE(button->isEnabled());

  const int offline = device(kEmuOffline);
  clearToast();
  hub()->onBindDeviceChannel(offline, 0);
  ASSERT_TRUE(waitFor([this] { return ptz()->isEnabled() && !ptz()->isLoadPending(); }, kTransferWaitMs));
  EXPECT_EQ(toast(), QStringLiteral("PTZ Get Config Offline"));
  EXPECT_EQ(ptz()->stamp().device, offline);
  EXPECT_FALSE(ptz()->stamp().delivered);
  EXPECT_FALSE(ptz()->canSave());
  for (QToolButton* button : saveButtons())
    EXPECT_FALSE(button->isEnabled());

  // The buffer holds what the failed load left; neither the page nor the hub sends it.
  const size_t mark = writeMark();
  ptz()->onApply();
  EXPECT_FALSE(ptz()->saveSent());
  emit ptz()->saveConfig(CFG_TYPE_PTZ, ptz()->buffer(), ptz()->recordSize());
  hub()->onSaveDeviceConfig(CFG_TYPE_PTZ, ptz()->buffer(), ptz()->recordSize());
  // A read sent now is answered after any save sent before it.
  bind(recorder, 0);
  ASSERT_TRUE(waitFor([this] { return ptz()->canSave(); }, kTransferWaitMs));
  EXPECT_TRUE(noWriteSince(mark));
}

TEST_F(CConfigStampTest, ARebindDuringASlowLoadEndsOnTheNewPairsRecord)
{
  const int slow = device(kEmuSlow);
  const int recorder = device(kEmuRecorder);
  bind(slow, 0);
  hub()->onFunctionSelected(ConfigFuncPtz);
  ASSERT_TRUE(ptz()->isLoadPending());
  const int loads = ptz()->loadCount();
  hub()->onBindDeviceChannel(recorder, 1);
  EXPECT_EQ(hub()->loadsInFlight(), 2) << "the PTZ read of the slow device, and the recorder's abilities";
  EXPECT_FALSE(ptz()->canSave());
  ASSERT_TRUE(waitLoaded(ptz(), loads));
  EXPECT_EQ(ptz()->stamp().device, recorder);
  EXPECT_EQ(ptz()->stamp().channel, 1);
  EXPECT_EQ(ptz()->loadCount(), loads + 1) << "the slow device's answer reached no page";
  ASSERT_TRUE(ptz()->canSave());
  const QByteArray served(ptz()->buffer(), ptz()->recordSize());
  const size_t mark = writeMark();
  ptz()->onApply();
  SDevEmuConfigWrite write;
  ASSERT_TRUE(waitWrite(kEmuRecorder, kPtzBlock, mark, &write));
  EXPECT_EQ(differences(served, write.data), QString());
  for (const SDevEmuConfigWrite& any : CDevEmuWorld::Instance().ConfigWrites())
    EXPECT_NE(any.deviceId, int(kEmuSlow));
}

TEST_F(CConfigStampTest, APageShownAgainWhileItsReadIsOutAsksNoSecondTime)
{
  bind(device(kEmuSlow), 2);
  hub()->onFunctionSelected(ConfigFuncPtz);
  ASSERT_TRUE(ptz()->isLoadPending());
  const int loads = ptz()->loadCount();
  hub()->onReturnMainPanel();
  hub()->onFunctionSelected(ConfigFuncPtz);
  hub()->onUpdateCurrentConfigPage();
  ASSERT_TRUE(waitLoaded(ptz(), loads));
  // The panel's read of the abilities, when it was shown again, ends too.
  EXPECT_TRUE(waitFor([this] { return hub()->loadsInFlight() == 0; }, kTransferWaitMs));
  int ptzReads = 0;
  for (const SDevEmuConfigRead& read : CDevEmuWorld::Instance().ConfigReads())
    ptzReads += read.command == kPtzBlock ? 1 : 0;
  EXPECT_EQ(ptzReads, 1) << "the answer in flight was the pair's record: nothing asked again";
  EXPECT_TRUE(ptz()->canSave());
}

TEST_F(CConfigStampTest, AHubThatGoesMidLoadLeavesTheBufferToTheKeeperUntilTheAnswer)
{
  bind(device(kEmuSlow), 0);
  hub()->onFunctionSelected(ConfigFuncPtz);
  ASSERT_TRUE(ptz()->isLoadPending());
  const int kept = CConfigBufferKeeper::keptCount();
  deleteHub();
  EXPECT_EQ(CConfigBufferKeeper::keptCount(), kept + 1);
  // The core writes its answer into the kept buffer, which then goes.
  EXPECT_TRUE(waitFor([kept] { return CConfigBufferKeeper::keptCount() == kept; }, kTransferWaitMs));
}

TEST_F(CConfigStampTest, AKeptBufferGoesWithTheCoreWhenTheProgramEndsMidLoad)
{
  bind(device(kEmuSlow), 0);
  hub()->onFunctionSelected(ConfigFuncPtz);
  ASSERT_TRUE(ptz()->isLoadPending());
  deleteHub();
  EXPECT_GE(CConfigBufferKeeper::keptCount(), 1);
  // TearDown releases the gateway at once: the core answers the open read
  // with -1 before the keeper goes, and nothing leaks or writes freed memory.
}

TEST_F(CConfigStampTest, AChannelWithoutAPtzEntryShowsNoEntryAndSavesNothing)
{
  const int recorder = device(kEmuRecorder);
  for (int channel : {CPTZConfig::kChannels, -1}) {
    SCOPED_TRACE(channel);
    bind(recorder, channel);
    ASSERT_TRUE(open(ConfigFuncPtz));
    EXPECT_TRUE(ptz()->stamp().delivered);
    EXPECT_FALSE(ptz()->form().fits());
    EXPECT_FALSE(ptz()->canSave());
    const size_t mark = writeMark();
    ptz()->onApply();
    EXPECT_FALSE(ptz()->saveSent());
    EXPECT_TRUE(noWriteSince(mark));
  }
}
