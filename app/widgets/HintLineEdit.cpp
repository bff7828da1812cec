/*
 * Narrows how the field gains focus by switching its focus policy and filtering focus events.
 */
#include "HintLineEdit.h"

#include <QCursor>
#include <QFocusEvent>

HintLineEdit::HintLineEdit(QWidget* parent) : QLineEdit(parent), m_defaultFocusPolicy(focusPolicy()) {}

void HintLineEdit::setMouseFocusOnly(bool on)
{
  if (on == m_mouseFocusOnly)
    return;
  m_mouseFocusOnly = on;
  setFocusPolicy(on ? Qt::NoFocus : m_defaultFocusPolicy);
}

void HintLineEdit::mousePressEvent(QMouseEvent* event)
{
  // The NoFocus policy keeps a click from giving focus, so it is taken by hand here.
  if (m_mouseFocusOnly && !hasFocus())
    setFocus(Qt::OtherFocusReason);
  QLineEdit::mousePressEvent(event);
}

void HintLineEdit::focusInEvent(QFocusEvent* event)
{
  const bool fromActivation =
      event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
  // Focus from activation still gets through when the mouse is over the field.
  if (m_mouseFocusOnly && fromActivation && !rect().contains(mapFromGlobal(QCursor::pos()))) {
    event->ignore();
    return;
  }
  QLineEdit::focusInEvent(event);
}
