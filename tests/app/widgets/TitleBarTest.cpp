// Title bars offscreen: where the window buttons sit, and the frame setting that hides them.
#include "widgets/DialogTitle.h"

#include "AppTestSupport.h"
#include "gateway/AppSettings.h"

#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

// The expected places follow from buttons 20 pixels wide, a margin of 5 and a gap of 2: at width
// 200 close starts at 200 - 20 - 5 = 175, and each further button lies 22 to the left, at 153 and
// 131.
TEST(CTitleBar, ButtonsSitAtTheRightEndAtEveryWidth)
{
  QWidget host;
  CDialogTitle bar(&host);
  bar.setSkin(QString());
  bar.setMinimizeHidden(false);
  host.show();
  const struct {
    int width;
    int closeX, maxX, minX;
  } cases[] = {{200, 175, 153, 131}, {500, 475, 453, 431}};
  for (const auto& c : cases) {
    // One bar takes both widths in turn, so the second row also proves that a resize moves buttons
    // already placed.
    bar.resize(c.width, 30);
    EXPECT_EQ(bar.closeButton()->pos(), QPoint(c.closeX, 5)) << c.width;
    EXPECT_EQ(bar.maximizeButton()->pos(), QPoint(c.maxX, 5)) << c.width;
    EXPECT_EQ(bar.minimizeButton()->pos(), QPoint(c.minX, 5)) << c.width;
  }
}

TEST(CTitleBar, SkinNamesTheBarAndMakesMaximiseCheckable)
{
  QWidget host;
  CDialogTitle bar(&host);
  bar.setSkin("/nowhere");
  EXPECT_EQ(bar.objectName(), "DlgTitleBar");
  EXPECT_TRUE(bar.maximizeButton()->isCheckable());
  EXPECT_EQ(bar.closeButton()->size(), QSize(20, 20));
  EXPECT_EQ(bar.minimizeButton()->objectName(), "SysMin");
  EXPECT_EQ(bar.maximizeButton()->objectName(), "SysMax");
  EXPECT_EQ(bar.closeButton()->objectName(), "SysClose");
  // Just the presence of the texts is checked, so their wording can change without touching this
  // test.
  for (QToolButton* button : {bar.minimizeButton(), bar.maximizeButton(), bar.closeButton()}) {
    EXPECT_FALSE(button->toolTip().isEmpty());
    EXPECT_FALSE(button->accessibleName().isEmpty());
  }
  bar.setTitle("VideoColor");
  EXPECT_EQ(host.windowTitle(), "VideoColor");
}

using TitleBarSettingTest = CAppTest;

TEST_F(TitleBarSettingTest, TheSystemFrameSettingHidesEveryButton)
{
  setSettingHasFrame(true);
  QWidget host;
  CDialogTitle bar(&host);
  host.show();
  // Asking for the minimise button after the show must not bring it back: the frame setting wins
  // over this call.
  bar.setMinimizeHidden(false);
  for (QToolButton* button : {bar.minimizeButton(), bar.maximizeButton(), bar.closeButton()})
    EXPECT_TRUE(button->isHidden()) << button->objectName().toStdString();
}

TEST(CDialogTitle, CloseHidesTheHostAndSaysSo)
{
  // The host is declared before the bar, so the bar is destroyed first and the host never deletes
  // a child that lives on the stack.
  QWidget host;
  host.show();
  CDialogTitle bar(&host);
  int closed = 0;
  QObject::connect(&bar, &CDialogTitle::closed, [&closed] { ++closed; });
  bar.closeButton()->click();
  EXPECT_FALSE(host.isVisible());
  EXPECT_EQ(closed, 1);
}
