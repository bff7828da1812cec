// The restore-defaults tab over the real core and the device emulator: the
// groups the device offers, "All Default" and the items, and the choice a
// save sends, which is always the boxes' and never what the device sent.
#include "DeviceConfigTestSupport.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/tools/ResumeDefaultConfig.h"
#include "deviceconfig/tools/ToolManagerConfig.h"

#include <QCheckBox>
#include <QTabWidget>

namespace resume_default_test {

constexpr int kDefaultsBlock = 0x2008;
constexpr int kItems = CResumeDefaultConfig::kItemCount;

}  // namespace resume_default_test

using namespace resume_default_test;

class CResumeDefaultConfigTest : public CDeviceConfigTest {
protected:
  CToolManagerConfig* tool() { return qobject_cast<CToolManagerConfig*>(hub()->functionPage(ConfigFuncTool)); }
  CResumeDefaultConfig* page() { return tool()->resumeDefaultPage(); }

  // The recorder's defaults record as given, the tab opened on it.
  void openWith(const QByteArray& record)
  {
    bind(device(kEmuRecorder), -1);
    putEmulatedBlock(kEmuRecorder, kDefaultsBlock, record);
    const int loads = page()->loadCount();
    hub()->onReturnMainPanel();
    hub()->onFunctionSelected(ConfigFuncTool);
    ASSERT_TRUE(waitLoaded(page(), loads));
  }

  // Saves the tab as Apply does, answering its question "Yes".
  QByteArray saved()
  {
    const size_t mark = writeMark();
    CMessageBoxAnswerer yes(0);
    tool()->onApply();
    EXPECT_EQ(yes.asked(), 1);
    SDevEmuConfigWrite write;
    EXPECT_TRUE(waitWrite(kEmuRecorder, kDefaultsBlock, mark, &write));
    return write.data;
  }

  int shownItems()
  {
    int shown = 0;
    for (int item = 0; item < kItems; ++item)
      shown += page()->itemBox(item)->isHidden() ? 0 : 1;
    return shown;
  }
};

TEST_F(CResumeDefaultConfigTest, TheDeviceOffersThreeGroupsAndAllDefaultTicksThemHiddenOrNot)
{
  // Nothing offered; the device's own choice bytes are not shown.
  openWith(QByteArray(3, '\0') + QByteArray(10, '\1'));
  EXPECT_EQ(shownItems(), 7);
  for (const char* hidden : {"checkBoxEncodeConfig", "checkBoxCommConfig", "checkBoxCameraPara"})
    EXPECT_TRUE(pageChild<QCheckBox>(page(), hidden)->isHidden()) << hidden;
  for (int item = 0; item < kItems; ++item)
    EXPECT_FALSE(page()->itemBox(item)->isChecked()) << item;

  page()->allDefaultBox()->click();
  for (int item = 0; item < kItems; ++item)
    EXPECT_TRUE(page()->itemBox(item)->isChecked()) << item;
  EXPECT_EQ(saved(), QByteArray(3, '\0') + QByteArray(10, '\1'));

  // Each byte of 0 to 2 shows its own box.
  const struct {
    int byte;
    const char* box;
  } offers[] = {{0, "checkBoxCommConfig"}, {1, "checkBoxCameraPara"}, {2, "checkBoxEncodeConfig"}};
  for (const auto& offer : offers) {
    SCOPED_TRACE(offer.box);
    QByteArray record(13, '\0');
    record[offer.byte] = 5;
    openWith(record);
    EXPECT_EQ(shownItems(), 8);
    EXPECT_FALSE(pageChild<QCheckBox>(page(), offer.box)->isHidden());
  }
}

TEST_F(CResumeDefaultConfigTest, AllDefaultIsTickedExactlyWhileEveryItemIs)
{
  openWith(QByteArray(3, '\1') + QByteArray(10, '\0'));
  QCheckBox* all = page()->allDefaultBox();
  for (int item = 0; item < kItems; ++item) {
    SCOPED_TRACE(item);
    all->click();
    ASSERT_TRUE(all->isChecked());
    page()->itemBox(item)->click();
    EXPECT_FALSE(all->isChecked()) << "unticking one";
    for (int other = 0; other < kItems; ++other)
      EXPECT_EQ(page()->itemBox(other)->isChecked(), other != item) << "the others keep their ticks";
    page()->itemBox(item)->click();
    EXPECT_TRUE(all->isChecked()) << "ticking the last";
    all->click();
    for (int other = 0; other < kItems; ++other)
      EXPECT_FALSE(page()->itemBox(other)->isChecked());
  }
  // Ticked one by one, the tenth ticks it.
  for (int item = 0; item < kItems; ++item) {
    EXPECT_FALSE(all->isChecked()) << item;
    page()->itemBox(item)->click();
  }
  EXPECT_TRUE(all->isChecked());
}

TEST_F(CResumeDefaultConfigTest, ASaveSendsTheBoxesAndAReloadUnticksThem)
{
  // Nothing ticked: zeros, whatever the device had sent there.
  const QByteArray offered = QByteArray(3, '\1');
  openWith(offered + QByteArray(10, '\7'));
  EXPECT_EQ(saved(), offered + QByteArray(10, '\0'));

  // Two ticked: bytes 5 (record) and 10 (user manager).
  openWith(offered + QByteArray(10, '\0'));
  pageChild<QCheckBox>(page(), "checkBoxRecordConfig")->click();
  pageChild<QCheckBox>(page(), "checkBoxUserManager")->click();
  QByteArray expected = offered + QByteArray(10, '\0');
  expected[5] = 1;
  expected[10] = 1;
  EXPECT_EQ(saved(), expected);

  // The device keeps the choice; the next load shows none of it.
  const int loads = page()->loadCount();
  hub()->onReturnMainPanel();
  hub()->onFunctionSelected(ConfigFuncTool);
  ASSERT_TRUE(waitLoaded(page(), loads));
  for (int item = 0; item < kItems; ++item)
    EXPECT_FALSE(page()->itemBox(item)->isChecked()) << item;
  EXPECT_FALSE(page()->allDefaultBox()->isChecked());

  // "No" to the question sends nothing.
  page()->allDefaultBox()->click();
  const size_t mark = writeMark();
  {
    CMessageBoxAnswerer no(1);
    tool()->onApply();
    EXPECT_EQ(no.asked(), 1);
  }
  bind(device(kEmuRecorder), -1);
  EXPECT_TRUE(noWriteSince(mark));
}
