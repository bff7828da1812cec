// The live-view tool bar: its two groups of buttons, the ids its clicks carry
// and the tour button's picture following the tour state.
#include "liveview/VToolBtnPanel.h"

#include "AppTestSupport.h"
#include "widgets/Skin.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// The order here is the order of the buttons in the row, and each value is also the button's id in
// its group: index 5 holds 16, so the sixth button has id 16.
const int kSplits[] = {1, 4, 6, 8, 9, 16, 25, 36, 64};

// Returns the buttons in the order they became children of the box, so an index into the list is a
// position in the row. Buttons nested deeper are left out.
QList<QToolButton*> buttonsIn(QGroupBox* box)
{
  return box->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
}

// QImage's comparison also looks at the pixel format, so both picture helpers convert to the same
// one; otherwise equal pictures could differ.
QImage iconImage(const QIcon& icon, QIcon::State state = QIcon::Off)
{
  return icon.pixmap(QSize(30, 30), QIcon::Normal, state).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Loads the file through QIcon at the same size as iconImage, so both pictures go through the same
// scaling. A file that is not there gives a null image.
QImage fileImage(const QString& name)
{
  return QIcon(QStringLiteral("%1/buttons/%2.png").arg(skinPath(), name))
      .pixmap(QSize(30, 30))
      .toImage()
      .convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class CVToolBtnPanelTest : public CAppTest {
protected:
  // The skins are linked before loadSkin runs. CVToolBtnPanelNoSkinTest leaves the link out and
  // gets buttons without pictures.
  void SetUp() override
  {
    CAppTest::SetUp();
    linkBuildSkins();
    loadSkin();
  }
};

TEST_F(CVToolBtnPanelTest, NineSplitsAndTheMaximiseButtonShareAGroupSaveViewAndTourHaveTheirOwn)
{
  CVToolBtnPanel bar(kSplits, 9);
  const QList<QGroupBox*> groups = bar.findChildren<QGroupBox*>(QStringLiteral("VToolBtnPanelGroup"));
  ASSERT_EQ(groups.size(), 2);
  const QList<QToolButton*> splitRow = buttonsIn(groups[0]);
  ASSERT_EQ(splitRow.size(), 10);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(kSplits[i]);
    QToolButton* button = splitRow[i];
    EXPECT_EQ(bar.splitButtons()->id(button), kSplits[i]);
    EXPECT_EQ(button->objectName(), QStringLiteral("VToolBtn"));
    EXPECT_EQ(button->size(), QSize(30, 26));
    EXPECT_EQ(button->toolTip(), QStringLiteral("%1 Split").arg(kSplits[i]));
    EXPECT_EQ(button->accessibleName(), button->toolTip());
    EXPECT_FALSE(button->icon().isNull()) << "the skin draws every split";
  }
  EXPECT_EQ(splitRow[3]->toolTip(), QStringLiteral("8 Split"));
  // The tenth button sits in the box of the splits but is registered with the function buttons:
  // the box decides its place, the button group decides which signal a click gives.
  EXPECT_EQ(bar.functionButtons()->id(splitRow[9]), CVToolBtnPanel::FuncMaximize);

  // value() gives null for a position that does not exist, so the table can be built before the
  // size assertion below it, which stops the test before a null button is used.
  const struct {
    QAbstractButton* button;
    int id;
    const char* tip;
    QSize size;
  } functions[] = {
      {splitRow[9], 0, "Maximize Window", {30, 30}},
      {buttonsIn(groups[1]).value(0), 1, "Save View", {30, 30}},
      {buttonsIn(groups[1]).value(1), 2, "Tour", {30, 30}},
  };
  ASSERT_EQ(buttonsIn(groups[1]).size(), 2);
  for (const auto& f : functions) {
    SCOPED_TRACE(f.tip);
    EXPECT_EQ(bar.functionButtons()->button(f.id), f.button);
    EXPECT_EQ(f.button->toolTip(), QLatin1String(f.tip));
    EXPECT_EQ(f.button->size(), f.size);
    EXPECT_FALSE(f.button->icon().isNull());
  }
  EXPECT_EQ(bar.tourButton(), functions[2].button);
}

TEST_F(CVToolBtnPanelTest, ASplitClickCarriesItsWindowCountAFunctionClickItsId)
{
  CVToolBtnPanel bar(kSplits, 9);
  QSignalSpy splits(&bar, &CVToolBtnPanel::changeWindowMode);
  QSignalSpy functions(&bar, &CVToolBtnPanel::triggerFunction);
  // The lookup is by id, here the window count 16, not by position in the row.
  QTest::mouseClick(bar.splitButtons()->button(16), Qt::LeftButton);
  ASSERT_EQ(splits.size(), 1);
  EXPECT_EQ(splits[0][0].toInt(), 16);
  // Clicking in the order of the ids makes the signal at index n the one that has to carry id n,
  // which the loop further down relies on.
  for (int id : {0, 1, 2})
    QTest::mouseClick(bar.functionButtons()->button(id), Qt::LeftButton);
  ASSERT_EQ(functions.size(), 3);
  for (int id : {0, 1, 2})
    EXPECT_EQ(functions[id][0].toInt(), id);
  EXPECT_EQ(splits.size(), 1) << "the maximise button sits with the splits but is a function";
}

TEST_F(CVToolBtnPanelTest, WithoutFunctionsOnlyTheSplitsRemainAndNoFunctionIsEverTriggered)
{
  // The fourth constructor argument drops the function buttons. The group and the tour button are
  // then null, so code using such a bar has to check both.
  const int editorSplits[] = {1, 4, 9, 16};
  CVToolBtnPanel bar(editorSplits, 4, nullptr, true);
  const QList<QGroupBox*> groups = bar.findChildren<QGroupBox*>(QStringLiteral("VToolBtnPanelGroup"));
  ASSERT_EQ(groups.size(), 1);
  EXPECT_EQ(buttonsIn(groups[0]).size(), 4);
  EXPECT_EQ(bar.functionButtons(), nullptr);
  EXPECT_EQ(bar.tourButton(), nullptr);
  QSignalSpy functions(&bar, &CVToolBtnPanel::triggerFunction);
  QSignalSpy splits(&bar, &CVToolBtnPanel::changeWindowMode);
  for (QAbstractButton* button : bar.splitButtons()->buttons())
    QTest::mouseClick(button, Qt::LeftButton);
  emit bar.updateTourStatus(true);  // nothing to change, nothing breaks
  EXPECT_EQ(splits.size(), 4);
  EXPECT_TRUE(functions.isEmpty());
}

TEST_F(CVToolBtnPanelTest, TheTourButtonShowsStopWhileATourRunsAndStartOtherwise)
{
  CVToolBtnPanel bar(kSplits, 9);
  const QImage start = fileImage(QStringLiteral("StartTour"));
  const QImage stop = fileImage(QStringLiteral("StopTour"));
  ASSERT_FALSE(start.isNull());
  // If the two pictures were equal, the comparisons below would pass whatever the button showed.
  ASSERT_NE(start, stop);
  EXPECT_EQ(iconImage(bar.tourButton()->icon()), start);
  emit bar.updateTourStatus(true);
  EXPECT_EQ(iconImage(bar.tourButton()->icon(), QIcon::On), stop);
  EXPECT_EQ(iconImage(bar.tourButton()->icon()), stop) << "the off state falls back to the same picture";
  emit bar.updateTourStatus(false);
  // Asked for the on state, the one the stop picture was checked in, so a stop picture left behind
  // there would be noticed.
  EXPECT_EQ(iconImage(bar.tourButton()->icon(), QIcon::On), start);
}

// A program directory without skins: the buttons have no pictures and still work.
class CVToolBtnPanelNoSkinTest : public CAppTest {
protected:
  void SetUp() override
  {
    CAppTest::SetUp();
    loadSkin();
  }
};

TEST_F(CVToolBtnPanelNoSkinTest, AMissingIconLeavesTheButtonWithoutAPictureAndItStillWorks)
{
  CVToolBtnPanel bar(kSplits, 9);
  QAbstractButton* nine = bar.splitButtons()->button(9);
  // The icon is asked for a picture instead of being tested with isNull, since an icon made from a
  // file name can be non-null and still have nothing to draw.
  EXPECT_TRUE(nine->icon().pixmap(QSize(30, 26)).isNull());
  QSignalSpy splits(&bar, &CVToolBtnPanel::changeWindowMode);
  QTest::mouseClick(nine, Qt::LeftButton);
  ASSERT_EQ(splits.size(), 1);
  EXPECT_EQ(splits[0][0].toInt(), 9);
}
