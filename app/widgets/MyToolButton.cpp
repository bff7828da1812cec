/*
 * A user's click reaches the page through the clicked connection, a setChecked call through
 * checkStateSet. The QPointer turns null when the page is deleted, hence the tests.
 */
#include "MyToolButton.h"

CMyToolButton::CMyToolButton(const QString& text, QWidget* parent) : QToolButton(parent)
{
  setText(text);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void CMyToolButton::setPage(QWidget* page)
{
  if (m_page)
    disconnect(this, &QToolButton::clicked, m_page, &QWidget::setVisible);
  m_page = page;
  if (m_page)
    connect(this, &QToolButton::clicked, m_page, &QWidget::setVisible);
}

void CMyToolButton::checkStateSet()
{
  QToolButton::checkStateSet();
  if (m_page)
    m_page->setVisible(isChecked());
}
