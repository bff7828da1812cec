// The dialog in which one remote source of a recorder's digital channel is
// added or edited: which device (address, hardware address or cloud serial),
// protocol, port, login, remote channel, stream and name. Each opening asks
// the recorder for its remote-channel abilities (type 60), which decide the
// protocols offered and how it searches; the recorder can search its
// network for devices (type 61), and a found device's address can be changed
// through the network dialog (type 62). The core writes the answers into the
// dialog's own buffers, which live as long as the dialog.
#pragma once

#include "DigitalChannelRecord.h"

#include <QByteArray>
#include <QDialog>
#include <QMap>
#include <QModelIndex>

class CFramelessDialogChrome;
class CRemoteNetSetDlg;
class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QTimer;
class QToolButton;

class CRemoteChannelDlg : public QDialog {
  Q_OBJECT

public:
  static constexpr int kInfoSize = 216;
  static constexpr int kDevListSize = 102404;
  static constexpr int kDevListEntries = 256;
  static constexpr int kDevListEntrySize = 400;
  static constexpr int kLocalRecordSize = 144;
  static constexpr int kLocalRecords = 500;
  static constexpr int kIpSetSize = 220;
  static constexpr int kNatPort = 34567;
  static constexpr int kSearchWaitMs = 30000;
  // Search protocols sent for a device-list search.
  static constexpr int kSearchQuarn = 129;
  static constexpr int kSearchOnvif = 65534;
  static constexpr int kSearchMac = 65535;
  static constexpr int kSearchAll = 65536;
  static constexpr int kLocalSearch = -1;

  explicit CRemoteChannelDlg(QWidget* parent = nullptr);
  ~CRemoteChannelDlg() override;

  // Readies the dialog for editing the entry (its 604 bytes in the page's
  // record; a cloud-serial source gets its port forced there first) or,
  // with a null entry, for adding the source at the table row; then asks
  // the recorder for its abilities.
  void prepare(char* entry, int row, long device, int channel);
  // The entry as OK wrote it.
  void takeEntry(char* destination) const;
  QByteArray entryBytes() const { return m_entry; }

  // For the tests and the scenes.
  QStandardItemModel* foundModel() const { return m_foundModel; }
  QTableView* foundTable() const { return m_foundTable; }
  CRemoteNetSetDlg* networkDialog() const { return m_networkDialog; }
  bool isSearching() const { return m_searching; }
  // Whether the recorder's abilities came since the last prepare.
  bool hasCapabilities() const { return m_hasCapabilities; }
  int selectedFoundRow() const { return m_selectedFoundRow; }
  // How long a search may go unanswered before the dialog lets the
  // operator search again.
  void setSearchWait(int ms);
  // The refusal OK met, empty when the fields are good.
  QString fieldProblem() const;

signals:
  void searchStateChanged(bool searching);

public slots:
  void onUpdateDeviceCofnig(long device, int channel, int type, char* data, int result);
  void onUpdateSearchDevice(long device, int channel, int type, char* data, int result, int length);
  void onUpdateModifyDeviceIP(long device, int channel, int type, int result);
  void onbtnOK();
  void onbtnCancel();
  void onbtnSearch();
  void onbtnSetNetConfig();
  void onProtocolChanged(int index);
  void onClickedRow(const QModelIndex& index);

private:
  void buildForm();
  void setSearchShown(bool shown);
  void endSearch();
  void clearFound();
  void listLocal();
  void listDevices();
  void appendFoundRow(const QString& name, const QString& mac, const QString& address, int port);
  void fitFoundColumns();
  // The local record behind a found row, null for none.
  const char* localRecord(int row) const;
  const char* devListEntry(int row) const;
  bool restricted() const;
  bool entryHasAddress() const;
  int selectedProtocol() const;
  void selectProtocol(int value);

  long m_device = 0;
  int m_channel = 0;
  int m_addRow = -1;
  QByteArray m_entry;              // the DIGIT_SOURCE_ENTRY being edited
  char* m_remoteChannelInfo;       // kInfoSize; the core writes it
  char* m_devList;                 // kDevListSize; the core writes it
  // The local search's answer: one buffer for the dialog's life, large
  // enough for either answer, so that a late answer never writes freed memory.
  char* m_searchBuffer;
  char* m_ipSetRecord;             // kIpSetSize; read by the core on a save
  QByteArray m_networkRecordCopy;  // 144 bytes, the record sent last
  QMap<qint32, QByteArray> m_localResults;
  bool m_deviceListSearch = false;
  bool m_searching = false;
  bool m_hasCapabilities = false;
  int m_searchSent = 0;            // what the running search asked for: -1 local, the protocol of a list
  int m_pendingAnswers = 0;        // answers still due to searches of that kind
  bool m_ipChangeOutstanding = false;
  int m_selectedFoundRow = -1;
  int m_previousFoundRow = -1;

  CFramelessDialogChrome* m_chrome;
  CRemoteNetSetDlg* m_networkDialog;
  QTimer* m_searchTimer;
  QStandardItemModel* m_foundModel;

  QLabel* m_labelCfgName;
  QLineEdit* m_cfgName;
  QLabel* m_labelDevType;
  QComboBox* m_devType;
  QLabel* m_labelProtocol;
  QComboBox* m_protocol;
  QLabel* m_labelRemoteChannel;
  QLineEdit* m_remoteChannel;
  QLabel* m_labelStream;
  QComboBox* m_stream;
  QLabel* m_labelAddress;
  QLineEdit* m_address;
  QLabel* m_labelPort;
  QLineEdit* m_port;
  QLabel* m_labelUser;
  QLineEdit* m_user;
  QLabel* m_labelPassword;
  QLineEdit* m_password;
  QToolButton* m_netConfig;
  QToolButton* m_search;
  QLabel* m_labelSearchProtocol;
  QComboBox* m_searchProtocol;
  QTableView* m_foundTable;
  QToolButton* m_ok;
  QToolButton* m_cancel;
};
