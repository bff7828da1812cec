// The IP filter form: whether the device filters by address, and its two
// lists of 64 IPv4 addresses each, the banned (black) and the trusted
// (white) one (type 11). The table shows the list chosen in the restrict
// type box; Add and Delete change that list. No page offers the form yet;
// it works as a tab of the network container.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

#include <QList>

class CRecordRow;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

class CNetIPFiliter : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 516;
  static constexpr int kSlots = 64;
  enum { kBlackList = 0, kWhiteList = 1 };

  explicit CNetIPFiliter(QWidget* parent = nullptr);

  // The addresses of a list as the page holds it now, in slot order, as
  // host-order numbers; 0 marks an empty slot.
  QList<quint32> listSlots(int list) const;

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  // Shows the list of the box's position.
  void onCurrentChangedIndexRestrictType(int position);
  void onAddIPAddress();
  // Removes the ticked rows; the rest close up from slot 0.
  void onDeleteIPAddress();
  // 0 disables the restrict type box, the address field, both buttons and
  // the table, 2 enables them, 1 changes nothing.
  void onstateChanged(int state);

private:
  void buildForm();
  void buildTable();
  void describeRecord();
  CRecordRow* listRow(int list) const;
  int chosenList() const;
  void showList(int list);
  void appendRow(quint32 address);
  // The chosen list from the table: slot j holds row j's address.
  void storeTable();
  QList<quint32> tableAddresses() const;
  // Add takes a complete address while the form is on and the list has room.
  void updateAdd();
  bool isOwnAddress(quint32 address) const;

  QCheckBox* m_enable;
  QComboBox* m_restrictType;
  QLineEdit* m_address;
  QToolButton* m_add;
  QToolButton* m_delete;
  QTableView* m_table;
  QStandardItemModel* m_rows;
  CRecordRow* m_lists[2] = {nullptr, nullptr};
};
