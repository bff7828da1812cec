// The dialog that adds a group to the device (type 52) or, in modify mode,
// changes a chosen group's name, memo and authorities (type 54). Its rows are
// every authority the device knows.
#pragma once

#include "UserManagerDialog.h"

class CAuthorityList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

class CUserManagerAddGroup : public CUserManagerDialog {
  Q_OBJECT

public:
  static constexpr int kMostNameCharacters = 15;

  explicit CUserManagerAddGroup(QWidget* parent = nullptr);

  // 1 after setting the dialog up from the page's record for type 52 (add)
  // or 54 (modify); 0 for no record.
  int initDialog(long device, int channel, int type, const _USER_MANAGE_INFO* record,
                 const AuthorityNameLists& names);
  bool isModifyMode() const;

  QComboBox* groupBox() const { return m_groupBox; }
  QLineEdit* nameEdit() const { return m_name; }
  QLineEdit* memoEdit() const { return m_memo; }
  QCheckBox* selectAllBox() const { return m_selectAll; }
  CAuthorityList* authorities() const { return m_list; }

public slots:
  void onbtnOK();
  void onbtnCancel();
  void onIsSelectAll(int state);
  void onGroupNameChanged(int index);
  void onUpdateAddGroupResult(int result);
  void onUpdateModifyGroupResult(int result);

protected:
  bool canSend() const override;

private:
  void buildForm();
  void showGroup(int index);
  // The ticked authorities of the device's list into a group record.
  void writeRights(_USER_GROUP_INFO* group) const;

  QLabel* m_groupLabel;
  QComboBox* m_groupBox;
  QLineEdit* m_name;
  QLineEdit* m_memo;
  QCheckBox* m_selectAll;
  QTableView* m_table;
  CAuthorityList* m_list;
};
