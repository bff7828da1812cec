// The modal message box: the pressed button's number, the "OK" default, the
// darkened parent and the box without a parent. A timer presses the buttons.
#include "widgets/MessageBox.h"

#include "AppTestSupport.h"
#include "widgets/DimOverlay.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Runs check on the box open at the next turn of the event loop, then presses
// its button number `press`.
[[nodiscard]] CMessageBoxAnswerer whenBoxOpens(int press, CMessageBoxAnswerer::Check check = {})
{
  // The static calls of CMessageBox block until the box closes, so the answerer must be set up
  // before them and kept in a variable while they run.
  return CMessageBoxAnswerer(press, CMessageBoxAnswerer::AlreadyOpenBox, std::move(check));
}

}  // namespace

TEST(CMessageBox, QuestionReturnsTheNumberOfThePressedButton)
{
  QWidget window;
  window.resize(400, 300);
  window.show();
  // Both buttons are tried because a result fixed at 0 would pass with "Yes" alone. Each round
  // makes its own answerer for its own box.
  for (int press : {0, 1}) {
    const auto answer = whenBoxOpens(press, [](CMessageBox* box) {
      ASSERT_EQ(box->customButtons().size(), 2);
      EXPECT_EQ(box->customButtons().at(0)->text(), "Yes");
      EXPECT_EQ(box->customButtons().at(1)->text(), "No");
      // The label is found by its object name. If that name changes, findChild() returns null and
      // this line crashes instead of reporting a failed check.
      EXPECT_EQ(box->findChild<QLabel*>("qt_msgbox_label")->text(), "Delete the group?");
    });
    EXPECT_EQ(CMessageBox::question(&window, "Prompt", "Delete the group?", "Yes", "No"), press);
  }
}

TEST(CMessageBox, AnEmptyFirstTextGivesOneOkButton)
{
  // The null QString passed as the first button text selects the default: one button, "OK", whose
  // number is 0 like that of any first button.
  const auto answer = whenBoxOpens(0, [](CMessageBox* box) {
    ASSERT_EQ(box->customButtons().size(), 1);
    EXPECT_EQ(box->customButtons().at(0)->text(), "OK");
    EXPECT_NE(box->findChild<QDialogButtonBox*>("msgbox_buttonbox"), nullptr);
    EXPECT_NE(box->findChild<QLabel*>("msgboxex_icon_label"), nullptr);
    EXPECT_GE(box->width(), 250);
  });
  EXPECT_EQ(CMessageBox::warning(nullptr, "Prompt", "The address will change.", QString()), 0);
}

TEST(CMessageBox, EscapeIsNotTakenForTheFirstButton)
{
  // The timer fires once the box runs its own event loop and closes it with no button pressed. The
  // result must then be -1, since 0 would read as "Yes".
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  EXPECT_EQ(CMessageBox::question(nullptr, "Prompt", "Stop recording?", "Yes", "No"), -1);
}

TEST(CMessageBox, DeviceTextsAreShownAsPlainText)
{
  // Under Qt's default text format the tags in this message would be taken for rich text, so a
  // device name could format the box or name an image to load.
  const auto answer = whenBoxOpens(0, [](CMessageBox* box) {
    EXPECT_EQ(box->findChild<QLabel*>("qt_msgbox_label")->textFormat(), Qt::PlainText);
  });
  CMessageBox::warning(nullptr, "Prompt", "<b>Cam</b> <img src=x>", "OK");
}

TEST(CMessageBox, WithoutFitTheWholeParentIsDarkenedWhileTheBoxIsOpen)
{
  QWidget window;
  window.setGeometry(100, 100, 640, 480);
  window.show();
  // The round without fit comes first, and its dark layer must be gone when the call returns;
  // otherwise the second round would find the old layer where it expects none.
  for (bool fit : {false, true}) {
    const auto answer = whenBoxOpens(1, [&window, fit](CMessageBox* box) {
      auto* overlay = window.findChild<CDimOverlay*>();
      if (fit) {
        EXPECT_EQ(overlay, nullptr) << "with fit only the message frame covers the parent";
      } else {
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(overlay->isVisible());
        EXPECT_EQ(overlay->geometry(), window.rect());
      }
      EXPECT_TRUE(box->isWindow());
      EXPECT_LT(box->width(), window.width());
      // The box is a window of its own, so its geometry is in screen coordinates like the
      // parent's. The parent's middle is 419, 339, and the tolerance of 1 takes up the rounding
      // when a size is halved.
      const QPoint centre = box->geometry().center();
      EXPECT_NEAR(centre.x(), window.geometry().center().x(), 1);
      EXPECT_NEAR(centre.y(), window.geometry().center().y(), 1);
    });
    EXPECT_EQ(
        CMessageBox::question(&window, "Prompt", "Cancel the download?", "Yes", "No", QString(), 0, -1, fit),
        1);
    EXPECT_EQ(window.findChild<CDimOverlay*>(), nullptr) << "the dark layer goes with the box";
  }
}

TEST(CMessageBox, ABoxWithoutParentIsCentredOnThePrimaryScreenAndReturns)
{
  // Number 2 is the third button, "C", so this also covers a box with three buttons. The centre is
  // that of the available area, which leaves out task bars and the like.
  const auto answer = whenBoxOpens(2, [](CMessageBox* box) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_NEAR(box->geometry().center().x(), screen.center().x(), 1);
    EXPECT_NEAR(box->geometry().center().y(), screen.center().y(), 1);
  });
  EXPECT_EQ(
      CMessageBox::showMessageBox(nullptr, CMessageBox::Information, "Prompt", "Pick one", "A", "B", "C"), 2);
}
