// The dialog that changes an account of the device (type 53): its name,
// memo, group, "Sharable" and which of its group's authorities it holds.
// The password stays as it is (it has a dialog of its own).
#pragma once

#include "UserManagerDialog.h"

class CAuthorityList;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableView;

class CUserManagerModifyUser : public CUserManagerDialog {
  Q_OBJECT

public:
  explicit CUserManagerModifyUser(QWidget* parent = nullptr);

  // 1 after setting the dialog up from the page's record; 0 for no record.
  int initDialog(long device, int channel, int type, const _USER_MANAGE_INFO* record,
                 const AuthorityNameLists& names);

  QComboBox* userBox() const { return m_user; }
  QLineEdit* nameEdit() const { return m_name; }
  QLineEdit* memoEdit() const { return m_memo; }
  QCheckBox* sharableBox() const { return m_sharable; }
  QCheckBox* selectAllBox() const { return m_selectAll; }
  QComboBox* groupBox() const { return m_group; }
  CAuthorityList* authorities() const { return m_list; }

public slots:
  void onbtnOK();
  void onbtnCancel();
  void onIsSelectAll(int state);
  void onUserNameChanged(int index);
  void onGroupNameChanged(int index);
  void onUpdateModifyUserResult(int result);

protected:
  bool canSend() const override;

private:
  void buildForm();
  void showUser(int entry);
  // The record index of the chosen user; -1 for none.
  int chosenUser() const;

  QComboBox* m_user;
  QLineEdit* m_name;
  QLineEdit* m_memo;
  QCheckBox* m_sharable;
  QComboBox* m_group;
  QCheckBox* m_selectAll;
  QTableView* m_table;
  CAuthorityList* m_list;
};
