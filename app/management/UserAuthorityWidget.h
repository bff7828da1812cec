#pragma once

#include "gateway/UserRights.h"

#include "TarskRecords.h"

#include <QDialog>
#include <QStringList>

class CFramelessDialogChrome;
class QCheckBox;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The ten rights of one local account as checkable rows (row i is right bit
// i); hands the account back with its new right mask.
class CUserAuthorityWidget : public QDialog {
  Q_OBJECT

public:
  explicit CUserAuthorityWidget(QWidget* parent = nullptr);

  static constexpr int kRightCount = CUserRights::kRightCount;
  // The right mask the checked rows make: bits 0 to 9, nothing above.
  int checkedMask() const;
  QStandardItemModel* rightsModel() const { return m_model; }

signals:
  void setUserInfo(Tarsk_UserInfo user);

public slots:
  void onShowUserAuthority(Tarsk_UserInfo user);
  void onBtnOk();
  void onBtnCancel();
  void onStateChangded(int state);

private:
  void buildForm();
  void fillRows();
  void setAllChecked(bool checked);

  Tarsk_UserInfo m_user{};
  QStandardItemModel* m_model = nullptr;
  QStringList m_rightTexts;
  CFramelessDialogChrome* m_chrome = nullptr;
  QTableView* m_table = nullptr;
  QCheckBox* m_selectAll = nullptr;
  QToolButton* m_ok = nullptr;
  QToolButton* m_cancel = nullptr;
};
