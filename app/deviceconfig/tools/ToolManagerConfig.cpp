/*
 * Builds the tab container and wires it in two directions. The container's own update signals go
 * down to the user manager and other function pages, while the upgrade request and the return to
 * the main panel come up from the other function page as signals of the container. The pages are
 * created before the connections that name them. A save passes through confirmSave, which can stop
 * it.
 */
#include "ToolManagerConfig.h"

#include "OtherToolFunctionConfig.h"
#include "ResumeDefaultConfig.h"
#include "UserManagerConfig.h"
#include "deviceconfig/framework/ConfigMessages.h"
#include "widgets/MessageBox.h"

CToolManagerConfig::CToolManagerConfig(QWidget* parent)
    : CConfigTabContainer(parent),
      m_resumeDefault(new CResumeDefaultConfig(this)),
      m_userManager(new CUserManagerConfig(this)),
      m_otherFunction(new COtherToolFunctionConfig(this))
{
  setObjectName(QStringLiteral("CToolManagerConfig"));
  connect(this, &CToolManagerConfig::updateUserManagerResult, m_userManager,
          &CUserManagerConfig::onUpdateUserManagerResult);
  connect(this, &CToolManagerConfig::updateUserManagerInfo, m_userManager,
          &CUserManagerConfig::onUpdateUserManagerInfo);
  connect(this, &CToolManagerConfig::updateDeviceExportConfig, m_otherFunction,
          &COtherToolFunctionConfig::onUpdateExportDeviceConfig);
  connect(m_otherFunction, &COtherToolFunctionConfig::startUpgrade, this, &CToolManagerConfig::startUpgrade);
  connect(m_otherFunction, &COtherToolFunctionConfig::returnToMainPanel, this,
          &CToolManagerConfig::returnToMainPanel);
  connect(this, &CToolManagerConfig::updateDeviceImportConfigResult, m_otherFunction,
          &COtherToolFunctionConfig::onUpdateDeviceImportConfigResult);
  addTab(m_resumeDefault, tr("Resume Default"));
  addTab(m_userManager, tr("User Manager"));
  addTab(m_otherFunction, tr("Other Function"));
}

// Only the restore page is questioned; a save from another page goes through unasked.
bool CToolManagerConfig::confirmSave(CConfigPageBase* page)
{
  if (page != m_resumeDefault)
    return true;
  const int answer =
      CMessageBox::question(this, CConfigMessages::restartTitle(),
                            tr("Restore the chosen settings of the device to their factory defaults?"),
                            CConfigMessages::yes(), CConfigMessages::no());
  // Yes is passed first and counts as 0, so any other answer refuses the save.
  return answer == 0;
}
