// The Tool Manager page: three configuration pages as tabs, "Resume
// Default", "User Manager" and "Other Function", under one row of Apply, OK
// and Cancel, with the relays of user management, configuration export and
// import, and firmware upgrade between the hub and those pages. A restore
// of factory defaults asks first; the user list is never saved as a whole.
#pragma once

#include "deviceconfig/framework/ConfigTabContainer.h"

class COtherToolFunctionConfig;
class CResumeDefaultConfig;
class CUserManagerConfig;

class CToolManagerConfig : public CConfigTabContainer {
  Q_OBJECT

public:
  explicit CToolManagerConfig(QWidget* parent = nullptr);

  CResumeDefaultConfig* resumeDefaultPage() const { return m_resumeDefault; }
  CUserManagerConfig* userManagerPage() const { return m_userManager; }
  COtherToolFunctionConfig* otherFunctionPage() const { return m_otherFunction; }

signals:
  void updateUserManagerResult(long device, int channel, int type, int result);
  void updateUserManagerInfo(long device, int channel, int type, char* data, int result);
  void updateDeviceExportConfig(long device, int channel, int type, char* data, int result);
  void updateDeviceImportConfigResult(long device, int channel, int type, int result);
  void startUpgrade(char* firmware, int length, int mode);
  void getCurrentDeviceID(long& device);

protected:
  bool confirmSave(CConfigPageBase* page) override;

private:
  CResumeDefaultConfig* m_resumeDefault;
  CUserManagerConfig* m_userManager;
  COtherToolFunctionConfig* m_otherFunction;
};
