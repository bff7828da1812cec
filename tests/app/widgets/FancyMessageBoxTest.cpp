// The toast: its fade timing, restart on a new text, size, plain text and the
// hand-over of texts from other threads.
#include "widgets/FancyMessageBox.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPropertyAnimation>

#include <gtest/gtest.h>

#include <thread>

namespace {

// The toast keeps its animation as a child object, so a test can reach it without an accessor. The
// result is null if there is no such child.
QPropertyAnimation* toastAnimation(FancyMessageBox* toast)
{
  return toast->findChild<QPropertyAnimation*>();
}

// Counts how often the toast is shown.
class ShowCounter : public QObject {
public:
  int shows = 0;

protected:
  // Installed on the application, the filter sees events of objects created later too, so it can
  // count the first show of a toast that does not exist yet. Returning false lets the event go on
  // to its receiver.
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Show && qobject_cast<FancyMessageBox*>(watched))
      ++shows;
    return false;
  }
};

}  // namespace

TEST(FancyMessageBox, OpacityFollowsTheThreeSecondCycle)
{
  FancyMessageBox::showMessage("Saved");
  FancyMessageBox* toast = FancyMessageBox::existingInstance();
  ASSERT_NE(toast, nullptr);
  QPropertyAnimation* animation = toastAnimation(toast);
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->duration(), 3000);

  // Opacity rises evenly over the first 1200 ms, so 600 ms gives 600 / 1200 = 0.5. It stays at 1
  // until 2700 ms and falls over the last 300 ms, so 2850 ms is halfway down, again 0.5.
  const struct {
    int ms;
    double opacity;
  } cases[] = {{0, 0.0}, {600, 0.5}, {1200, 1.0}, {2000, 1.0}, {2700, 1.0}, {2850, 0.5}};
  for (const auto& c : cases) {
    // Jumping the clock sets the opacity at once, so the test needs no real waiting.
    animation->setCurrentTime(c.ms);
    EXPECT_NEAR(toast->opacity(), c.opacity, 0.01) << "at " << c.ms << " ms";
  }
  EXPECT_TRUE(toast->isVisible());
  animation->setCurrentTime(3000);
  EXPECT_NEAR(toast->opacity(), 0.0, 0.01);
  EXPECT_FALSE(toast->isVisible()) << "the toast hides when its animation ends";
}

TEST(FancyMessageBox, ASecondTextRestartsTheCycle)
{
  FancyMessageBox::showMessage("first");
  FancyMessageBox* toast = FancyMessageBox::existingInstance();
  QPropertyAnimation* animation = toastAnimation(toast);
  // Moves to the fully opaque stretch, so that a drop back to 0 proves the restart. The same
  // animation object is used again for the second text.
  animation->setCurrentTime(2000);
  ASSERT_NEAR(toast->opacity(), 1.0, 0.01);

  FancyMessageBox::showMessage("second");
  EXPECT_EQ(toast->text(), "second");
  EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
  // The animation is really running here, so a little time may have passed. The opacity limit of
  // 0.05 leaves room for 60 ms of the 1200 ms rise.
  EXPECT_LT(animation->currentTime(), 100);
  EXPECT_NEAR(toast->opacity(), 0.0, 0.05);
  animation->setCurrentTime(2999);
  EXPECT_TRUE(toast->isVisible()) << "3000 ms count from the second text";
}

TEST(FancyMessageBox, WidthFollowsTheTextAndHeightIsFixed)
{
  const QFontMetrics metrics(FancyMessageBox::toastFont());
  for (const QString& text : {QString("OK"), QString("Device 192.168.1.20 is offline again")}) {
    FancyMessageBox::showMessage(text);
    FancyMessageBox* toast = FancyMessageBox::existingInstance();
    // The width is the text's advance in the toast's own font plus 20 pixels, so it must be
    // measured with toastFont() and not with the default font.
    EXPECT_EQ(toast->width(), metrics.horizontalAdvance(text) + 20) << text.toStdString();
    EXPECT_EQ(toast->height(), 50);
  }
  EXPECT_TRUE(FancyMessageBox::toastFont().bold());
  EXPECT_EQ(FancyMessageBox::toastFont().pointSize(), 10);
}

TEST(FancyMessageBox, MarkupInATextIsShownLiterally)
{
  FancyMessageBox::showMessage("<b>x</b>");
  FancyMessageBox* toast = FancyMessageBox::existingInstance();
  EXPECT_EQ(toast->textFormat(), Qt::PlainText);
  EXPECT_EQ(toast->text(), "<b>x</b>");
  // The tags count towards the width as well: all eight characters are measured, not just the x.
  EXPECT_EQ(toast->width(), QFontMetrics(FancyMessageBox::toastFont()).horizontalAdvance("<b>x</b>") + 20);
}

// The toast does not exist yet when the worker posts: the worker must not make
// it, and the GUI thread shows the text once.
TEST(FancyMessageBox, TextFromAnotherThreadIsShownOnceByTheGuiThread)
{
  // The counter must be in place before the first text arrives, or the show that creates the toast
  // would be missed.
  ShowCounter counter;
  qApp->installEventFilter(&counter);
  delete FancyMessageBox::existingInstance();  // when the whole suite shares one process
  ASSERT_EQ(FancyMessageBox::existingInstance(), nullptr);

  std::thread worker([] { FancyMessageBox::postMessage("Capture Failed!"); });
  // After the join the text has been posted, but no events have been processed on this thread, so
  // the toast must still be missing.
  worker.join();
  EXPECT_EQ(FancyMessageBox::existingInstance(), nullptr) << "only the GUI thread creates the toast";

  QCoreApplication::processEvents();
  FancyMessageBox* toast = FancyMessageBox::existingInstance();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->thread(), qApp->thread());
  EXPECT_EQ(toast->text(), "Capture Failed!");
  EXPECT_TRUE(toast->isVisible());

  // showMessage() may also be called off the GUI thread. The text then reaches the toast once
  // events are processed here.
  std::thread second([] { FancyMessageBox::showMessage("Recording stopped"); });
  second.join();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(toast->text(), "Recording stopped");
  // A toast that is already visible gets no further Show event, so the count stays at 1.
  EXPECT_EQ(counter.shows, 1) << "the second text replaces the first on the visible toast";
  qApp->removeEventFilter(&counter);
}

TEST(FancyMessageBox, AScreenReaderReadsTheToastsTextAsItsDescription)
{
  FancyMessageBox* box = FancyMessageBox::instance();
  box->slot_message(QStringLiteral("Invalid Password"));
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
  ASSERT_NE(face, nullptr);
  // The name is fixed while the description follows the current text. The same interface is asked
  // again after the second message, so it must not keep the old description.
  EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Notification"));
  EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("Invalid Password"));
  box->slot_message(QStringLiteral("Device offline"));
  EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("Device offline"));
}
