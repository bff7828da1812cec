// The playback video cell: the base cell without a visible title bar.
#include "liveview/PlayViewWidget.h"
#include "liveview/SubWidget.h"
#include "liveview/VideoFrame.h"

#include <QLabel>

#include <gtest/gtest.h>

// Drives a cell without a parent and reads back its bar, title and overlay, first across a resize,
// then across button signals and window messages.
TEST(CPlayViewWidget, ItsBarStaysAtHeight0AndThePictureTakesTheWholeSubWindow)
{
  CPlayViewWidget cell(nullptr, 2);
  cell.resize(320, 240);
  cell.show();
  // Taken while the cell is 320 wide, so a bar that followed the resize to 640 would differ.
  const QSize barBefore = cell.titleBar()->size();
  cell.resize(640, 480);
  EXPECT_EQ(cell.titleBar()->height(), 0);
  EXPECT_EQ(cell.titleBar()->size(), barBefore) << "a resize leaves the bar alone";
  EXPECT_EQ(cell.subWidget()->videoFrame()->geometry(), cell.subWidget()->rect());
  EXPECT_FALSE(cell.titleBar()->testAttribute(Qt::WA_TranslucentBackground));
}

TEST(CPlayViewWidget, IgnoresButtonChecksAndTheMessageKinds0And1)
{
  CPlayViewWidget cell(nullptr, 0);
  for (int type = Btn_Stop; type <= Btn_Audio; ++type)
    emit cell.sig_setBtnCheck(Btn_Type_EX(type), true);
  EXPECT_TRUE(cell.titleLabel()->text().isEmpty());
  // The rows share one cell and run in order: kind 4 sets only the overlay, so the last row still
  // expects the title from kind 3.
  const struct {
    int type;
    QString title, overlay;
  } cases[] = {{0, "", ""}, {1, "", ""}, {3, "text 3", ""}, {4, "text 3", "text 4"}};
  for (const auto& c : cases) {
    cell.sendWndMessage(WndMessage_type(c.type), 0, QStringLiteral("text %1").arg(c.type));
    EXPECT_EQ(cell.titleLabel()->text(), c.title) << c.type;
    EXPECT_EQ(cell.subWidget()->overlayText(), c.overlay) << c.type;
  }
}
