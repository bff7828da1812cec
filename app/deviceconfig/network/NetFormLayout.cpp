/*
 * Static helpers that create and place form widgets and keep no state of their own. A grid has to
 * be attached to its page before addRow or enableBox uses it, because both take the page from the
 * grid's parentWidget(); formGrid and pageGrid see to this by constructing the grid on the page.
 */
#include "NetFormLayout.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

QLineEdit* CNetFormLayout::lineEdit(QWidget* page, const char* name, QLineEdit::EchoMode echo)
{
  auto* edit = new QLineEdit(page);
  edit->setObjectName(QLatin1String(name));
  // This is a minimum that a form can still override, as the FTP page does for its file length.
  edit->setMinimumWidth(kShownWidth);
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  edit->setEchoMode(echo);
  return edit;
}

void CNetFormLayout::addRow(QGridLayout* grid, int row, const QString& label, QWidget* field)
{
  field->setAccessibleName(label);
  grid->addWidget(new QLabel(label, grid->parentWidget()), row, 0);
  grid->addWidget(field, row, 1);
}

void CNetFormLayout::setEnabled(const QList<QWidget*>& widgets, bool enabled)
{
  // The entries are used unchecked, so each has to point to a live widget.
  for (QWidget* widget : widgets)
    widget->setEnabled(enabled);
}

QGridLayout* CNetFormLayout::formGrid(QWidget* page)
{
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(40, 30, 40, 30);
  grid->setHorizontalSpacing(20);
  grid->setVerticalSpacing(15);
  return grid;
}

QGridLayout* CNetFormLayout::pageGrid(QWidget* page)
{
  QGridLayout* grid = formGrid(page);
  grid->setObjectName(QStringLiteral("gridLayout"));
  return grid;
}

QCheckBox* CNetFormLayout::enableBox(QGridLayout* grid, const char* name)
{
  QWidget* page = grid->parentWidget();
  // In the page's own context, as its other texts.
  auto* box = new QCheckBox(QCoreApplication::translate(page->metaObject()->className(), "Enable"), page);
  box->setObjectName(QLatin1String(name));
  grid->addWidget(box, 0, 0, 1, 2);
  return box;
}
