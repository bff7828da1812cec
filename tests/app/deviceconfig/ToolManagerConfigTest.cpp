// The Tool Manager's tabs over the real core: the first tab at every visit,
// the question before a restore of factory defaults, a user list that is
// never saved whole, and the relays between the hub and the tabs.
#include "DeviceConfigTestSupport.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/framework/DeviceConfigPanel.h"
#include "deviceconfig/tools/OtherToolFunctionConfig.h"
#include "deviceconfig/tools/ResumeDefaultConfig.h"
#include "deviceconfig/tools/ToolManagerConfig.h"
#include "deviceconfig/tools/UserManagerConfig.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>

class CToolManagerConfigTest : public CDeviceConfigTest {
protected:
  CToolManagerConfig* tool() { return qobject_cast<CToolManagerConfig*>(hub()->functionPage(ConfigFuncTool)); }

  // Shows the tab and waits for its record.
  void showTab(int index)
  {
    auto* page = qobject_cast<CConfigPageBase*>(tool()->tabWidget()->widget(index));
    const int loads = page->loadCount();
    tool()->tabWidget()->setCurrentIndex(index);
    ASSERT_TRUE(waitLoaded(page, loads));
  }
};

TEST_F(CToolManagerConfigTest, EveryVisitOpensOnResumeDefaultWhichLoadsItsRecord)
{
  bind(device(kEmuRecorder), -1);
  EXPECT_EQ(tool()->tabWidget()->count(), 3);
  EXPECT_EQ(tool()->tabWidget()->tabText(0), QStringLiteral("Resume Default"));
  EXPECT_EQ(tool()->tabWidget()->tabText(1), QStringLiteral("User Manager"));
  EXPECT_EQ(tool()->tabWidget()->tabText(2), QStringLiteral("Other Function"));
  hub()->onFunctionSelected(ConfigFuncTool);
  ASSERT_TRUE(waitLoaded(tool()->resumeDefaultPage(), 0));
  showTab(2);
  tool()->cancelButton()->click();
  EXPECT_EQ(hub()->currentPage(), static_cast<QWidget*>(hub()->panel()));
  hub()->onFunctionSelected(ConfigFuncTool);
  EXPECT_EQ(tool()->tabWidget()->currentIndex(), 0);
  EXPECT_TRUE(waitLoaded(tool()->resumeDefaultPage(), 1));
}

TEST_F(CToolManagerConfigTest, RestoringDefaultsAsksFirstAndTheUserListHasNothingToSave)
{
  bind(device(kEmuRecorder), -1);
  hub()->onFunctionSelected(ConfigFuncTool);
  ASSERT_TRUE(waitLoaded(tool()->resumeDefaultPage(), 0));
  ASSERT_TRUE(tool()->applyButton()->isEnabled());
  {
    CMessageBoxAnswerer no(1);
    tool()->applyButton()->click();
    EXPECT_EQ(no.asked(), 1);
    EXPECT_TRUE(no.text().contains(QStringLiteral("factory defaults"))) << no.text().toStdString();
  }
  {
    CMessageBoxAnswerer no(1);
    tool()->okButton()->click();
    EXPECT_EQ(no.asked(), 1);
    EXPECT_EQ(hub()->currentPage(), static_cast<QWidget*>(tool())) << "nothing saved, so OK stays";
  }
  showTab(1);
  EXPECT_FALSE(tool()->applyButton()->isEnabled());
  EXPECT_TRUE(tool()->okButton()->isEnabled());
  const size_t mark = writeMark();
  {
    CMessageBoxAnswerer any(0);
    tool()->onApply();
    tool()->okButton()->click();
    EXPECT_EQ(any.asked(), 0);
  }
  EXPECT_EQ(hub()->currentPage(), static_cast<QWidget*>(hub()->panel()));
  settle(200);
  EXPECT_TRUE(noWriteSince(mark));
}

TEST_F(CToolManagerConfigTest, ResultsOfTheHubReachTheTabsThroughTheContainer)
{
  const int recorder = device(kEmuRecorder);
  bind(recorder, -1);
  QSignalSpy users(tool(), &CToolManagerConfig::updateUserManagerResult);
  QSignalSpy imported(tool(), &CToolManagerConfig::updateDeviceImportConfigResult);
  hub()->onDeviceConfigSaved(recorder, -1, CFG_TYPE_USER_DELETE, 1);
  hub()->onDeviceConfigSaved(recorder, -1, CFG_TYPE_IMPORT_EXPORT, 1);
  ASSERT_EQ(users.size(), 1);
  EXPECT_EQ(users.first().at(2).toInt(), CFG_TYPE_USER_DELETE);
  ASSERT_EQ(imported.size(), 1);
  long asked = 0;
  emit tool()->getCurrentDeviceID(asked);
  EXPECT_EQ(asked, recorder);
}
