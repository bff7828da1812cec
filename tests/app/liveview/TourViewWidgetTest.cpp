// The tour-editor cell: its close button and the bar that follows activation.
#include "liveview/TourViewWidget.h"
#include "liveview/VideoWnd.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(CTourViewWidget, TheBarIsShownExactlyWhileTheCellIsActive)
{
  CTourViewWidget cell(nullptr, 0, 5);
  cell.resize(320, 240);
  cell.show();
  EXPECT_TRUE(cell.titleBar()->isHidden());
  cell.setActive(true);
  EXPECT_TRUE(cell.titleBar()->isVisible()) << "also without video";
  // No setActive call comes between hiding and showing, yet the bar is gone afterwards: showing
  // alone does not bring it back.
  cell.hide();
  cell.show();
  EXPECT_TRUE(cell.titleBar()->isHidden()) << "showing the cell again does nothing for the bar";
  cell.setActive(false);
  EXPECT_TRUE(cell.titleBar()->isHidden());
  EXPECT_EQ(cell.titleBarLayout()->itemAt(1)->widget(), cell.closeButton());
  EXPECT_EQ(cell.closeButton()->toolTip(), QStringLiteral("Close"));
  EXPECT_EQ(cell.closeButton()->maximumSize(), QSize(18, 18));
}

TEST(CTourViewWidget, CloseOnAnInactiveCellActivatesItThenReportsStop)
{
  CVideoWnd grid;
  grid.initWnd(DisplayTour, 64, 5);
  grid.SetShowWndNum(4);
  // The tour display type makes the grid build its cells as CTourViewWidget. For another kind the
  // cast gives null and the assertion ends the test before the cell is used.
  auto* cell = qobject_cast<CTourViewWidget*>(grid.wndWidget(grid.wndHandle(2)));
  ASSERT_NE(cell, nullptr);
  // Both signals write to one list, so their order can be checked, which two separate spies would
  // not show.
  QStringList order;
  QObject::connect(&grid, &CVideoWnd::activeWnd, [&](int number) { order << QStringLiteral("active %1").arg(number); });
  QObject::connect(&grid, &CVideoWnd::wndBtnClicked, [&](void* handle, Btn_Type_EX type) {
    order << QStringLiteral("button %1 of %2").arg(int(type)).arg(grid.indexOfWnd(handle));
  });
  cell->closeButton()->click();
  EXPECT_EQ(order, (QStringList{"active 2", "button 0 of 2"}));
  // The grid is never shown, so isVisible would be false here. isVisibleTo asks only whether the
  // bar would appear if its cell did.
  EXPECT_TRUE(cell->titleBar()->isVisibleTo(cell));
}
