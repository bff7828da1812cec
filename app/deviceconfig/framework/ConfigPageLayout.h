// The pieces every configuration page lays out alike: the skin's
// "CommonToolButton" buttons, the Apply / OK / Cancel row wired to the page,
// and the body of a page whose form a later change fills in.
#pragma once

#include <QCoreApplication>
#include <QString>

class CConfigPageBase;
class QHBoxLayout;
class QToolButton;
class QWidget;

class CConfigPageLayout {
  Q_DECLARE_TR_FUNCTIONS(CConfigPageLayout)

public:
  static constexpr int kButtonWidth = 80;
  static constexpr int kButtonHeight = 35;

  // A button the skin's style sheet styles ("CommonToolButton"), at least
  // 80 x 35 pixels.
  static QToolButton* commonButton(const QString& text, QWidget* parent);

  struct Buttons {
    QToolButton* apply;   // toolButtonApply: saves and stays
    QToolButton* ok;      // toolButtonOK: saves and returns to the panel
    QToolButton* cancel;  // toolButtonCancel: returns without a save
  };
  // Apply, OK and Cancel at the right of a row, wired to the page; Apply and
  // OK follow the page's canSave().
  static QHBoxLayout* saveButtonRow(CConfigPageBase* page, Buttons* buttons = nullptr);
  // A title and, unless the page is a tab, a Cancel button (returns, saves
  // nothing) on a page whose form is not built yet; the page connects the
  // button to its return. Null without the button.
  static QToolButton* placeholderBody(QWidget* page, const QString& title, bool withCancel = true);
};
