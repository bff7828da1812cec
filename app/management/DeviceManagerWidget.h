#pragma once

#include "widgets/DropWidget.h"

#include <QAbstractItemDelegate>
#include <QList>
#include <QModelIndex>

class CDeviceEditDlg;
class CGlobalLogic;
class CItemCBGroupDelegate;
class CItemDeviceNameDelegate;
class CItemModifyIPDelegate;
class CLoadingTableView;
class CSearchDeviceThread;
class QButtonGroup;
class QCheckBox;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The main window's "Device Manage" page: the devices a LAN search found on
// the left, the operator's device list on the right, and the buttons that
// move devices from one to the other. The page keeps no device data: both
// tables show the models the GUI core fills from the gateway's signals.
class CDeviceManagerWidget : public CDropWidget {
  Q_OBJECT

public:
  explicit CDeviceManagerWidget(QWidget* parent = nullptr);
  ~CDeviceManagerWidget() override;

  static constexpr int kSearchTimeoutMs = 6000;

public slots:
  void onSearchDevice();
  void onAddSearchedDevice();
  void onAddManual();
  void onRemoveDevice();
  void onDeviceInfo(int device);
  void onDeviceRowAdded(const QModelIndex& parent, int first, int last);
  void onSelectAllSearchDevices(int state);
  void onSelectAllExistDevices(int state);
  void onIPSaved(int row, const QString& address, int port, const QString& mask, const QString& gateway);
  void onCloseEditDeviceName(QWidget* editor, QAbstractItemDelegate::EndEditHint hint);
  void onEnableAutoModDeviceIP(int state);
  void onEnableSearchShowAddedDevices(int state);
  void onAddGroup();
  void onClickedExistingDevicesTable(const QModelIndex& index);
  void onClickedsearchedDevicesTable(const QModelIndex& index);
  void updateSectionWidth(int logicalIndex, int oldSize, int newSize);
  void updateSectionHeight(int logicalIndex, int oldSize, int newSize);
  void updateSearchDevSectionWidth(int logicalIndex, int oldSize, int newSize);
  void updateSearchDevSectionHeight(int logicalIndex, int oldSize, int newSize);
  void onSearchDeviceEnded();

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void buildForm();
  void setUpTables();
  void connectSignals();
  QWidget* makeSelectAllBox(QTableView* table, QPoint position, int leftMargin, QCheckBox** box);
  static void applyTableSettings(QTableView* table);
  void addOperationWidget(int row);
  void rebuildOverlay(QTableView* table, QTableView* overlay);
  void fitAddedColumns();
  int readableWidth(int column) const;
  static void placeOverlay(QTableView* table, QTableView* overlay);
  static void setAllChecked(QStandardItemModel* model, int state);
  int groupColumn() const;
  // Narrowest width of the found devices' group column.
  int searchedGroupColumnFloor() const;

  CGlobalLogic* m_gateway;  // the gateway, fetched once
  QStandardItemModel* m_searchedModel = nullptr;
  QStandardItemModel* m_addedModel = nullptr;
  QList<QMetaObject::Connection> m_fitOnModelChanges;  // the added list's columns follow its texts
  CLoadingTableView* m_searchedTable = nullptr;
  QTableView* m_addedTable = nullptr;
  QTableView* m_searchedOverlay = nullptr;
  QTableView* m_addedOverlay = nullptr;
  QCheckBox* m_showAdded = nullptr;
  QCheckBox* m_autoModifyIp = nullptr;
  QCheckBox* m_selectAllSearched = nullptr;
  QCheckBox* m_selectAllAdded = nullptr;
  QPushButton* m_addButton = nullptr;
  QPushButton* m_removeButton = nullptr;
  QPushButton* m_searchButton = nullptr;
  QPushButton* m_refreshButton = nullptr;
  QPushButton* m_manualButton = nullptr;
  QPushButton* m_groupButton = nullptr;
  QButtonGroup* m_editButtons = nullptr;
  CDeviceEditDlg* m_editDialog = nullptr;
  CSearchDeviceThread* m_searchThread = nullptr;
  CItemDeviceNameDelegate* m_nameDelegate = nullptr;          // the added table's names
  CItemDeviceNameDelegate* m_searchedNameDelegate = nullptr;  // the found devices' names
  CItemCBGroupDelegate* m_groupDelegate = nullptr;
  CItemModifyIPDelegate* m_ipDelegate = nullptr;
  bool m_cloudAccount = false;
};
