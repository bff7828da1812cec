/*
 * Builds a form page in the constructor: four labelled fields in a two-column grid, one of them
 * masked, with an OK button centred below. The helpers return widgets without a parent; the grid
 * is installed on the page, so adding them makes the page their owner, which deletes them with
 * itself.
 */
#include "MyCloudWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The label is its field's buddy, which also names the field to a screen reader.
QLabel* formLabel(const char* name, const QString& text, QWidget* field)
{
  auto* label = new QLabel(text);
  label->setObjectName(QLatin1String(name));
  label->setBuddy(field);
  return label;
}

QLineEdit* formField(const char* name)
{
  auto* field = new QLineEdit;
  field->setObjectName(QLatin1String(name));
  return field;
}

}  // namespace

CMyCloudWidget::CMyCloudWidget(QWidget* parent) : CDropWidget(parent)
{
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(38, 18, 38, 18);
  QLineEdit* password = formField("lineEditPassword");
  password->setEchoMode(QLineEdit::Password);
  // The order of the entries is the order of the grid rows, 0 to 3. The password field is made
  // beforehand because it alone needs an echo mode.
  const struct {
    const char* label;
    QString text;
    QLineEdit* field;
  } rows[] = {{"label_3", tr("Server Address"), formField("lineEditServerAddr")},
              {"label_4", tr("Server Port"), formField("lineEditServerPort")},
              {"label", tr("UserName"), formField("lineEditUserName")},
              {"label_2", tr("Password"), password}};
  int row = 0;
  for (const auto& entry : rows) {
    grid->addWidget(formLabel(entry.label, entry.text, entry.field), row, 0);
    grid->addWidget(entry.field, row, 1);
    ++row;
  }

  auto* ok = new QToolButton;
  ok->setObjectName(QStringLiteral("toolButtonOK"));
  ok->setText(tr("OK"));
  ok->setMinimumSize(80, 35);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addStretch();
  // Row 4 follows the four field rows, and the empty row 5 takes the spare height.
  grid->addLayout(buttons, 4, 0, 1, 2);
  grid->setRowStretch(5, 1);
}
