/*
 * Builds the shared widgets as children of the page, so Qt deletes them with it, and returns plain
 * pointers. saveButtonRow() wires its buttons to the page, while placeholderBody() leaves its
 * Cancel button for the caller to connect.
 */
#include "ConfigPageLayout.h"

#include "ConfigPageBase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

QToolButton* CConfigPageLayout::commonButton(const QString& text, QWidget* parent)
{
  auto* button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("CommonToolButton"));
  button->setText(text);
  button->setMinimumSize(kButtonWidth, kButtonHeight);
  button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  return button;
}

QHBoxLayout* CConfigPageLayout::saveButtonRow(CConfigPageBase* page, Buttons* buttons)
{
  // The row has no parent yet; the caller takes it over by adding it to a layout.
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  const Buttons made{commonButton(tr("Apply"), page), commonButton(tr("OK"), page), commonButton(tr("Cancel"), page)};
  // The tests and accessibility tools find them by these names.
  made.apply->setAccessibleName(made.apply->text());
  made.ok->setAccessibleName(made.ok->text());
  made.cancel->setAccessibleName(made.cancel->text());
  row->addStretch(1);
  row->addWidget(made.apply);
  row->addWidget(made.ok);
  row->addWidget(made.cancel);
  QObject::connect(made.apply, &QToolButton::clicked, page, &CConfigPageBase::onApply);
  QObject::connect(made.ok, &QToolButton::clicked, page, &CConfigPageBase::onOK);
  // Connected signal to signal, so a click leaves the form and the record untouched.
  QObject::connect(made.cancel, &QToolButton::clicked, page, &CConfigPageBase::returnToMainPanel);
  // Registering sets the state at once: both buttons start disabled on a page without a delivered
  // answer. Cancel is not registered and does not follow canSave().
  page->addSaveButton(made.apply);
  page->addSaveButton(made.ok);
  if (buttons)
    *buttons = made;
  return row;
}

QToolButton* CConfigPageLayout::placeholderBody(QWidget* page, const QString& title, bool withCancel)
{
  // This becomes the page's own layout, so the page must not have one already.
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(40, 40, 40, 30);
  auto* heading = new QLabel(title, page);
  heading->setObjectName(QStringLiteral("PageTitle"));
  // Shows a title containing markup characters literally.
  heading->setTextFormat(Qt::PlainText);
  column->addWidget(heading);
  column->addStretch(1);
  if (!withCancel)
    return nullptr;
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  QToolButton* cancel = commonButton(tr("Cancel"), page);
  row->addWidget(cancel);
  column->addLayout(row);
  return cancel;
}
