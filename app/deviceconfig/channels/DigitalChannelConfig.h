// The "Digital Channel" tab of a recorder: per network channel whether it is
// on, how it keeps its time, how it links to its sources (one at a time or
// touring over several) and its decode policy, with the table of remote
// sources that feed it; sources are added and edited in the remote channel
// dialog. The record is type 59 (CDigitalChannelRecord); edits stay in the
// widgets until the channel is stored (another channel, a mode change, a
// save), while single-link ticks, Add, edit and Delete write it at once.
#pragma once

#include "DigitalChannelRecord.h"
#include "deviceconfig/framework/ConfigPageBase.h"

#include <QModelIndex>

#include <vector>

class CRemoteChannelDlg;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

class CDigitalChannelConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kMinTourTime = 10;
  static constexpr int kMaxTourTime = 600;
  static constexpr int kZoneTime = 3;
  static constexpr int kLockingDeviceType = 3;

  explicit CDigitalChannelConfig(QWidget* parent = nullptr);

  CDigitalChannelRecord record() const { return CDigitalChannelRecord(m_record, CDigitalChannelRecord::kSize); }
  QStandardItemModel* sourceModel() const { return m_sourceModel; }
  QTableView* sourceTable() const { return m_table; }
  CRemoteChannelDlg* remoteChannelDialog() const { return m_dialog; }
  bool isLoaded() const { return m_loaded; }
  // The container's OK and Cancel: the next visit loads afresh, and selector
  // signals until then do nothing.
  void clearLoaded() { m_loaded = false; }
  // The source entry a table row shows, -1 for none.
  int entryOfRow(int row) const;

  // Device-type texts of the source table.
  static QString deviceTypeText(int type);

signals:
  // Relays of the hub's answers to the remote channel dialog.
  void updateDigRemoteChannelConfig(long device, int channel, int type, char* data, int result);
  void updateDigRemoteChannelSearchDevice(long device, int channel, int type, char* data, int result, int length);
  void updateDigitalChannelModifyDeviceIP(long device, int channel, int type, int result);

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  void onSaveConfig() override;
  void onChangedChannel(int index);
  void onChangedMode(int mode);
  void onBtnAdd();
  void onBtnDelete();
  void onSetBtnEnable(int state);
  void onDoubleClickedRow(const QModelIndex& index);
  void onClickedRow(const QModelIndex& index);
  void onTourTimeChanged(const QString& text);
  void onTourTimeEditingFinished();

private:
  // What showChannel put into the widgets: a store writes a field only
  // when its widget no longer shows it, so values no widget can show go
  // back as they came.
  struct SShown {
    bool enable = false;
    bool sync = false;
    int mode = -1;
    int decode = -1;
    int timeMode = -1;
    QString tourTime;
  };

  void buildForm();
  int channelCount() const { return record().boundedChannelCount(); }
  // The channel the selector stands for: channel 0 for "All".
  int selectedChannel() const;
  bool allSelected() const;
  void showChannel(int channel);
  void storeChannel(int channel);
  void storeSourceRows(int mode);
  void fillSourceRows(int channel);
  // The rows again after Add or Delete (removedEntry, -1 for none).
  void refillRows(int channel, int removedEntry);
  void setRowCells(int row, int entry, const DigitalSource& source);
  void applyZoneTimeLock();
  // Checks the rows of a channel by its mode: the touring sources, or the
  // one in use; returns whether a checked row locks the time mode.
  bool checkRowsByMode(int channel, int mode);
  void resetSingleLink(int channel);
  void setTourWidgetsVisible(bool visible);
  void setEditingEnabled(bool enabled);
  static int tourTimeValue(const QString& text);

  char* m_record = nullptr;
  QStandardItemModel* m_sourceModel;
  CRemoteChannelDlg* m_dialog = nullptr;

  QComboBox* m_channelBox;
  QCheckBox* m_enable;
  QLabel* m_syncLabel;
  QCheckBox* m_sync;
  QComboBox* m_timeBox;
  QComboBox* m_modeBox;
  QLabel* m_decodeLabel;
  QComboBox* m_decodeBox;
  QLabel* m_tourLabel;
  QLineEdit* m_tourTime;
  QLabel* m_secLabel;
  QTableView* m_table;
  QToolButton* m_add;
  QToolButton* m_delete;

  bool m_loaded = false;
  bool m_syncLocked = false;
  bool m_hasTimeSyncMode = false;
  bool m_showTimeModeBox = false;
  int m_currentChannel = 0;
  int m_shownMode = 0;
  bool m_timeModeLocked = false;
  bool m_decodeStoreEnabled = false;
  long m_boundDevice = 0;
  int m_boundChannel = 0;
  int m_selectedRow = -1;
  bool m_singleLinkChecked[CDigitalChannelRecord::kMaxChannels][CDigitalChannelRecord::kMaxSources] = {};
  std::vector<int> m_rowEntries;  // per table row, the source entry it shows
  SShown m_shown;
};
