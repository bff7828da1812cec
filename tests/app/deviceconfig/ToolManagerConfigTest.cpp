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

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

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

// The container's own rule, asked of its tabs as the Apply and OK buttons do.
class CToolProbe : public CToolManagerConfig {
public:
  using CToolManagerConfig::confirmSave;
  using CToolManagerConfig::savesTab;
};

TEST_F(CToolManagerConfigTest, RestoringFactoryDefaultsAsksFirstAndNoOtherTabDoes)
{
  CToolProbe tool;
  {
    CMessageBoxAnswerer no(1);
    EXPECT_FALSE(tool.confirmSave(tool.resumeDefaultPage()));
    EXPECT_EQ(no.asked(), 1);
    EXPECT_TRUE(no.text().contains(QStringLiteral("factory defaults"))) << no.text().toStdString();
  }
  {
    CMessageBoxAnswerer yes(0);
    EXPECT_TRUE(tool.confirmSave(tool.resumeDefaultPage()));
    EXPECT_EQ(yes.asked(), 1);
  }
  CMessageBoxAnswerer none(0);
  EXPECT_TRUE(tool.confirmSave(tool.otherFunctionPage()));
  EXPECT_TRUE(tool.confirmSave(tool.userManagerPage()));
  EXPECT_EQ(none.asked(), 0);
  EXPECT_FALSE(tool.savesTab(tool.userManagerPage()));
}

TEST_F(CToolManagerConfigTest, TheUserListHasNothingToSaveAndOkLeavesIt)
{
  bind(device(kEmuRecorder), -1);
  hub()->onFunctionSelected(ConfigFuncTool);
  ASSERT_TRUE(waitLoaded(tool()->resumeDefaultPage(), 0));
  showTab(1);
  EXPECT_FALSE(tool()->applyButton()->isEnabled());
  EXPECT_TRUE(tool()->okButton()->isEnabled());
  const size_t mark = writeMark();
  CMessageBoxAnswerer any(0);
  tool()->onApply();
  tool()->okButton()->click();
  EXPECT_EQ(any.asked(), 0);
  EXPECT_EQ(hub()->currentPage(), static_cast<QWidget*>(hub()->panel()));
  // A read sent now is answered after any save sent before it.
  bind(device(kEmuRecorder), -1);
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

// The container's buttons widen for their text where a language's words are
// longer than the common width.
TEST_F(CToolManagerConfigTest, TheButtonsShowTheirGermanTextsWhole)
{
  QTranslator german;
  ASSERT_TRUE(german.load(QStringLiteral("de_DE"), QStringLiteral(AMBREL_BIN_DIR "/translations")));
  QCoreApplication::installTranslator(&german);
  {
    CToolManagerConfig tool;
    tool.resize(1000, 700);
    tool.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tool));
    EXPECT_EQ(tool.applyButton()->text(), QStringLiteral("Übernehmen"));
    for (QToolButton* button : {tool.applyButton(), tool.okButton(), tool.cancelButton()})
      EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 8)
          << button->text().toStdString();
  }
  QCoreApplication::removeTranslator(&german);
}
