// The device user tab: the user accounts of the bound device (type 50), read
// and never saved. Every change goes to the device as a record of its own
// type: the page deletes users itself (56), its five dialogs add and modify
// users and groups, change passwords and delete groups (51 to 55, 57). The
// results come back through the tool container; the page hands each to the
// dialog that waits for it and, after a success, reads the list again
// (type 58) into a buffer of its own, which it copies into the record when
// the answer arrives, so that the core never writes the record the page and
// its dialogs read.
#pragma once

#include "AuthorityNames.h"
#include "UserManageRecords.h"
#include "WipedBuffer.h"
#include "deviceconfig/framework/ConfigPageBase.h"

class CUserManagerAddGroup;
class CUserManagerAddUser;
class CUserManagerDeleteGroup;
class CUserManagerModifyPassword;
class CUserManagerModifyUser;
class QStandardItemModel;
class QTableView;
class QToolButton;

class CUserManagerConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 466228;
  static_assert(kRecordSize == sizeof(_USER_MANAGE_INFO), "the page reads the whole record");

  explicit CUserManagerConfig(QWidget* parent = nullptr);
  ~CUserManagerConfig() override;

  long deviceId() const { return m_deviceId; }
  int channel() const { return m_channel; }
  bool hidesDefaultUser() const { return m_hideDefaultUser; }
  const _USER_MANAGE_INFO* record() const { return m_record; }
  const AuthorityNameLists& authorityNames() const { return m_authorityNames; }
  QTableView* userTable() const { return m_table; }
  QStandardItemModel* userModel() const { return m_userModel; }
  // The form's buttons by object name ("toolButtonAddUser" ...).
  QToolButton* button(const QString& name) const;

  CUserManagerAddGroup* addGroupDialog() const { return m_addGroup; }
  CUserManagerAddUser* addUserDialog() const { return m_addUser; }
  CUserManagerDeleteGroup* deleteGroupDialog() const { return m_deleteGroup; }
  CUserManagerModifyPassword* modifyPasswordDialog() const { return m_modifyPassword; }
  CUserManagerModifyUser* modifyUserDialog() const { return m_modifyUser; }

signals:
  void updateDeleteGroupResult(int result);
  void updateAddUserResult(int result);
  void updateAddGroupResult(int result);
  void updateModifyGroupResult(int result);
  void updateModifyUserResult(int result);
  void updateModifyPasswordResult(int result);

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  // The list is never saved whole: Apply and OK send nothing for this tab.
  void onSaveConfig() override;
  // The result of a user or group operation (types 51 to 57).
  void onUpdateUserManagerResult(long device, int channel, int type, int result);
  void onAddUser();
  void onAddGroup();
  void onModifyUser();
  void onModifyGroup();
  void onModifyPassword();
  void onDeleteUser();
  void onDeleteGroup();
  // Reads the list again (type 58).
  void onRefrush();
  // The list read again.
  void onUpdateUserManagerInfo(long device, int channel, int type, char* data, int result);

private:
  void buildForm();
  void fillUserTable();
  void appendUserRow(int user);

  _USER_MANAGE_INFO* m_record = nullptr;  // the base's buffer
  long m_deviceId = -1;
  int m_channel = -1;
  bool m_hideDefaultUser = false;
  QTableView* m_table = nullptr;
  QStandardItemModel* m_userModel = nullptr;
  QList<QToolButton*> m_buttons;
  CUserManagerAddGroup* m_addGroup;
  CUserManagerAddUser* m_addUser;
  CUserManagerDeleteGroup* m_deleteGroup;
  CUserManagerModifyPassword* m_modifyPassword;
  CUserManagerModifyUser* m_modifyUser;
  AuthorityNameLists m_authorityNames;
  CWipedBuffer m_deleteRecord;  // the user the last delete sent
  char* m_refreshBuffer;        // the core writes type-58 answers here (calloc)
  int m_refreshesOut = 0;       // type-58 reads without an answer yet
};
