/*
 * Builds a small fixed-size form with one name field and a Save button, and passes the typed name
 * on through a signal. A click on Save runs onSave, which either refuses an empty name and stays
 * open, or emits viewSaved and closes. Nothing is stored here.
 */
#include "AddViewProjectDlg.h"

#include "widgets/FancyMessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

CAddViewProjectDlg::CAddViewProjectDlg(QWidget* parent) : QDialog(parent)
{
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setWindowTitle(tr("Add View"));
  setFixedSize(350, 200);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(60, 30, 60, 30);
  layout->setSpacing(20);

  auto* nameRow = new QHBoxLayout;
  auto* caption = new QLabel(tr("Name:"), this);
  caption->setFixedHeight(30);
  m_nameEdit = new QLineEdit(this);
  m_nameEdit->setFixedHeight(30);
  m_nameEdit->setPlaceholderText(tr("Input view name please"));
  // The limit counts UTF-16 units, so a character outside the basic plane uses two of the 32.
  m_nameEdit->setMaxLength(kMaxNameLength);
  caption->setBuddy(m_nameEdit);
  nameRow->addWidget(caption);
  nameRow->addWidget(m_nameEdit);
  layout->addLayout(nameRow);

  auto* buttonRow = new QHBoxLayout;
  m_saveButton = new QToolButton(this);
  m_saveButton->setText(tr("Save"));
  m_saveButton->setFixedSize(80, 35);
  m_saveButton->setObjectName(QStringLiteral("CommonToolButton"));
  buttonRow->addWidget(m_saveButton);
  layout->addLayout(buttonRow);

  connect(m_saveButton, &QToolButton::clicked, this, &CAddViewProjectDlg::onSave);
}

void CAddViewProjectDlg::onSave()
{
  const QString name = m_nameEdit->text();
  if (name.isEmpty()) {
    FancyMessageBox::showMessage(tr("Input view name!"));
    return;
  }
  // The page creates the view (and reports how it went) before the dialog
  // closes; a name of blanks is the operator's choice and stays as typed.
  emit viewSaved(name);
  // close ends the dialog as rejected, so a caller learns of a saved name from viewSaved and not
  // from the dialog's result code.
  close();
}
