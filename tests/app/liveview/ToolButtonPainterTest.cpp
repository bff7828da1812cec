// The tool-button painter: it takes over only the paint events of tool
// buttons, leaves other widgets and events alone, and fills the style option
// with its own state rules.
#include "liveview/ToolButtonPainter.h"

#include <QAction>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Counts what reaches the button's own handlers.
class CountingButton : public QToolButton {
public:
  // Counts only paint events that reach the button itself. A filter returning true keeps
  // paintEvent from running, so zero after a grab means the filter took the paint.
  int paints = 0;
  int enters = 0;

protected:
  void paintEvent(QPaintEvent* event) override
  {
    ++paints;
    QToolButton::paintEvent(event);
  }
  void enterEvent(QEnterEvent* event) override
  {
    ++enters;
    QToolButton::enterEvent(event);
  }
};

// Compares every pixel with the top left one and stops at the first difference, so an evenly
// filled image gives false. The image must not be empty, because pixel (0, 0) is read before any
// size check.
bool hasTwoColours(const QImage& image)
{
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != first)
        return true;
  return false;
}

}  // namespace

TEST(CToolButtonPainter, IsOneInstance)
{
  EXPECT_EQ(CToolButtonPainter::instance(), CToolButtonPainter::instance());
  // Without a parent, the shared filter is not deleted along with some widget while others still
  // have it installed.
  EXPECT_EQ(CToolButtonPainter::instance()->parent(), nullptr);
}

TEST(CToolButtonPainter, LeavesALabelAsItWas)
{
  QLabel label(QStringLiteral("Camera 1"));
  label.resize(120, 30);
  // Taken before the filter goes in, so the second grab has an untouched picture to be compared
  // with.
  const QImage before = label.grab().toImage();
  label.installEventFilter(CToolButtonPainter::instance());
  EXPECT_EQ(label.grab().toImage(), before);
  QPaintEvent paint(label.rect());
  // Returning false tells Qt to go on and deliver the event to the label.
  EXPECT_FALSE(CToolButtonPainter::instance()->eventFilter(&label, &paint));
}

TEST(CToolButtonPainter, PaintsToolButtonsInsteadOfTheirOwnPaint)
{
  CountingButton button;
  button.setText(QStringLiteral("PTZ"));
  button.resize(60, 28);
  // The grab sends a real paint event without showing the button. This first one runs without the
  // filter and proves that the counter works; otherwise the zero expected further down would prove
  // nothing.
  button.grab();
  ASSERT_GT(button.paints, 0) << "without the painter the button paints itself";
  button.paints = 0;
  button.installEventFilter(CToolButtonPainter::instance());
  const QImage painted = button.grab().toImage();
  EXPECT_EQ(button.paints, 0);
  EXPECT_TRUE(hasTwoColours(painted)) << "the painter drew the button's face";
}

TEST(CToolButtonPainter, ClicksAndHoverKeepTheirHandling)
{
  CountingButton button;
  button.setAutoRaise(true);
  button.resize(40, 24);
  button.installEventFilter(CToolButtonPainter::instance());
  QSignalSpy clicked(&button, &QToolButton::clicked);
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicked.count(), 1);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  // sendEvent runs the installed filters before the button's own handler, so the count of one
  // shows that the filter let the event through.
  QCoreApplication::sendEvent(&button, &enter);
  EXPECT_EQ(button.enters, 1);

  // Whatever is not a paint event goes on to the button (a paint event sent
  // outside a paint would have no device to draw on; the grab test covers it).
  for (QEvent::Type type : {QEvent::HoverEnter, QEvent::Enter, QEvent::Leave, QEvent::MouseButtonPress,
                            QEvent::Resize}) {
    // A bare QEvent carries only its type, which is enough for the filter's decision. It is handed
    // to the filter and not sent to the button, whose handlers would cast it to the matching event
    // class.
    QEvent event(type);
    EXPECT_FALSE(CToolButtonPainter::instance()->eventFilter(&button, &event)) << int(type);
  }
}

TEST(CToolButtonPainter, StateFlagsFollowHeldAndChecked)
{
  using S = QStyle::StateFlag;
  // Each case names the flags that must be set and those that must not. A flag in neither list is
  // left open: the auto-raise case, for example, says nothing about State_Sunken.
  const struct {
    const char* name;
    bool down, checked, autoRaise;
    QStyle::State present, absent;
  } cases[] = {
      {"at rest: raised and sunken", false, false, false, S::State_Raised | S::State_Sunken,
       S::State_On | S::State_Selected | S::State_AutoRaise},
      {"held: sunken and auto-raise", true, false, false, S::State_Sunken | S::State_AutoRaise, S::State_Raised},
      {"checked: on and selected", false, true, false, S::State_On | S::State_Selected | S::State_Sunken,
       S::State_Raised},
      {"auto-raise property", false, false, true, S::State_AutoRaise | S::State_Raised, S::State_On},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QToolButton button;
    // Must come before setChecked, which a button that is not checkable ignores.
    button.setCheckable(true);
    button.setChecked(c.checked);
    button.setDown(c.down);
    button.setAutoRaise(c.autoRaise);
    QStyleOptionToolButton option;
    CToolButtonPainter::initStyleOption(&button, &option);
    // Comparing with the whole mask demands all of the listed flags; testing for non-zero would be
    // content with one of them.
    EXPECT_EQ(option.state & c.present, c.present);
    EXPECT_EQ(option.state & c.absent, QStyle::State(S::State_None));
    // At rest the button is exactly the active sub-control. While it is held the value only has to
    // be something else.
    EXPECT_EQ(option.activeSubControls == QStyle::SC_ToolButton, !c.down);
  }
}

TEST(CToolButtonPainter, FeaturesNeverSayHasMenu)
{
  // setMenu does not take ownership, so one menu serves all three buttons and has to outlive them.
  QMenu menu;
  const struct {
    QToolButton::ToolButtonPopupMode mode;
    QStyleOptionToolButton::ToolButtonFeatures features;
    bool menuPart;
  } cases[] = {
      {QToolButton::DelayedPopup, QStyleOptionToolButton::PopupDelay, false},
      {QToolButton::MenuButtonPopup, QStyleOptionToolButton::MenuButtonPopup, true},
      {QToolButton::InstantPopup, QStyleOptionToolButton::None, false},
  };
  for (const auto& c : cases) {
    QToolButton button;
    button.setMenu(&menu);
    button.setPopupMode(c.mode);
    QStyleOptionToolButton option;
    CToolButtonPainter::initStyleOption(&button, &option);
    // Full equality, not a mask: a HasMenu flag beside the expected one would fail here, although
    // every button in the loop has a menu.
    EXPECT_EQ(option.features, c.features) << int(c.mode);
    EXPECT_EQ(bool(option.subControls & QStyle::SC_ToolButtonMenu), c.menuPart) << int(c.mode);
  }
  QToolButton arrow;
  arrow.setArrowType(Qt::DownArrow);
  QStyleOptionToolButton option;
  CToolButtonPainter::initStyleOption(&arrow, &option);
  // No popup mode is set on this button, so QToolButton's default, DelayedPopup, adds PopupDelay
  // to the arrow even without a menu.
  EXPECT_EQ(option.features, QStyleOptionToolButton::Arrow | QStyleOptionToolButton::PopupDelay);
}

TEST(CToolButtonPainter, ToolButtonStyleRules)
{
  const QIcon icon(QPixmap(16, 16));
  // The first two cases differ only in the action's priority: low priority drops the text beside
  // the icon. Without an icon, text under icon becomes text only if there is a text and icon only
  // if there is none, while a style of text only stays even with nothing to show.
  const struct {
    const char* name;
    Qt::ToolButtonStyle style;
    bool withIcon, withText, lowPriorityAction;
    Qt::ToolButtonStyle expected;
  } cases[] = {
      {"beside icon, low-priority default action", Qt::ToolButtonTextBesideIcon, true, true, true,
       Qt::ToolButtonIconOnly},
      {"beside icon, normal action", Qt::ToolButtonTextBesideIcon, true, true, false, Qt::ToolButtonTextBesideIcon},
      {"no icon, text", Qt::ToolButtonTextUnderIcon, false, true, false, Qt::ToolButtonTextOnly},
      {"no icon, no text", Qt::ToolButtonTextUnderIcon, false, false, false, Qt::ToolButtonIconOnly},
      {"no icon, no text, text only kept", Qt::ToolButtonTextOnly, false, false, false, Qt::ToolButtonTextOnly},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QToolButton button;
    // The button gets its icon and text from this action through setDefaultAction; an empty QIcon
    // and QString stand for a button that has neither.
    QAction action(c.withIcon ? icon : QIcon(), c.withText ? QStringLiteral("Go") : QString());
    action.setPriority(c.lowPriorityAction ? QAction::LowPriority : QAction::NormalPriority);
    button.setDefaultAction(&action);
    button.setToolButtonStyle(c.style);
    QStyleOptionToolButton option;
    CToolButtonPainter::initStyleOption(&button, &option);
    EXPECT_EQ(option.toolButtonStyle, c.expected);
  }
}
