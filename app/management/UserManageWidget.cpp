#include "UserManageWidget.h"

#include "widgets/PageTitle.h"

CUserManageWidget::CUserManageWidget(QWidget* parent) : CDropWidget(parent)
{
  showPageTitle(this, tr("User Manager"));
}
