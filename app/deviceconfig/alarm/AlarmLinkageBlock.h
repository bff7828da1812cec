// What a device does when one of its alarms fires: the channels that
// record, join the tour or take a snapshot, the alarm outputs that switch,
// one PTZ action per channel, six on/off actions and the weekly periods
// (edited in the page's CAlarmPeriod). The block edits one 1552-byte
// linkage sub-record inside the page's record, from a base the page gives;
// it finds the page's widgets by their object names (buildWidgets makes
// them) and describes its fields as rows of the page's record form, so that
// an unedited save sends the sub-record back byte for byte.
//
// Beyond the rows: the flags recordEnabled .. alarmOutEnabled and ptzEnabled
// follow from their lists and are written only when the list was edited; a
// PTZ entry is written only when its item was edited; bits of a mask at and
// above the list's length go back as loaded.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class CAlarmPeriod;
class CConfigPageBase;
class CRecordBytes;
class CRecordRow;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

// What the block shows besides the sub-record: six row flags, the channel
// count C and the alarm-output count A, both clamped to the 32 the masks hold.
struct SAlarmLinkageCaps {
  bool phoneReport = false;
  bool record = false;
  bool snapshot = false;
  bool ftp = false;
  bool ptz = false;
  bool writeLog = false;
  int channels = 0;
  int alarmOuts = 0;

  static constexpr int kBytes = 20;
  // The header of the video-detection records at offset at.
  static SAlarmLinkageCaps fromHeader(const CRecordBytes& record, int at = 0);
};

class CAlarmLinkageBlock : public QObject {
  Q_OBJECT

public:
  using Base = std::function<int()>;
  using CapsSource = std::function<SAlarmLinkageCaps(const CRecordBytes& record)>;

  static constexpr int kBytes = 1552;
  static constexpr int kMostItems = 32;
  // Fields of the sub-record.
  static constexpr int kRecordMask = 0;
  static constexpr int kRecordDelay = 4;
  static constexpr int kTourMask = 8;
  static constexpr int kSnapshotMask = 12;
  static constexpr int kAlarmOutMask = 16;
  static constexpr int kInterval = 24;
  static constexpr int kAlarmOutDelay = 28;
  static constexpr int kPtzLink = 32;      // 32 entries of op and number, 8 bytes each
  static constexpr int kPtzEntryBytes = 8;
  static constexpr int kPeriods = 288;
  static constexpr int kRecordEnabled = 1464;
  static constexpr int kTourEnabled = 1465;
  static constexpr int kSnapshotEnabled = 1466;
  static constexpr int kAlarmOutEnabled = 1467;
  static constexpr int kPtzEnabled = 1468;
  static constexpr int kShowMessage = 1469;
  static constexpr int kSendEmail = 1470;
  static constexpr int kPhoneReport = 1471;
  static constexpr int kBuzzer = 1472;
  static constexpr int kFtp = 1474;
  static constexpr int kWriteLog = 1476;
  // The PTZ list's item roles: the op and the number as the entry holds them.
  static constexpr int kPtzOpRole = Qt::UserRole + 1;
  static constexpr int kPtzNumberRole = Qt::UserRole + 2;

  // The on/off actions, by the object names of their boxes.
  enum Action { ShowMessage, SendEmail, WriteLog, Buzzer, Ftp, PhoneReport };

  // Makes the block's rows on page in grid from row on (alarm output,
  // record, snapshot, tour, PTZ, then two lines of three actions in the
  // order given); returns the first row after them.
  static int buildWidgets(QWidget* page, QGridLayout* grid, int row, const QList<Action>& actions);

  // Binds the block to the page's widgets and describes its rows in the
  // page's form at the base; caps gives the counts and row flags of a
  // record; periodButton opens the page's period dialog.
  CAlarmLinkageBlock(CConfigPageBase* page, CAlarmPeriod* dialog, const Base& base, const CapsSource& caps,
                     QToolButton* periodButton);

  // The period button opens the dialog beside the page instead of over it;
  // a load (or the page's next fill) closes it.
  void setPeriodDialogModeless(bool modeless) { m_modeless = modeless; }

  SAlarmLinkageCaps caps() const { return m_caps; }
  CAlarmPeriod* dialog() const { return m_dialog; }
  QComboBox* recordList() const { return m_record.list; }
  QComboBox* alarmOutList() const { return m_alarmOut.list; }
  QComboBox* snapshotList() const { return m_snapshot.list; }
  QComboBox* tourList() const { return m_tour.list; }
  QComboBox* ptzList() const { return m_ptzList; }
  QComboBox* ptzOperation() const { return m_ptzOp; }
  QLineEdit* ptzNumber() const { return m_ptzNumber; }

  static QString channelText(int number, bool selected);

public slots:
  void onRecordChannelSelected(int index);
  void onAlarmOutChannelSelected(int index);
  void onSnapshotChannelSelected(int index);
  void onTourChannelSelected(int index);
  void onPTZActivitionChannelSelected(int index);
  void onPTZActiveOprSelected(int op);
  void onRecordEnableStatusChanged(int state);
  void onAlarmOutEnableStatusChanged(int state);
  void onSnapshotEnableStatusChanged(int state);
  void onTourEnableStatusChanged(int state);
  void onPTZActivitionParamEdit(const QString& text);
  void onBtnPeriodSetting();
  void onGetAlarmPeriod();

private:
  // A channel list with its Enable box and the rows of its mask.
  struct SMaskList {
    QComboBox* list = nullptr;
    QCheckBox* enable = nullptr;
    QList<QWidget*> row;          // what shows or hides with the row
    CRecordRow* mask = nullptr;
    int enabledAt = 0;            // its derived flag
  };

  template <typename Widget>
  Widget* find(const char* name) const;
  QList<QWidget*> findAll(std::initializer_list<const char*> names) const;
  SMaskList bindList(const char* list, const char* enable, std::initializer_list<const char*> row);
  void describeRows();
  void connectWidgets();
  void fillLists(const CRecordBytes& record);
  void showLoaded(const CRecordBytes& record);
  void fillPtz(const CRecordBytes& record);
  void writeDerived(CRecordBytes& record) const;
  void selectItem(SMaskList& list, int index);
  void enableItem(SMaskList& list, int state);
  void setPtzItem(int index, qint32 op, qint32 number, const QString& numberText);
  void showPtzNumber(int op);
  // The period dialog no longer edits the block the page holds.
  void dropDialog();
  int base() const { return m_base(); }

  CConfigPageBase* m_page;
  CAlarmPeriod* m_dialog;
  Base m_base;
  CapsSource m_capsOf;
  SAlarmLinkageCaps m_caps;
  SMaskList m_record;
  SMaskList m_alarmOut;
  SMaskList m_snapshot;
  SMaskList m_tour;
  QList<QWidget*> m_ptzRow;
  QComboBox* m_ptzList;
  QComboBox* m_ptzOp;
  QLineEdit* m_ptzNumber;
  QLineEdit* m_interval;          // only on pages that edit the interval
  QToolButton* m_periodButton;
  CRecordRow* m_periods = nullptr;
  QList<QWidget*> m_writeLogRow;
  QList<QWidget*> m_phoneRow;
  QList<QWidget*> m_ftpRow;
  QList<QWidget*> m_showMessageRow;
  std::vector<std::pair<qint32, qint32>> m_ptzLoaded;  // op and number of each item as loaded
  int m_dialogLoad = -1;          // the page's load the open dialog edits; -1: none
  int m_dialogBase = -1;          // the sub-record it edits
  bool m_modeless = false;
};
