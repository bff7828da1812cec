// The dialog that deletes groups of the device (type 57), one at a time: it
// stays open after each, and drops a deleted group from its list.
#pragma once

#include "UserManagerDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

class CUserManagerDeleteGroup : public CUserManagerDialog {
  Q_OBJECT

public:
  explicit CUserManagerDeleteGroup(QWidget* parent = nullptr);

  // 1 after setting the dialog up from the page's record; 0 for no record.
  int initDialog(long device, int channel, int type, const _USER_MANAGE_INFO* record);

  QComboBox* groupBox() const { return m_group; }
  QLineEdit* nameEdit() const { return m_name; }
  QLineEdit* memoEdit() const { return m_memo; }

public slots:
  void onbtnOK();
  void onbtnCancel();
  void onGroupNameChanged(int index);
  void onUpdateDeleteGroupResult(int result);

protected:
  bool canSend() const override;

private:
  void buildForm();
  void showGroup(int index);
  // Drops the group from the dialog's copy; the later ones move up.
  void dropGroup(int index);

  QComboBox* m_group;
  QLineEdit* m_name;
  QLabel* m_memoLabel;
  QLineEdit* m_memo;
  int m_sentGroup = -1;  // the copy's index of the group the last OK sent
};
