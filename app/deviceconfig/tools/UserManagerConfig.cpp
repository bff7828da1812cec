#include "UserManagerConfig.h"

#include "deviceconfig/framework/ConfigPageLayout.h"

CUserManagerConfig::CUserManagerConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CUserManagerConfig"));
  // The user record is only read: users and groups change one by one.
  setSaves(false);
  setConfigBuffer(CFG_TYPE_USER_MANAGE, kRecordSize);
  // A tab: the container has the buttons.
  CConfigPageLayout::placeholderBody(this, tr("User Manager"), false);
}

void CUserManagerConfig::onUpdateUserManagerResult(long, int, int, int) {}

void CUserManagerConfig::onUpdateUserManagerInfo(long, int, int, char*, int) {}
