/*
 * Gives the page a new layout, so the page must not have one yet; plain text shows markup
 * literally.
 */
#include "PageTitle.h"

#include <QLabel>
#include <QVBoxLayout>

QLabel* showPageTitle(QWidget* page, const QString& title)
{
  auto* layout = new QVBoxLayout(page);
  auto* label = new QLabel(title, page);
  label->setObjectName("PageTitle");
  label->setAlignment(Qt::AlignCenter);
  label->setTextFormat(Qt::PlainText);
  layout->addWidget(label);
  return label;
}
