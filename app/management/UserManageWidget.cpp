/*
 * Builds the user manager page as a stack holding a single widget, the user list.
 */
#include "UserManageWidget.h"

#include "UserListWidget.h"

#include <QStackedLayout>

CUserManageWidget::CUserManageWidget(QWidget* parent) : CDropWidget(parent)
{
  setObjectName(QStringLiteral("UserManageWidget"));
  auto* stack = new QStackedLayout(this);
  stack->addWidget(new CUserListWidget(this));
}
