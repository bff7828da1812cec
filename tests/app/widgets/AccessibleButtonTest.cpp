// Buttons as a screen reader meets them: Qt's names, roles and states, and
// every action that presses a button clicks it as the mouse does - also
// "Toggle" on a button that stays pressed, which in Qt flips it without the
// click that the pages act on - read from the button as it is at the time.
#include "widgets/AccessibleButton.h"

#include "AppTestSupport.h"

#include <QAccessible>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Counts what the spy already holds before it waits, so a click delivered inside the action call
// passes at once. A later one gets up to 60 seconds, and the first wait that runs out answers
// false.
bool waitForClicks(QSignalSpy& clicks, int count)
{
  while (clicks.size() < count)
    if (!clicks.wait(60000))
      return false;
  return true;
}

// Each row builds a fresh button, checks what its interface reports, then triggers the row's own
// action followed by the press action, and compares the number of clicks and the checked state
// with the row.
TEST(CAccessibleButton, EveryPressingActionClicksOnceAndNamesRolesAndStatesAreQts)
{
  const struct {
    const char* kind;
    std::function<QAbstractButton*()> make;
    QString name;
    QAccessible::Role role;
    QString action;
    // State after the row's action and then a press. A check box goes on and off again, so false;
    // a radio button stays on, so true; a plain push button is not checkable and stays false.
    bool checkedAfterTwo;
  } cases[] = {
      {"checkable tool button named by the page",
       [] {
         // Carries both an accessible name and a text. The row expects "Record" and not "REC", so
         // the accessible name has to win over the text.
         auto* button = new QToolButton;
         button->setCheckable(true);
         button->setAccessibleName(QStringLiteral("Record"));
         button->setText(QStringLiteral("REC"));
         return button;
       },
       QStringLiteral("Record"), QAccessible::CheckBox, QAccessibleActionInterface::toggleAction(), false},
      {"check box with a mnemonic", [] { return new QCheckBox(QStringLiteral("&Remember && keep")); },
       QStringLiteral("Remember & keep"), QAccessible::CheckBox, QAccessibleActionInterface::toggleAction(), false},
      {"radio button", [] { return new QRadioButton(QStringLiteral("Manual")); }, QStringLiteral("Manual"),
       QAccessible::RadioButton, QAccessibleActionInterface::toggleAction(), true},
      {"push button made checkable after its text",
       [] {
         auto* button = new QPushButton(QStringLiteral("Tour"));
         button->setCheckable(true);
         return button;
       },
       QStringLiteral("Tour"), QAccessible::CheckBox, QAccessibleActionInterface::toggleAction(), false},
      {"plain push button", [] { return new QPushButton(QStringLiteral("Search")); }, QStringLiteral("Search"),
       QAccessible::PushButton, QAccessibleActionInterface::pressAction(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    std::unique_ptr<QAbstractButton> button(c.make());
    button->show();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button.get());
    // The cast tells the application's own interface from the one Qt would supply by itself, which
    // could also pass many of the checks below.
    ASSERT_NE(dynamic_cast<CAccessibleButton*>(face), nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), c.name);
    EXPECT_EQ(face->role(), c.role);
    EXPECT_EQ(face->state().checkable, button->isCheckable());
    EXPECT_FALSE(face->state().checked);
    QAccessibleActionInterface* actions = face->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(c.action)) << qPrintable(actions->actionNames().join(' '));
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    QSignalSpy clicks(button.get(), &QAbstractButton::clicked);
    actions->doAction(c.action);
    ASSERT_TRUE(waitForClicks(clicks, 1));
    // One click checks a checkable button and leaves a plain one unchecked, so comparing with
    // isCheckable() fits both kinds.
    EXPECT_EQ(button->isChecked(), button->isCheckable());
    // Asks the interface obtained before the click, which must report the new state and not the
    // one it began with.
    EXPECT_EQ(face->state().checked, button->isCheckable());
    // Pressed again as the mouse would: a check box is cleared, a radio button stays chosen.
    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(waitForClicks(clicks, 2));
    // The wait ends at two or more clicks; the exact count catches an action that clicked twice.
    EXPECT_EQ(clicks.size(), 2);
    EXPECT_EQ(button->isChecked(), c.checkedAfterTwo);

    button->setEnabled(false);
    // A disabled button must stop offering the press, again through the action interface fetched
    // while it was enabled.
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  }
}

// Both halves query the interface first and change the button afterwards, so a role or action list
// fixed when the interface was made would fail.
TEST(CAccessibleButton, AButtonWithAMenuOpensItAndOneThatBecameCheckableToggles)
{
  QPushButton menuButton(QStringLiteral("More"));
  QMenu menu;
  menu.addAction(QStringLiteral("25"));
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&menuButton);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::PushButton);
  // The menu comes after the interface was made.
  menuButton.setMenu(&menu);
  EXPECT_EQ(face->role(), QAccessible::ButtonMenu);
  EXPECT_TRUE(face->state().hasPopup);
  // The order of the names matters here: opening the menu has to come ahead of the other actions.
  EXPECT_EQ(face->actionInterface()->actionNames().first(), QAccessibleActionInterface::showMenuAction());

  QToolButton toggle;
  QAccessibleInterface* later = QAccessible::queryAccessibleInterface(&toggle);
  toggle.setCheckable(true);
  EXPECT_EQ(later->role(), QAccessible::CheckBox);
  EXPECT_EQ(later->actionInterface()->actionNames().first(), QAccessibleActionInterface::toggleAction());
}

}  // namespace
