#pragma once

#include "playback/PlaybackRecordBase.h"

#include "TarskRecords.h"

#include <QByteArray>
#include <QList>
#include <QModelIndex>
#include <QString>

class QButtonGroup;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The record panel of the file mode: one row per record file a search
// returned. A row plays on a double click or the page's Play, a device
// record downloads whole or for a chosen range, a running download can be
// cancelled and a downloaded or local file shown in the file browser.
class CPlaybackRecordList : public CPlaybackRecordBase {
  Q_OBJECT

public:
  // Where a row keeps its record, on its column-0 item.
  enum Role {
    ProgressRole = Qt::UserRole,            // record-file download, 0 to 1000
    WindowNumberRole = Qt::UserRole + 21,   // the record's field after the channel
    DeviceRole = Qt::UserRole + 22,
    ChannelRole = Qt::UserRole + 23,
    RecordTypeRole = Qt::UserRole + 24,
    BeginRole = Qt::UserRole + 25,
    EndRole = Qt::UserRole + 26,
    SizeRole = Qt::UserRole + 27,
    SourceRole = Qt::UserRole + 28,         // the search tab's source when the row came
    FileNameRole = Qt::UserRole + 34,
    LocalPathRole = Qt::UserRole + 35,      // where the record-file download writes
    DownloadHandleRole = Qt::UserRole + 36,
    DownloadStateRole = Qt::UserRole + 37,  // 0 none or finished, 1 running, -1 failed or stopped
    TimeFileRole = Qt::UserRole + 38,       // the file a by-time download wrote
    TimeStateRole = Qt::UserRole + 39,      // 0 none, 1 running, 2 finished
    VendorRole = Qt::UserRole + 42          // the record's field after the size
  };
  enum Column { DeviceColumn, ChannelColumn, TypeColumn, BeginColumn, EndColumn, LengthColumn, OperationColumn };

  explicit CPlaybackRecordList(int windowBase, QWidget* parent = nullptr);

  QStandardItemModel* model() const { return m_model; }
  QTableView* table() const { return m_table; }
  bool isDownloading() const { return m_downloading; }
  int recordLength() const { return m_recordLength; }
  int chosenLength() const { return m_chosenLength; }
  // The row's "Download" or "Go to File" button, and its "Time Download" button.
  QToolButton* downloadButton(int row) const;
  QToolButton* timeDownloadButton(int row) const;

  // The first row holding the device's channel's file, and its column-0 item.
  int findRow(long device, int channel, const QString& fileName, QStandardItem** item = nullptr) const;
  // The row's record rebuilt from its item data, other fields zero.
  void rowToRecord(QStandardItem* item, Tarsk_RecordInfo* record) const;
  // The skin picture of a by-time download at progress (thousandths).
  QString timeDownloadIcon(int progress) const;

  static QString lengthText(int64_t begin, int64_t end);
  static QString sizeText(int kilobytes);
  static QString recordTypeText(int type);

public slots:
  void onRecordSearched(long device, long channel, Tarsk_RecordInfo record, int result);
  void onClearRecordList();
  void onIsDownloading(bool& downloading);
  void onGetRecordSource(int source);
  void onDoubleClickedRow(const QModelIndex& index);
  void onOpenFile(int row);
  void onTimeDownloadBtnClicked(int row);
  void onUpdateDownloadFilesPos(long device, int channel, int download, QByteArray deviceFile, QByteArray localFile,
                                long progress);
  void onUpdateDownloadFileState(long device, int channel, QByteArray file, int state);
  void onDownloadByTimePosChanged(long device, int channel, int download, QString localFile, QString requestedFile,
                                  long progress);
  void onDownloadByTimeState(long device, int channel, QString file, int state);

  void onPlayOrPause(int cell) override;
  void StopPlayback(int window) override;
  void onPlayRecord(int cell) override;
  void onPlaybackFasted(int cell) override;
  void onPlaybackSlowed(int cell) override;

signals:
  void playRecords(QList<Tarsk_RecordInfo> records);
  void playAlarmRecord(Tarsk_RecordInfo record);
  void playbackStoped(bool stopped);
  void playbackPaused(bool paused);

private:
  QToolButton* operationButton(const QString& icon, const QString& tip);
  void addOperationCell(int row, const Tarsk_RecordInfo& record);
  void storeRecord(QStandardItem* item, const Tarsk_RecordInfo& record, int progress);
  void setButtonLook(QToolButton* button, const QString& icon, const QString& tip);
  void setProgress(int row, int progress);
  void widenLengthColumnFor(int row);
  void startTimeDownload(int row);
  // Opens the folder of path in the desktop's file browser.
  static void showInFileBrowser(const QString& path);
  static void refuseWhileDownloading();
  // Whether an end event of the download kind is about the panel's own download.
  bool isOwnDownload(bool byTime, long device, int channel, const QString& file) const;
  void startOwnDownload(bool byTime, const Tarsk_RecordInfo& record, const QString& file);

  QStandardItemModel* m_model;
  QTableView* m_table;
  QButtonGroup* m_downloadGroup;      // "Download" and "Go to File", id = row
  QButtonGroup* m_timeDownloadGroup;  // "Time Download", id = row
  int m_recordSource = 0;             // search tab of the last change: 0 local, 1 device (rows keep their record's)
  bool m_downloading = false;         // a download started here is running
  struct {
    bool byTime = false;
    long device = 0;
    int channel = 0;
    QString file;
  } m_ownDownload;                    // what the running download fetches
  int m_recordLength = 1000;          // seconds of the record whose range was asked last
  int m_chosenLength = 1000;          // seconds of the last range downloaded
};
