// The dialog that adds an account to the device (type 51): name, password
// twice, memo, "Sharable", the group, and of the group's authorities those
// the account is to hold.
#pragma once

#include "UserManagerDialog.h"

class CAuthorityList;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableView;

class CUserManagerAddUser : public CUserManagerDialog {
  Q_OBJECT

public:
  static constexpr int kMostNameCharacters = 15;

  explicit CUserManagerAddUser(QWidget* parent = nullptr);

  // 1 after setting the dialog up from the page's record; 0 for no record.
  int initDialog(long device, int channel, int type, const _USER_MANAGE_INFO* record,
                 const AuthorityNameLists& names);

  QLineEdit* nameEdit() const { return m_name; }
  QLineEdit* passwordEdit() const { return m_password; }
  QLineEdit* confirmEdit() const { return m_confirm; }
  QLineEdit* memoEdit() const { return m_memo; }
  QCheckBox* sharableBox() const { return m_sharable; }
  QCheckBox* selectAllBox() const { return m_selectAll; }
  QComboBox* groupBox() const { return m_group; }
  CAuthorityList* authorities() const { return m_list; }

public slots:
  void onbtnOK();
  void onbtnCancel();
  void onIsSelectAll(int state);
  void onUpdateAddUserResult(int result);
  void onGroupNameChanged(int index);

protected:
  bool canSend() const override;

private:
  void buildForm();
  void resetFields();

  QLineEdit* m_name;
  QLineEdit* m_password;
  QLineEdit* m_confirm;
  QLineEdit* m_memo;
  QCheckBox* m_sharable;
  QComboBox* m_group;
  QCheckBox* m_selectAll;
  QTableView* m_table;
  CAuthorityList* m_list;
};
