#include "MyCloudWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

QLabel* formLabel(const char* name, const QString& text)
{
  auto* label = new QLabel(text);
  label->setObjectName(QLatin1String(name));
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
  grid->addWidget(formLabel("label_3", tr("Server Address")), 0, 0);
  grid->addWidget(formField("lineEditServerAddr"), 0, 1);
  grid->addWidget(formLabel("label_4", tr("Server Port")), 1, 0);
  grid->addWidget(formField("lineEditServerPort"), 1, 1);
  grid->addWidget(formLabel("label", tr("UserName")), 2, 0);
  grid->addWidget(formField("lineEditUserName"), 2, 1);
  grid->addWidget(formLabel("label_2", tr("Password")), 3, 0);
  grid->addWidget(password, 3, 1);

  auto* ok = new QToolButton;
  ok->setObjectName(QStringLiteral("toolButtonOK"));
  ok->setText(tr("OK"));
  ok->setMinimumSize(80, 35);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addStretch();
  grid->addLayout(buttons, 4, 0, 1, 2);
  grid->setRowStretch(5, 1);
}
