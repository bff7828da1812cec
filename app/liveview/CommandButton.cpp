#include "CommandButton.h"

#include <QMouseEvent>

CCommandButton::CCommandButton(QWidget* parent) : QToolButton(parent)
{
  setStyleSheet(QStringLiteral("border-radius:0px;"));
}

void CCommandButton::mousePressEvent(QMouseEvent* event)
{
  QToolButton::mousePressEvent(event);
  if (event->button() == Qt::LeftButton)
    emit clicked(m_commandId, 1);
}

// The base handling runs first, so a checkable button reports the state the
// click has just given it.
void CCommandButton::mouseReleaseEvent(QMouseEvent* event)
{
  QToolButton::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton)
    emit clicked(m_commandId, isCheckable() && isChecked() ? 1 : 0);
}
