/*
 * Lays out the widgets handed to it side by side, without gaps or margins, and remembers the tag
 * of the latest one.
 */
#include "ItemOperationWidget.h"

#include <QHBoxLayout>

CItemOperationWidget::CItemOperationWidget(QWidget* parent) : QWidget(parent), m_layout(new QHBoxLayout(this))
{
  setObjectName("ItemOperationWidget");
  m_layout->setSpacing(0);
  m_layout->setContentsMargins(0, 0, 0, 0);
}

void CItemOperationWidget::addWidget(QWidget* widget, int tag)
{
  if (!widget)
    return;
  m_layout->addWidget(widget);
  m_lastTag = tag;
}
