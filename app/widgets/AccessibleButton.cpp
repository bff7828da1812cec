/*
 * Answers a screen reader from the live button and keeps no copy of its state. A menu takes
 * precedence over being checkable in the role, in the action names and in what an action does, so
 * the three agree. Whatever the button itself does not settle goes to QAccessibleWidget.
 */
#include "AccessibleButton.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

CAccessibleButton::CAccessibleButton(QWidget* button) : QAccessibleWidget(button) {}

QAbstractButton* CAccessibleButton::button() const
{
  return qobject_cast<QAbstractButton*>(object());
}

QMenu* CAccessibleButton::menu() const
{
  if (auto* push = qobject_cast<QPushButton*>(object()))
    return push->menu();
  // A tool button without a menu of its own may still get one through its default action.
  if (auto* tool = qobject_cast<QToolButton*>(object())) {
    if (tool->menu())
      return tool->menu();
    if (tool->defaultAction())
      return tool->defaultAction()->menu();
  }
  return nullptr;
}

QAccessible::Role CAccessibleButton::role() const
{
  if (menu())
    return QAccessible::ButtonMenu;
  // Among checkable buttons, auto-exclusive ones are radio buttons, since checking one unchecks
  // its siblings.
  if (button()->isCheckable())
    return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
  return QAccessible::PushButton;
}

QAccessible::State CAccessibleButton::state() const
{
  QAccessible::State state = QAccessibleWidget::state();
  const QAbstractButton* pressed = button();
  state.checkable = pressed->isCheckable();
  state.checked = pressed->isChecked();
  if (auto* box = qobject_cast<const QCheckBox*>(pressed))
    state.checkStateMixed = box->checkState() == Qt::PartiallyChecked;
  state.pressed = pressed->isDown();
  if (auto* push = qobject_cast<const QPushButton*>(pressed))
    state.defaultButton = push->isDefault();
  if (auto* tool = qobject_cast<const QToolButton*>(pressed))
    state.hotTracked = tool->autoRaise();
  state.hasPopup = menu() != nullptr;
  return state;
}

QString CAccessibleButton::text(QAccessible::Text type) const
{
  if (type == QAccessible::Name) {
    QString name = widget()->accessibleName();
    if (name.isEmpty()) {
      // The mnemonic's marker is no part of the name; a doubled one is an ampersand.
      name = button()->text();
      // Doubled markers are parked as \x01 while the single ones are removed: "Save && E&xit" ends
      // as "Save & Exit". Removing single ones first would lose the real ampersand.
      name.replace(QLatin1String("&&"), QLatin1String("\x01"));
      name.remove(QLatin1Char('&'));
      name.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    }
    // A button with neither an accessible name nor text, such as one with only an icon, falls
    // through to the base class.
    if (!name.isEmpty())
      return name;
  }
  return QAccessibleWidget::text(type);
}

QStringList CAccessibleButton::actionNames() const
{
  QStringList names;
  if (widget()->isEnabled()) {
    if (menu())
      names << showMenuAction();
    else if (button()->isCheckable())
      names << toggleAction() << pressAction();
    else
      names << pressAction();
  }
  return names + QAccessibleWidget::actionNames();
}

void CAccessibleButton::doAction(const QString& name)
{
  // Toggle and press are one request here. Names other than these and the menu action belong to
  // the base class.
  const bool click = name == toggleAction() || name == pressAction();
  if (!click && name != showMenuAction()) {
    QAccessibleWidget::doAction(name);
    return;
  }
  // Checked again here because the button may have been disabled since its actions were listed.
  if (!widget()->isEnabled())
    return;
  // With a menu present, press and toggle open it as well.
  if (menu()) {
    if (auto* push = qobject_cast<QPushButton*>(object()))
      push->showMenu();
    else if (auto* tool = qobject_cast<QToolButton*>(object()))
      tool->showMenu();
    return;
  }
  // Later, as a click of the mouse: a click that opens a dialog must not
  // hold the screen reader's call until the dialog closes.
  button()->animateClick();
}

QStringList CAccessibleButton::keyBindingsForAction(const QString& name) const
{
  if (name == pressAction() && !button()->shortcut().isEmpty())
    return {button()->shortcut().toString()};
  return QAccessibleWidget::keyBindingsForAction(name);
}
