// The button panel offscreen: how a long text breaks, what a button looks
// like, the running number across panels, hover tips and clicks.
#include "widgets/ButtonPanel.h"

#include <QEnterEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace ButtonPanelTest {

// A filled pixmap gives an icon that is not null and has a real size, without loading an image
// file.
QIcon someIcon()
{
  QPixmap pixmap(60, 60);
  pixmap.fill(Qt::darkCyan);
  return QIcon(pixmap);
}

// Gives null when the panel's group has no button with this id or the button is no QToolButton, so
// callers that read its properties assert it first.
QToolButton* buttonOf(CButtonPanel& panel, int id)
{
  return qobject_cast<QToolButton*>(panel.buttonGroup()->button(id));
}

// Sends the enter event straight to the widget. It is handled before the call returns and needs no
// real cursor, so the tip can be read on the next line.
void hover(QWidget* widget)
{
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(widget, &enter);
}

void leave(QWidget* widget)
{
  QEvent event(QEvent::Leave);
  QCoreApplication::sendEvent(widget, &event);
}

// The break applies from fifteen characters on and looks for a blank from index 5. "TV Wall
// Configuration" has blanks at 2 and 7, so the line breaks at 7. The newline goes in front of the
// blank, which stays as the start of the second line.
TEST(CButtonPanel, TextsLongerThanFourteenBreakBeforeTheFirstBlankFromTheSixthCharacter)
{
  const struct {
    const char* why;
    QString text;
    QString shown;
  } cases[] = {
      {"fifteen characters", QStringLiteral("Record Settings"), QStringLiteral("Record\n Settings")},
      {"fourteen characters stay", QStringLiteral("Device Manager"), QStringLiteral("Device Manager")},
      {"short", QStringLiteral("Log"), QStringLiteral("Log")},
      {"blank at position 5 takes the break", QStringLiteral("Alarm Config Manager"),
       QStringLiteral("Alarm\n Config Manager")},
      {"blank before position 5 is passed over", QStringLiteral("TV Wall Configuration"),
       QStringLiteral("TV Wall\n Configuration")},
      {"no blank from position 5 on", QStringLiteral("TV Configurations"), QStringLiteral("TV Configurations")},
      {"no blank at all", QStringLiteral("Videosurveillance"), QStringLiteral("Videosurveillance")},
      {"a tab is a blank", QStringLiteral("Camera\tParameters"), QStringLiteral("Camera\n\tParameters")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CButtonPanel::buttonText(c.text), c.shown) << c.why;
}

// Adds one button with the default size and one with a size of its own, then checks their
// properties, the row that holds them and finally where they lie on screen.
TEST(CButtonPanel, ButtonsAreLargeToolButtonsPackedToTheLeft)
{
  CButtonPanel panel;
  panel.setTitle(QStringLiteral("General Functions"));
  EXPECT_EQ(panel.objectName(), QStringLiteral("ButtonPannel"));
  auto* group = panel.findChild<QGroupBox*>(QStringLiteral("ButtonPanelGroup"));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->title(), QStringLiteral("General Functions"));
  EXPECT_EQ(panel.tipLine()->objectName(), QStringLiteral("ButtonPannelTip"));
  EXPECT_EQ(panel.tipLine()->height(), 30);

  EXPECT_EQ(panel.addButton(QStringLiteral("Record Settings"), QStringLiteral("Plan recordings"), someIcon(), 8), 8);
  EXPECT_EQ(panel.addButton(QStringLiteral("Log"), QStringLiteral("Logs"), someIcon(), 9, QSize(80, 90)), 9);
  QToolButton* first = buttonOf(panel, 8);
  QToolButton* second = buttonOf(panel, 9);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->objectName(), QStringLiteral("PannelButton"));
  EXPECT_EQ(first->text(), QStringLiteral("Record\n Settings"));
  // The accessible name keeps the text as it was passed in, without the newline that the visible
  // text received.
  EXPECT_EQ(first->accessibleName(), QStringLiteral("Record Settings"));
  EXPECT_EQ(first->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  EXPECT_EQ(first->iconSize(), QSize(60, 60));
  // Equal minimum and maximum sizes fix the button at 100 x 100, so the layout cannot stretch it.
  EXPECT_EQ(first->minimumSize(), QSize(100, 100));
  EXPECT_EQ(first->maximumSize(), QSize(100, 100));
  EXPECT_EQ(first->whatsThis(), QStringLiteral("Plan recordings"));
  EXPECT_EQ(first->contentsMargins(), QMargins(0, 20, 0, 0));
  // The icon is 40 pixels smaller than the button each way: 80 x 90 gives 40 x 50, as the default
  // 100 x 100 gives 60 x 60.
  EXPECT_EQ(second->iconSize(), QSize(40, 50));
  EXPECT_EQ(second->maximumSize(), QSize(80, 90));

  // The row: the buttons in the order added, then the filler.
  auto* row = qobject_cast<QHBoxLayout*>(group->layout()->itemAt(0)->layout());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->spacing(), 20);
  EXPECT_EQ(row->contentsMargins(), QMargins(0, 30, 0, 0));
  // Two buttons and the filler. The filler has to stay last however many buttons are added.
  ASSERT_EQ(row->count(), 3);
  EXPECT_EQ(row->itemAt(0)->widget(), first);
  EXPECT_EQ(row->itemAt(1)->widget(), second);
  // The filler's expanding policy takes the spare width, which keeps the fixed-size buttons at the
  // left.
  EXPECT_EQ(row->itemAt(2)->widget()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);

  panel.resize(900, 220);
  panel.show();
  // The positions are read only once the window is exposed, since before that the layout may not
  // have placed the buttons.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  EXPECT_LT(first->x(), second->x());
  // The buttons and the gap between them need 100 + 20 + 80 = 200 pixels of the 900, so the second
  // one must end well inside the left half.
  EXPECT_LT(second->geometry().right(), panel.width() / 2);
}

// Every panel of the process draws from one count, which starts at 1; a
// button with an id of its own takes no number. Panels that earlier cases of
// the same process made have moved the count on, so the numbers are read
// from where the first button finds it.
TEST(CButtonPanel, ButtonsWithoutIdNumberOnAcrossPanels)
{
  // Two panels are filled in turn, so a count kept by each panel for itself would give the same
  // number twice.
  CButtonPanel left;
  CButtonPanel right;
  const QIcon icon = someIcon();
  // A braced list is evaluated from left to right, so the buttons are added in the order written
  // and the numbers can be compared by position.
  const int ids[] = {
      left.addButton(QStringLiteral("A"), QString(), icon),
      right.addButton(QStringLiteral("B"), QString(), icon),
      left.addButton(QStringLiteral("C"), QString(), icon, 40),
      right.addButton(QStringLiteral("D"), QString(), icon),
      left.addButton(QStringLiteral("E"), QString(), icon),
  };
  const int first = ids[0];
  EXPECT_GE(first, 1);
  // With a first number of 1 this reads 1, 2, 40, 3, 4: the button with id 40 leaves no gap in the
  // count.
  const int expected[] = {first, first + 1, 40, first + 2, first + 3};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(ids[i], expected[i]) << i;
  // The number taken from the shared count is also the id under which the button's own panel finds
  // it.
  QToolButton* fourth = buttonOf(right, first + 2);
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(fourth->text(), QStringLiteral("D"));
  QToolButton* own = buttonOf(left, 40);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->text(), QStringLiteral("C"));
}

// The second tip looks like markup. It has to appear letter for letter, which the plain text
// format of the tip line ensures.
TEST(CButtonPanel, HoverShowsTheTipOfTheButtonAndLeavingClearsIt)
{
  CButtonPanel panel;
  panel.addButton(QStringLiteral("Playback"), QStringLiteral("Playback of recordings"), someIcon(), 7);
  panel.addButton(QStringLiteral("Log"), QStringLiteral("<b>Log</b>"), someIcon(), 9);
  panel.show();
  hover(buttonOf(panel, 7));
  EXPECT_EQ(panel.tipLine()->text(), QStringLiteral("Playback of recordings"));
  // Moves on without a leave event in between, so the new tip must replace the old one by itself.
  hover(buttonOf(panel, 9));
  EXPECT_EQ(panel.tipLine()->text(), QStringLiteral("<b>Log</b>"));
  EXPECT_EQ(panel.tipLine()->textFormat(), Qt::PlainText);
  leave(buttonOf(panel, 9));
  EXPECT_TRUE(panel.tipLine()->text().isEmpty());
}

// The buttons are clicked in the opposite order to the one they were added in, so the reported ids
// must come from the button and not from its position.
TEST(CButtonPanel, ClicksReportTheIdAndHiddenButtonsComeBack)
{
  CButtonPanel panel;
  panel.addButton(QStringLiteral("Map"), QString(), someIcon(), 16);
  panel.addButton(QStringLiteral("Decoder"), QString(), someIcon(), 37);
  panel.show();
  QSignalSpy clicked(&panel, &CButtonPanel::btnClicked);
  QTest::mouseClick(buttonOf(panel, 37), Qt::LeftButton);
  QTest::mouseClick(buttonOf(panel, 16), Qt::LeftButton);
  ASSERT_EQ(clicked.count(), 2);
  EXPECT_EQ(clicked.at(0).at(0).toInt(), 37);
  EXPECT_EQ(clicked.at(1).at(0).toInt(), 16);

  panel.setButtonHidden(37, true);
  // isHidden() tells whether the button itself was hidden, whatever the state of its parents.
  EXPECT_TRUE(buttonOf(panel, 37)->isHidden());
  panel.setButtonHidden(37, false);
  EXPECT_FALSE(buttonOf(panel, 37)->isHidden());
  panel.setButtonHidden(99, true);  // no such button: nothing happens
}

}  // namespace ButtonPanelTest
