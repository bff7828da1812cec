/*
 * Draws tool buttons in place of their own paint code. A paint event reaches eventFilter, which
 * has paint build a style option from the button's current state and pass it to the button's own
 * style. The option is filled in steps that depend on each other, so their order in
 * initStyleOption matters.
 */
#include "ToolButtonPainter.h"

#include <QAction>
#include <QEvent>
#include <QStyleOptionToolButton>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

CToolButtonPainter* CToolButtonPainter::instance()
{
  // Kept until the process ends, like the buttons of the cells it serves.
  static CToolButtonPainter* painter = new CToolButtonPainter;
  return painter;
}

bool CToolButtonPainter::eventFilter(QObject* watched, QEvent* event)
{
  if (event->type() != QEvent::Paint)
    return QObject::eventFilter(watched, event);
  auto* button = qobject_cast<QToolButton*>(watched);
  if (!button)
    return QObject::eventFilter(watched, event);
  paint(button);
  // Reports the event as handled; otherwise the button's own painting would follow and cover this
  // one.
  return true;
}

void CToolButtonPainter::paint(QToolButton* button)
{
  // Painting on a widget is allowed here because the filter runs while its paint event is being
  // delivered.
  QPainter painter(button);
  QStyle* style = button->style();
  QStyleOptionToolButton option;
  initStyleOption(button, &option);
  style->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, button);
}

namespace {

void addStateFlags(const QToolButton* button, QStyleOptionToolButton* option)
{
  const bool down = button->isDown();
  const bool checked = button->isChecked();
  if (down)
    option->state |= QStyle::State_Sunken | QStyle::State_AutoRaise;
  if (checked)
    option->state |= QStyle::State_On | QStyle::State_Selected;
  if (button->autoRaise())
    option->state |= QStyle::State_AutoRaise;
  // At rest a button ends up raised and sunken, a checked one on, selected and sunken, a pressed
  // one sunken with auto-raise.
  if (!checked && !down)
    option->state |= QStyle::State_Raised;
  // Deliberately both raised and sunken at rest: the face the cells'
  // title-bar buttons are drawn with.
  if (!down)
    option->state |= QStyle::State_Sunken;
}

void addSubControls(const QToolButton* button, QStyleOptionToolButton* option)
{
  option->subControls = QStyle::SC_ToolButton;
  option->activeSubControls = QStyle::SC_None;
  option->features = QStyleOptionToolButton::None;
  if (button->popupMode() == QToolButton::MenuButtonPopup) {
    option->subControls |= QStyle::SC_ToolButtonMenu;
    option->features |= QStyleOptionToolButton::MenuButtonPopup;
  }
  // Set for a button that isn't held down, without asking whether the mouse is over it.
  if (!button->isDown())
    option->activeSubControls |= QStyle::SC_ToolButton;
  if (button->arrowType() != Qt::NoArrow)
    option->features |= QStyleOptionToolButton::Arrow;
  if (button->popupMode() == QToolButton::DelayedPopup)
    option->features |= QStyleOptionToolButton::PopupDelay;
}

Qt::ToolButtonStyle resolvedStyle(const QToolButton* button, const QStyleOptionToolButton* option)
{
  Qt::ToolButtonStyle style = button->toolButtonStyle();
  if (style == Qt::ToolButtonFollowStyle)
    style = Qt::ToolButtonStyle(button->style()->styleHint(QStyle::SH_ToolButtonStyle, option, button));
  const QAction* action = button->defaultAction();
  // A low-priority action gives up its text when it would stand beside the icon.
  if (style == Qt::ToolButtonTextBesideIcon && action && action->priority() < QAction::NormalPriority)
    style = Qt::ToolButtonIconOnly;
  // With nothing to draw but text, the text wins: a button labelled "Close" without icon or arrow
  // becomes text-only even if icon-only was asked for.
  if (option->icon.isNull() && option->arrowType == Qt::NoArrow) {
    if (!option->text.isEmpty())
      style = Qt::ToolButtonTextOnly;
    else if (style != Qt::ToolButtonTextOnly)
      style = Qt::ToolButtonIconOnly;
  }
  return style;
}

}  // namespace

void CToolButtonPainter::initStyleOption(const QToolButton* button, QStyleOptionToolButton* option)
{
  // Must come first: it assigns the state afresh, and addStateFlags only adds flags to it.
  option->initFrom(button);
  option->iconSize = button->iconSize();
  option->text = button->text();
  option->icon = button->icon();
  option->arrowType = button->arrowType();
  addStateFlags(button, option);
  addSubControls(button, option);
  // Needs the icon, text and arrow set above, since resolvedStyle reads them from the option.
  option->toolButtonStyle = resolvedStyle(button, option);
  option->pos = button->pos();
  option->font = button->font();
}
