// The drawer box opens one page at a time.
#include "widgets/DrawerBox.h"
#include "widgets/DrawerBoxItem.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Gives each test its own shown box: the "Decoder" header sits at position 0 and the "Cameras"
// header at position 1. The box is a plain member, so it goes away with the struct at the end of
// the test, and the page labels are handed to it as children.
struct TwoDrawers {
  TwoDrawers()
  {
    decoders = new QLabel("decoders");
    cameras = new QLabel("cameras");
    first = box.addItem("Decoder", decoders);
    second = box.addItem("Cameras", cameras);
    box.resize(200, 300);
    box.show();
  }
  CDrawerBox box;
  QLabel* decoders;
  QLabel* cameras;
  CDrawerBoxItem* first;
  CDrawerBoxItem* second;
};

// Sends press and release straight to the header widget, so no pointer position is involved.
void press(CDrawerBoxItem* item, Qt::MouseButton button = Qt::LeftButton)
{
  QTest::mousePress(item, button);
  QTest::mouseRelease(item, button);
}

}  // namespace

TEST(CDrawerBox, OnePageIsOpenOnceAHeaderWasPressed)
{
  TwoDrawers d;
  EXPECT_TRUE(d.first->isVisible());
  EXPECT_TRUE(d.second->isVisible());
  EXPECT_FALSE(d.decoders->isVisible());
  EXPECT_FALSE(d.cameras->isVisible());

  // Both signals are overloaded, so qOverload picks the int form. The spies start after the
  // drawers were added and record just the presses.
  QSignalSpy changed(&d.box, qOverload<int>(&CDrawerBox::currentItemChanged));
  QSignalSpy changing(&d.box, qOverload<int>(&CDrawerBox::currentItemChanging));
  press(d.first);
  EXPECT_TRUE(d.decoders->isVisible());
  press(d.second);
  EXPECT_FALSE(d.decoders->isVisible());
  EXPECT_TRUE(d.cameras->isVisible());
  press(d.second);
  EXPECT_TRUE(d.cameras->isVisible()) << "pressing the open header keeps it open";
  EXPECT_TRUE(d.second->isChecked());
  EXPECT_FALSE(d.first->isChecked());

  // Three presses give three signals, even though the third hits the header that is already open.
  // The positions reported are 0, 1 and 1.
  ASSERT_EQ(changed.count(), 3);
  EXPECT_EQ(changed.at(0).at(0).toInt(), 0);
  EXPECT_EQ(changed.at(2).at(0).toInt(), 1);
  // This signal carries the position being left, so the first two presses report -1 and 0.
  EXPECT_EQ(changing.at(0).at(0).toInt(), -1) << "nothing was current before";
  EXPECT_EQ(changing.at(1).at(0).toInt(), 0);
}

TEST(CDrawerBox, AHeaderWithoutPageClosesTheOpenPage)
{
  TwoDrawers d;
  CDrawerBoxItem* empty = d.box.addItem("Empty");
  press(d.first);
  press(empty);
  EXPECT_EQ(d.box.currentItem(), empty);
  EXPECT_EQ(d.box.currentPage(), nullptr);
  EXPECT_FALSE(d.decoders->isVisible());
}

TEST(CDrawerBox, ARightPressDoesNothing)
{
  TwoDrawers d;
  press(d.first, Qt::RightButton);
  EXPECT_EQ(d.box.currentItem(), nullptr);
  EXPECT_FALSE(d.decoders->isVisible());
}

TEST(CDrawerBox, OpeningByMinusOneClosesAndAPressReopens)
{
  TwoDrawers d;
  d.box.setCurrentItem(1);
  EXPECT_TRUE(d.cameras->isVisible());
  // Closing and being current are separate states: -1 hides the page and unchecks the header, yet
  // currentItem() still returns it.
  d.box.setCurrentItem(-1);
  EXPECT_FALSE(d.cameras->isVisible());
  EXPECT_EQ(d.box.currentItem(), d.second) << "the header stays current";
  EXPECT_FALSE(d.second->isChecked());
  d.box.setCurrentItem(2);
  EXPECT_FALSE(d.cameras->isVisible()) << "a position beyond the count does nothing";
  press(d.second);
  EXPECT_TRUE(d.cameras->isVisible());
}

TEST(CDrawerBox, HeadersAre25HighAndTheBoxPrefers200By200)
{
  TwoDrawers d;
  EXPECT_EQ(d.first->height(), 25);
  EXPECT_EQ(d.second->height(), 25);
  EXPECT_EQ(d.first->objectName(), "DrawerBoxItem");
  EXPECT_EQ(d.box.sizeHint(), QSize(200, 200));
}

TEST(CDrawerBox, RemovingAHeaderKeepsTheOthersWithTheirPages)
{
  TwoDrawers d;
  press(d.first);
  // The removed header was the current one, so the box falls back to no current item. The pointer
  // d.first is not used after this.
  d.box.removeItem(d.first);
  EXPECT_EQ(d.box.currentItem(), nullptr);
  ASSERT_EQ(d.box.items().size(), 1);
  press(d.second);
  EXPECT_EQ(d.box.currentPage(), d.cameras);
  EXPECT_TRUE(d.cameras->isVisible());
  EXPECT_EQ(d.decoders->parent(), &d.box) << "the removed header's page is kept";
}
