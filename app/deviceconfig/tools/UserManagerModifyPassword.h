// The dialog that changes an account's password on the device (type 55):
// the present password and the new one twice, all as typed.
#pragma once

#include "UserManagerDialog.h"

class QComboBox;
class QLineEdit;

class CUserManagerModifyPassword : public CUserManagerDialog {
  Q_OBJECT

public:
  explicit CUserManagerModifyPassword(QWidget* parent = nullptr);

  // 1 after setting the dialog up from the page's record; -1 for no record.
  int initDialog(long device, int channel, int type, const _USER_MANAGE_INFO* record);

  QComboBox* userBox() const { return m_user; }
  QLineEdit* oldPasswordEdit() const { return m_old; }
  QLineEdit* newPasswordEdit() const { return m_new; }
  QLineEdit* confirmEdit() const { return m_confirm; }

public slots:
  void onbtnOK();
  void onbtnCancel();
  void onUpdateModifyPasswordResult(int result);

protected:
  bool canSend() const override;

private:
  void buildForm();
  void resetFields();

  QComboBox* m_user;
  QLineEdit* m_old;
  QLineEdit* m_new;
  QLineEdit* m_confirm;
};
