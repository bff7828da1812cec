#pragma once

#include <QAccessibleWidget>

class QAbstractButton;
class QMenu;

// A button as a screen reader meets it, in place of Qt's: Qt offers only
// "Toggle" for a button that stays pressed (a page's tab, a panel toggle,
// Maximise, a cell's Record), which flips its check state without a click,
// so the tabs and toggles that act on their click did nothing. Here "Toggle"
// and "Press" click the button as the mouse does. Whether a button stays
// pressed or has a menu can change after its interface was made (a button
// made with its text is asked for before it is made checkable), so every
// answer reads the button as it is now; names, roles and states are Qt's.
class CAccessibleButton : public QAccessibleWidget {
public:
  explicit CAccessibleButton(QWidget* button);

  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text type) const override;
  QStringList actionNames() const override;
  void doAction(const QString& name) override;
  QStringList keyBindingsForAction(const QString& name) const override;

private:
  QAbstractButton* button() const;
  QMenu* menu() const;
};
