// The PTZ panel: the command code and value of every control, the speed
// slider sending only changes, the modal cruise dialog whose commands pass
// through, and the placement on the primary screen.
#include "liveview/CommandButton.h"
#include "liveview/PTZButtons.h"
#include "liveview/PointTourDialog.h"
#include "liveview/PtzCtrlPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Operates each control of the PTZ panel and compares the ptzContral signal, a code and a value,
// with the expected pair. Held buttons send 1 on press and 0 on release, the slider sends its
// position, and the preset and cruise buttons send the number chosen in their combo. The cruise
// dialog's commands leave through a separate signal, cruiseControl. The remaining tests cover the
// starting state, the placement after a resize and the change of language.
QList<QVariant> pair(int a, int b)
{
  return {a, b};
}

}  // namespace

TEST(CPtzCtrlPanel, StartsAsAFramelessPanelAtSpeedFive)
{
  CPtzCtrlPanel panel;
  EXPECT_EQ(panel.objectName(), "PtzCtrlPanel");
  EXPECT_TRUE(panel.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(panel.isWindow());
  EXPECT_EQ(panel.windowTitle(), "PTZ");
  EXPECT_EQ(panel.speedSlider()->minimum(), 1);
  EXPECT_EQ(panel.speedSlider()->maximum(), 8);
  EXPECT_EQ(panel.speedSlider()->pageStep(), 1);
  EXPECT_EQ(panel.speedSlider()->value(), 5);
  EXPECT_EQ(panel.speedLabel()->text(), "5");
  ASSERT_EQ(panel.presetCombo()->count(), 64);
  EXPECT_EQ(panel.presetCombo()->itemText(63), "64");
  ASSERT_EQ(panel.cruiseCombo()->count(), 1);
  EXPECT_EQ(panel.cruiseCombo()->itemText(0), "1");
  // As a child of the panel, the dialog is deleted together with it.
  EXPECT_EQ(panel.tourDialog()->parent(), &panel);
  EXPECT_FALSE(panel.isVisible());
}

TEST(CPtzCtrlPanel, LensButtonsAndRingSendTheirCodeOnPressAndRelease)
{
  // Rows follow the order of lensButtons(), which is not the order of the codes: the iris pair
  // comes before focus, and its reduce button has the higher code, 13 against 12.
  const struct {
    const char* tip;
    int code;
  } cases[] = {{"ZoomReduce", 8}, {"ZoomAdd", 9},     {"IrisReduce", 13},
               {"IrisAdd", 12},   {"FocusReduce", 10}, {"FocusAdd", 11}};
  CPtzCtrlPanel panel;
  ASSERT_EQ(panel.lensButtons().size(), 6);
  for (int i = 0; i < 6; ++i) {
    CCommandButton* button = panel.lensButtons()[i];
    SCOPED_TRACE(cases[i].tip);
    EXPECT_EQ(button->toolTip(), QLatin1String(cases[i].tip));
    EXPECT_EQ(button->iconSize(), QSize(16, 16));
    QSignalSpy spy(&panel, &CPtzCtrlPanel::ptzContral);
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0), pair(cases[i].code, 1));
    EXPECT_EQ(spy.at(1), pair(cases[i].code, 0));
  }
  // The down-left wedge, pressed where the ring puts it.
  QSignalSpy spy(&panel, &CPtzCtrlPanel::ptzContral);
  // Index 5 is the wedge's place in the ring's child order, and its code happens to be 5 as well.
  // The events go straight to this button, so the window's child look-up takes no part. The point
  // can be given in ring coordinates because every button covers the whole ring from (0, 0).
  CCommandButton* downLeft = panel.directionButtons()->findChildren<CCommandButton*>().at(5);
  QTest::mousePress(downLeft, Qt::LeftButton, {}, QPoint(22, 70));
  QTest::mouseRelease(downLeft, Qt::LeftButton, {}, QPoint(22, 70));
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy.at(0), pair(5, 1));
  EXPECT_EQ(spy.at(1), pair(5, 0));
}

TEST(CPtzCtrlPanel, SpeedSliderSendsEachNewValueOnce)
{
  CPtzCtrlPanel panel;
  QSignalSpy spy(&panel, &CPtzCtrlPanel::ptzContral);
  QSlider* slider = panel.speedSlider();
  // Imitates a drag from the starting value 5. Each step to 6, 7 and 8 changes the value and sends
  // code 24 with it. Letting go at 8 changes nothing more, so the count stays at three.
  slider->setSliderDown(true);
  for (int position : {6, 7, 8})
    slider->setSliderPosition(position);
  slider->setSliderDown(false);
  ASSERT_EQ(spy.count(), 3);
  EXPECT_EQ(spy.at(0), pair(24, 6));
  EXPECT_EQ(spy.at(1), pair(24, 7));
  EXPECT_EQ(spy.at(2), pair(24, 8));
  EXPECT_EQ(panel.speedLabel()->text(), "8");
  slider->setValue(8);
  EXPECT_EQ(spy.count(), 3) << "the value it already has sends nothing";
}

TEST(CPtzCtrlPanel, PresetAndCruiseButtonsSendTheComboNumbers)
{
  CPtzCtrlPanel panel;
  // The item "64" is row 63, so a button that sent the row instead of the number would be noticed.
  panel.presetCombo()->setCurrentText(QStringLiteral("64"));
  const struct {
    QToolButton* button;
    QList<QVariant> sent;
  } cases[] = {{panel.gotoButton(), pair(14, 64)},       {panel.presetAddButton(), pair(15, 64)},
               {panel.presetDeleteButton(), pair(16, 64)}, {panel.cruiseStartButton(), pair(17, 1)},
               {panel.cruiseStopButton(), pair(18, 1)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent.at(0).toInt());
    EXPECT_FALSE(c.button->toolTip().isEmpty());
    EXPECT_EQ(c.button->accessibleName(), c.button->toolTip());
    QSignalSpy spy(&panel, &CPtzCtrlPanel::ptzContral);
    QTest::mouseClick(c.button, Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0), c.sent);
  }
}

TEST(CPtzCtrlPanel, EditRunsTheCruiseDialogModallyAndItsCommandsPassThrough)
{
  CPtzCtrlPanel panel;
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  // The click is later sent to the panel's window, so the button's centre is converted to panel
  // coordinates. This is done after the panel is shown, when its layout has placed the button.
  const QPoint gotoAt = panel.gotoButton()->mapTo(&panel, panel.gotoButton()->rect().center());
  QSignalSpy cruise(&panel, &CPtzCtrlPanel::cruiseControl);
  QSignalSpy ptz(&panel, &CPtzCtrlPanel::ptzContral);
  QWidget* modal = nullptr;
  // Starts at -1 so that a timer that never ran is not mistaken for a count of 0.
  int ptzWhileOpen = -1;
  // Has to be queued before the click on the edit button, because that click does not return while
  // the modal dialog runs. The dialog's own event loop then fires the timer.
  QTimer::singleShot(0, &panel, [&] {
    modal = QApplication::activeModalWidget();
    // A click from the window system on the panel is blocked while the dialog runs.
    QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, gotoAt);
    ptzWhileOpen = ptz.count();
    QTest::mouseClick(panel.tourDialog()->clearButton(), Qt::LeftButton);
    // Ends the dialog's event loop; without it the click on the edit button would never return.
    panel.tourDialog()->reject();
  });
  QTest::mouseClick(panel.cruiseEditButton(), Qt::LeftButton);
  EXPECT_EQ(modal, panel.tourDialog());
  EXPECT_EQ(ptzWhileOpen, 0);
  ASSERT_EQ(cruise.count(), 1);
  EXPECT_EQ(cruise.at(0), QList<QVariant>({21, 1, 0, 0}));
  EXPECT_FALSE(panel.tourDialog()->isVisible());
  QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, gotoAt);
  EXPECT_EQ(ptz.count(), 1) << "the same click reaches the panel once the dialog is closed";
}

TEST(CPtzCtrlPanel, EveryResizeCentresItOnThePrimaryScreen)
{
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  CPtzCtrlPanel panel;
  panel.show();
  // The last size is 400 wider than the available area, so centring alone gives (w - (w + 400)) /
  // 2 = -200. The expected x is then held at the left edge of the area, which keeps the panel's
  // left side on the screen.
  for (const QSize& size : {QSize(260, 300), QSize(300, 320), QSize(area.width() + 400, 320)}) {
    SCOPED_TRACE(size.width());
    panel.resize(size);
    // Uses the width the panel really has, which a minimum size could make larger than the one
    // requested.
    const int x = std::max((area.width() - panel.width()) / 2, area.left());
    const int y = std::max((area.height() - panel.height()) / 2, area.top());
    EXPECT_EQ(panel.pos(), QPoint(x, y));
  }
}

TEST(CPtzCtrlPanel, TextsFollowTheInstalledLanguage)
{
  CPtzCtrlPanel panel;
  QTranslator german;
  ASSERT_TRUE(german.load(QStringLiteral("de_DE"), QStringLiteral(AMBREL_BIN_DIR "/translations")));
  QCoreApplication::installTranslator(&german);
  // The application posts the change to every window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  CCommandButton* up = panel.directionButtons()->findChildren<CCommandButton*>().at(0);
  // The shown texts are copied as the table is built, so it has to come after the language change
  // has been delivered.
  const struct {
    QString shown;
    const char* german;
  } texts[] = {{panel.windowTitle(), "PTZ"},
               {panel.lensButtons().at(0)->toolTip(), "Zoom verkleinern"},
               {panel.lensButtons().at(2)->accessibleName(), "Iris schließen"},
               {panel.cruiseEditButton()->toolTip(), "Tour bearbeiten"},
               {up->toolTip(), "Hoch"},
               {panel.tourDialog()->windowTitle(), "Preset-Tour"},
               {panel.tourDialog()->addButton()->text(), "Hinzufügen"}};
  for (const auto& t : texts)
    EXPECT_EQ(t.shown, QString::fromUtf8(t.german));
  // Removing the translator posts another language change, which needs the same delivery before
  // the source texts are back.
  QCoreApplication::removeTranslator(&german);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  EXPECT_EQ(panel.lensButtons().at(0)->toolTip(), "ZoomReduce");
  EXPECT_EQ(panel.tourDialog()->windowTitle(), "CPointTourDialog");
}
