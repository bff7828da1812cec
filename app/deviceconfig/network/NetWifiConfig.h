// The Wi-Fi page (type 19): the device's wireless interface, its network
// name and key, and its addresses; and the access points the device sees
// (a search, type 20), listed in a table, one of which the operator may take
// into the record. No container of the program shows it; its host wires the
// search to the hub (emitSearchWifiDevices, ongetSeviceWifiDevices).
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

#include <QByteArray>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QStandardItemModel;
class QTableView;
class QToolButton;

class CNetWifiConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 420;
  static constexpr int kSearchSize = 4484;
  static constexpr int kMostAccessPoints = 32;
  static constexpr int kAccessPointSize = 140;

  explicit CNetWifiConfig(QWidget* parent = nullptr);
  ~CNetWifiConfig() override;

  QStandardItemModel* accessPoints() const { return m_model; }
  // A search went out and its answer has not come.
  bool isSearching() const { return m_searching; }
  // The access point taken from the table (its 140 bytes), empty for none.
  QByteArray chosenAccessPoint() const { return m_chosen; }

signals:
  void emitSearchWifiDevices(char* buffer);

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  void onSaveConfig() override;
  // A failed search comes back as a failed load of type 20.
  void onNotifyUpdateResult(int type, int result) override;
  void onstateChangedWifi(int state);
  void onstateChangedDHCP(int state);
  void onIndexChangedKeyType(int index);
  void onbtnSearch();
  void ongetSeviceWifiDevices(char* data);
  void onClickedRow(const QModelIndex& index);
  // Another device or channel: a search out for the last one will not be
  // answered here.
  void onDeviceChanged(long device, int channel);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void buildForm();
  void describeRecord();
  void showEncryption(const QString& encryption, int keyType);
  // Takes the chosen access point's texts and the key type into the record.
  void writeChoice(CRecordBytes& record);
  void endSearch();
  // The first address field that holds no whole dotted quad, or a gateway
  // outside the subnet, toasts; false then.
  bool checkAddresses();

  QStandardItemModel* m_model;
  int m_lastKeyType = 1;          // the key-type index the key field was last entered for
  QTableView* m_table;
  QToolButton* m_search;
  QCheckBox* m_enable;
  QCheckBox* m_dhcp;
  QLineEdit* m_ssid;
  QComboBox* m_encryption;
  QLabel* m_keyTypeLabel;
  QComboBox* m_keyType;
  QLineEdit* m_key;
  QLineEdit* m_ip;
  QLineEdit* m_mask;
  QLineEdit* m_gateway;
  char* m_searchBuffer;           // kSearchSize bytes, calloc'ed: the core writes it on its thread
  bool m_searching = false;       // Search is off until the answer
  bool m_bufferLent = false;      // the core may still write the search buffer (no answer came here)
  QByteArray m_answer;            // the last answer, as the table shows it
  int m_shownAccessPoints = 0;    // entries of the last answer in the table
  QByteArray m_chosen;            // a copy of the entry taken; empty for none
  QStringList m_loadedAddresses;  // address, mask and gateway as the last load showed them
};
