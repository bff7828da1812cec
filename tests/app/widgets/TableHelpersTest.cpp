// The progress cell, the loading table and the drop base of the pages.
#include "AppTestSupport.h"
#include "widgets/DropWidget.h"
#include "widgets/ItemOperationWidget.h"
#include "widgets/ItemProcessbarDelegate.h"
#include "widgets/LoadingTableView.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What one painted cell showed. The colour is that of the last non-white pixel found, and stays
// white when there is no bar.
struct PaintedCell {
  int barLength;  // pixels of the bar on its top row (y 2)
  QColor barColour;
  QString text;
};

// Paints one 105 x 24 cell with the progress and reads the bar back.
PaintedCell paintCell(int progress)
{
  QStandardItemModel model(1, 1);
  model.setData(model.index(0, 0), "rec_0001.mp4", Qt::EditRole);
  // The delegate reads the name and the progress from two roles of the same index, so both must be
  // set on one item.
  model.setData(model.index(0, 0), progress, Qt::UserRole);
  QImage image(105, 24, QImage::Format_RGB32);
  image.fill(Qt::white);
  QStyleOptionViewItem option;
  option.rect = image.rect();
  CItemProcessbarDelegate delegate;
  {
    // The inner scope ends the painter before the image is read.
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0, 0));
  }
  // The text comes from the static helper, not from the pixels, so the painted lettering itself is
  // not checked.
  PaintedCell cell{0, Qt::white, CItemProcessbarDelegate::cellText("rec_0001.mp4", progress)};
  // Every pixel that is not white counts as bar, which works only as long as the text does not
  // reach row 2.
  for (int x = 0; x < image.width(); ++x) {
    const QColor pixel = image.pixelColor(x, 2);
    if (pixel != Qt::white) {
      ++cell.barLength;
      cell.barColour = pixel;
    }
  }
  return cell;
}

}  // namespace

// Progress runs in tenths of a percent, from 0 to 1000, over a bar of at most 100 pixels: 500
// gives 50 pixels and "(50%)". The percentage appears only above 10, so 10 and 11 both draw one
// pixel but differ in text. Among the negative values, -1000 marks a failure and fills the bar in
// red, while -5 draws nothing.
TEST(CItemProcessbarDelegate, BarLengthColourAndText)
{
  const QColor green(0, 255, 0);
  const QColor red(255, 0, 0);
  const struct {
    int progress;
    int barLength;
    QColor colour;
    const char* text;
  } cases[] = {
      {0, 0, Qt::white, "rec_0001.mp4"},         // nothing to show yet
      {10, 1, green, "rec_0001.mp4"},            // 1 % draws no percentage
      {11, 1, green, "rec_0001.mp4(1%)"},        // just above 1 %
      {500, 50, green, "rec_0001.mp4(50%)"},     // half of 100 pixels
      {1000, 100, green, "rec_0001.mp4(100%)"},  // the full 105 - 5 pixels
      {1200, 100, green, "rec_0001.mp4(100%)"},  // capped
      {-1000, 100, red, "rec_0001.mp4"},         // failed: full red, no percentage
      {-5, 0, Qt::white, "rec_0001.mp4"},        // below zero draws no bar at all
  };
  for (const auto& c : cases) {
    const PaintedCell cell = paintCell(c.progress);
    EXPECT_EQ(cell.barLength, c.barLength) << c.progress;
    EXPECT_EQ(cell.barColour, c.colour) << c.progress;
    EXPECT_EQ(cell.text, c.text) << c.progress;
  }
}

// Probes both sides of each border. The full bar covers columns 2 to 101, which is 105 - 5 = 100
// pixels, and rows 2 to 20, leaving two pixels free at the left and top and three at the right and
// bottom.
TEST(CItemProcessbarDelegate, TheBarLeavesTheCellsEdgesFree)
{
  QStandardItemModel model(1, 1);
  model.setData(model.index(0, 0), 1000, Qt::UserRole);
  QImage image(105, 24, QImage::Format_RGB32);
  image.fill(Qt::white);
  QStyleOptionViewItem option;
  option.rect = image.rect();
  {
    QPainter painter(&image);
    CItemProcessbarDelegate().paint(&painter, option, model.index(0, 0));
  }
  EXPECT_EQ(image.pixelColor(1, 3), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(2, 3), QColor(0, 255, 0));
  EXPECT_EQ(image.pixelColor(101, 3), QColor(0, 255, 0));
  EXPECT_EQ(image.pixelColor(102, 3), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(2, 1), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 255, 0));
  EXPECT_EQ(image.pixelColor(2, 20), QColor(0, 255, 0));
  EXPECT_EQ(image.pixelColor(2, 21), QColor(Qt::white));
}

// The loading animation comes from the build's default skin.
class LoadingTableTest : public CAppTest {
protected:
  void SetUp() override
  {
    // The base set-up comes first, then the skins are linked, and only then can loadSkin() find
    // the animation file.
    CAppTest::SetUp();
    linkBuildSkins();
    loadSkin();
  }
};

TEST_F(LoadingTableTest, DisablingShowsTheAnimationCentredAlsoAfterAResize)
{
  CLoadingTableView view;
  view.resize(400, 300);
  view.show();
  // Found by object name, so the spelling must match the one the view sets, letter for letter.
  QLabel* picture = view.findChild<QLabel*>("PageDisabledForwordPic");
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(view.overlay()->isVisible());

  view.setEnabled(false);
  EXPECT_TRUE(view.overlay()->isVisible());
  EXPECT_TRUE(view.animation()->isValid()) << "the skin holds loading_124_124.gif";
  EXPECT_EQ(view.animation()->state(), QMovie::Running);
  // The first size is the one the view already has and checks the initial placement; the second is
  // a real resize while the overlay is up.
  for (const QSize size : {QSize(400, 300), QSize(640, 200)}) {
    view.resize(size);
    // Lets the event loop run so that pending layout and resize events are handled before
    // measuring.
    QTest::qWait(20);
    EXPECT_EQ(view.overlay()->size(), size);
    EXPECT_EQ(picture->size(), QSize(124, 124));
    const QPoint centre = picture->mapTo(&view, picture->rect().center());
    // One pixel of tolerance is needed because QRect::center() rounds down: a 124-pixel picture
    // has its centre at 61, so in a 400-pixel view it starts at 138 and its centre is 199, not
    // 200.
    EXPECT_NEAR(centre.x(), size.width() / 2, 1) << size.width();
    EXPECT_NEAR(centre.y(), size.height() / 2, 1) << size.height();
  }

  view.setEnabled(true);
  EXPECT_FALSE(view.overlay()->isVisible());
  EXPECT_EQ(view.animation()->state(), QMovie::NotRunning);
}

// Here the view is disabled before it is first shown, so the overlay must come up with it, without
// a later change of the enabled state.
TEST_F(LoadingTableTest, ShownWhileDisabledShowsTheAnimationAtOnce)
{
  CLoadingTableView view;
  view.setEnabled(false);
  view.resize(300, 200);
  view.show();
  EXPECT_TRUE(view.overlay()->isVisible());
}

namespace {

// Delivers a drag that no widget of this program started (no running drag).
bool dragIsAccepted(CDropWidget& page)
{
  QMimeData data;
  data.setData("Type", "tab");
  // Offers both move and copy, so the page has a choice of action.
  QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&page, &enter);
  return enter.isAccepted();
}

}  // namespace

TEST(CDropWidget, ADragFromElsewhereIsAcceptedAsAMove)
{
  CDropWidget page;
  EXPECT_TRUE(page.acceptDrops());
  EXPECT_TRUE(dragIsAccepted(page)) << "a drag from another application counts as elsewhere";

  QMimeData data;
  QDropEvent drop(QPointF(5, 5), Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Copy is set beforehand so that the move found afterwards can only come from the page's own
  // handler.
  drop.setDropAction(Qt::CopyAction);
  QApplication::sendEvent(&page, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(drop.dropAction(), Qt::MoveAction);
}

// The button is created without a parent; joining the row makes the row its parent, which then
// deletes it. A null widget is ignored together with its tag, so the last tag remains 3 and does
// not become 7.
TEST(CItemOperationWidget, ButtonsJoinTheRow)
{
  CItemOperationWidget row;
  EXPECT_EQ(row.objectName(), "ItemOperationWidget");
  auto* edit = new QPushButton("Edit");
  row.addWidget(edit, 3);
  row.addWidget(nullptr, 7);
  EXPECT_EQ(edit->parent(), &row);
  EXPECT_EQ(row.lastTag(), 3);
}
