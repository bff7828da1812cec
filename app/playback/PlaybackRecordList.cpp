/*
 * Fills a table with one row per found record file, from which the operator plays or downloads it.
 * onRecordSearched appends the row, storeRecord keeps the record's fields on the column-0 item,
 * and rowToRecord rebuilds the record from there. Clicks arrive with the row as button id; gateway
 * events arrive with device, channel and file name, from which the row is searched anew, as the
 * list may have been cleared in between. The panel starts one download at a time: m_downloading
 * and m_ownDownload guard that and outlive the rows, so end events release the panel before they
 * look for a row.
 */
#include "playback/PlaybackRecordList.h"

#include "gateway/GlobalLogic.h"
#include "playback/DownloadByTimeDialog.h"
#include "playback/DownloadByTimeFinishedDialog.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ItemOperationWidget.h"
#include "widgets/ItemProcessbarDelegate.h"
#include "widgets/MessageBox.h"
#include "widgets/Skin.h"

#include "TarskClient.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kRecordRowHeight = 20;
constexpr int kRowButtonSize = 22;
// Progress counts in thousandths, so 1000 is the whole file; the tests for more than 999 ask for
// the same.
constexpr int kDownloadFinished = 1000;
constexpr int kMotionAlarmType = 2;
// The core's file-name fields take this many bytes of a name.
constexpr int kCoreNameBytes = 108;
// One width per Column value, in the enum's order; the last hardly matters, since the stretched
// section takes the room that is left.
const int kRecordColumnWidths[] = {120, 120, 120, 150, 150, 120, 25};
// Pixels a length text needs beside its own width: the bar's inset and air.
constexpr int kLengthTextRoom = 12;

QString rowIconFile(const QString& name)
{
  return skinPath() + name;
}

QString recordTimeText(int64_t seconds)
{
  return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd,hh:mm:ss"));
}

QStandardItem* centredCell(const QString& text)
{
  auto* item = new QStandardItem(text);
  item->setTextAlignment(Qt::AlignCenter);
  return item;
}

// The gateway's copies of core texts are zero-padded buffers.
QString paddedText(const QByteArray& bytes)
{
  // Stops at the first zero byte, or at the buffer's end if there is none: three letters padded to
  // 108 bytes give three characters. With the padding kept, the name would not equal the one
  // stored in a row and findRow would miss it.
  return QString::fromLocal8Bit(bytes.constData(), qsizetype(qstrnlen(bytes.constData(), uint(bytes.size()))));
}

void copyLocalName(const QString& name, char* field, size_t fieldSize, int maxBytes)
{
  const QByteArray bytes = name.toLocal8Bit();
  // The smallest limit wins: of a 200-byte name with maxBytes 108, a 256-byte field gets 108
  // bytes, but a 108-byte field only 107, as its last byte is kept for the zero. fieldSize has to
  // be at least 1.
  const size_t length = std::min<size_t>({size_t(bytes.size()), size_t(maxBytes), fieldSize - 1});
  std::memcpy(field, bytes.constData(), length);
  field[length] = '\0';
}

}  // namespace

CPlaybackRecordList::CPlaybackRecordList(int windowBase, QWidget* parent)
    : CPlaybackRecordBase(windowBase, parent),
      m_model(new QStandardItemModel(this)),
      m_table(new QTableView(this)),
      m_downloadGroup(new QButtonGroup(this)),
      m_timeDownloadGroup(new QButtonGroup(this))
{
  // Labels, cells and widths all follow the order of the Column enum, so a new column has to be
  // entered in each of them.
  m_model->setHorizontalHeaderLabels({tr("Device Name"), tr("Channel Name"), tr("Record Type"), tr("Begin Time"),
                                      tr("End Time"), tr("Record Length"), tr("Operation")});
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_table);
  m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_table->setModel(m_model);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int column = 0; column < 7; ++column)
    m_table->setColumnWidth(column, kRecordColumnWidths[column]);
  m_table->setItemDelegateForColumn(LengthColumn, new CItemProcessbarDelegate(m_table));
  m_table->verticalHeader()->hide();
  m_table->horizontalHeader()->setStretchLastSection(true);
  // Only the arrow is shown; sorting is not switched on here. Button ids are row numbers, and rows
  // that changed places would no longer match them.
  m_table->horizontalHeader()->setSortIndicatorShown(true);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Row buttons only number rows: none of them stays checked.
  m_downloadGroup->setExclusive(false);
  m_timeDownloadGroup->setExclusive(false);

  connect(m_table, &QTableView::doubleClicked, this, &CPlaybackRecordList::onDoubleClickedRow);
  connect(m_downloadGroup, &QButtonGroup::idClicked, this, &CPlaybackRecordList::onOpenFile);
  connect(m_timeDownloadGroup, &QButtonGroup::idClicked, this, &CPlaybackRecordList::onTimeDownloadBtnClicked);
  connect(gateway(), &CGlobalLogic::updateDownloadFilesPos, this, &CPlaybackRecordList::onUpdateDownloadFilesPos);
  connect(gateway(), &CGlobalLogic::downloadByTimePosChanged, this, &CPlaybackRecordList::onDownloadByTimePosChanged);
  connect(gateway(), &CGlobalLogic::updateDownloadFileState, this, &CPlaybackRecordList::onUpdateDownloadFileState);
  connect(gateway(), &CGlobalLogic::downloadByTimeState, this, &CPlaybackRecordList::onDownloadByTimeState);
}

// Gives the largest whole unit and drops the rest: 5400 seconds come out as 1 hour, 3599 as 59
// minutes.
QString CPlaybackRecordList::lengthText(int64_t begin, int64_t end)
{
  const uint32_t seconds = static_cast<uint32_t>(end - begin);
  if (seconds >= 3600)
    return QStringLiteral("%1%2").arg(seconds / 3600).arg(tr("Hours"));
  if (seconds >= 60)
    return QStringLiteral("%1%2").arg(seconds / 60).arg(tr("Minutes"));
  return QStringLiteral("%1%2").arg(seconds).arg(tr("Seconds"));
}

// A limit itself still belongs to the smaller unit: 1024 gives "1024KB", 1536 gives "1.5MB" and
// 1048576 gives "1024.0MB". Zero or less gives an empty text.
QString CPlaybackRecordList::sizeText(int kilobytes)
{
  if (kilobytes > 1048576)
    return QString::asprintf("%0.1fGB", kilobytes / 1048576.0);
  if (kilobytes > 1024)
    return QString::asprintf("%0.1fMB", kilobytes / 1024.0);
  if (kilobytes > 0)
    return QStringLiteral("%1KB").arg(kilobytes);
  return QString();
}

// The type is the index into the list, so the order of the texts is fixed: 2 gives MotionAlarm,
// while 5 or -1 comes back as the number.
QString CPlaybackRecordList::recordTypeText(int type)
{
  static const QStringList texts = {tr("All"), tr("IOAlarm"), tr("MotionAlarm"), tr("Regular"), tr("Manual")};
  // A type the search panels do not offer shows as its number.
  return type >= 0 && type < texts.size() ? texts[type] : QString::number(type);
}

// A negative result shows a message and adds no row. Otherwise the order counts: the row has to be
// in the model before its height, button cell and column width can be set.
void CPlaybackRecordList::onRecordSearched(long device, long channel, Tarsk_RecordInfo record, int result)
{
  Tarsk_DeviceInfo info;
  std::memset(&info, 0, sizeof info);
  gateway()->getDeviceInfo(int(device), &info);
  const QString deviceName = QString::fromLocal8Bit(info.Name, int(qstrnlen(info.Name, sizeof info.Name)));
  if (result < 0) {
    QString text;
    if (result == TARSK_CLIENT_ERROR_NOT_SUPPORTED)
      text = tr("Function does not support");
    else if (result == TARSK_CLIENT_ERROR_INVALID_PARAM)
      text = deviceName + tr("channel:") + QString::number(channel + 1) + tr("no record file");
    FancyMessageBox::showMessage(text);
    return;
  }
  // Taken before the append, the count is the index of the new row and the id of its buttons.
  const int row = m_model->rowCount();
  auto* first = centredCell(deviceName);
  auto* length = new QStandardItem(lengthText(record.BeginTime, record.EndTime) + QLatin1Char(' ') +
                                   sizeText(record.FileSize));
  length->setTextAlignment(Qt::AlignHCenter);
  length->setEditable(false);
  length->setData(0, ProgressRole);
  m_model->appendRow({first, centredCell(QStringLiteral("%1%2").arg(tr("Channel")).arg(record.Channel + 1)),
                      centredCell(recordTypeText(record.RecordType)), centredCell(recordTimeText(record.BeginTime)),
                      centredCell(recordTimeText(record.EndTime)), length, centredCell(QString())});
  m_table->setRowHeight(row, kRecordRowHeight);
  storeRecord(first, record, 0);
  addOperationCell(row, record);
  // A row that can be downloaded makes room for its percentage now: widened
  // when its download starts, the column would move the row's buttons away
  // from the pointer just when the operator may click again to cancel.
  if (record.Source != 0)
    widenLengthColumnFor(row);
}

// Writes what rowToRecord reads back, so a record field added to one has to be added to the other.
// The download fields start empty, with both states 0, which lets a first click start a download.
void CPlaybackRecordList::storeRecord(QStandardItem* item, const Tarsk_RecordInfo& record, int progress)
{
  item->setData(progress, ProgressRole);
  item->setData(record.WindowNumber, WindowNumberRole);
  item->setData(record.DeviceId, DeviceRole);
  item->setData(record.Channel, ChannelRole);
  item->setData(record.RecordType, RecordTypeRole);
  item->setData(qint64(record.BeginTime), BeginRole);
  item->setData(qint64(record.EndTime), EndRole);
  item->setData(record.FileSize, SizeRole);
  // The record knows where it lies: results of a device search arriving while
  // the Local tab is chosen are still files on the device.
  item->setData(record.Source, SourceRole);
  item->setData(QString::fromLocal8Bit(record.FileName, int(qstrnlen(record.FileName, sizeof record.FileName))),
                FileNameRole);
  item->setData(QString(), LocalPathRole);
  item->setData(0, DownloadHandleRole);
  item->setData(0, DownloadStateRole);
  item->setData(QString(), TimeFileRole);
  item->setData(0, TimeStateRole);
  item->setData(record.Vendor, VendorRole);
}

QToolButton* CPlaybackRecordList::operationButton(const QString& icon, const QString& tip)
{
  auto* button = new QToolButton;
  button->setObjectName(QStringLiteral("EditDeviceButton"));
  button->setFixedSize(kRowButtonSize, kRowButtonSize);
  button->setIconSize(QSize(kRowButtonSize, kRowButtonSize));
  setButtonLook(button, icon, tip);
  return button;
}

// A null button is accepted, because callers pass the result of a lookup by row, which finds
// nothing for a row without such a button.
void CPlaybackRecordList::setButtonLook(QToolButton* button, const QString& icon, const QString& tip)
{
  if (!button)
    return;
  button->setIcon(QIcon(rowIconFile(icon)));
  button->setToolTip(tip);
  button->setAccessibleName(tip);
}

// A device record gets two buttons, a local one a single button to its folder, and a local motion
// alarm an empty cell. The row serves as id in both groups, which holds only as long as rows are
// appended at the end and removed all together.
void CPlaybackRecordList::addOperationCell(int row, const Tarsk_RecordInfo& record)
{
  auto* cell = new CItemOperationWidget;
  // The last column stretches: the buttons of a row stay side by side in its middle.
  cell->layout()->setAlignment(Qt::AlignCenter);
  if (record.Source != 0) {
    QToolButton* download = operationButton(QStringLiteral("/icons/download.png"), tr("Download"));
    QToolButton* byTime = operationButton(QStringLiteral("/icons/TimeDownload.png"), tr("Time Download"));
    m_downloadGroup->addButton(download, row);
    m_timeDownloadGroup->addButton(byTime, row);
    cell->addWidget(download);
    cell->addWidget(byTime);
  } else if (record.RecordType != kMotionAlarmType) {
    QToolButton* goTo = operationButton(QStringLiteral("/icons/flag.png"), tr("Go to File"));
    m_downloadGroup->addButton(goTo, row);
    cell->addWidget(goTo);
  }
  m_table->setIndexWidget(m_model->index(row, OperationColumn), cell);
}

void CPlaybackRecordList::onClearRecordList()
{
  // The buttons go with their cells; the groups must not hand out their ids.
  for (QAbstractButton* button : m_downloadGroup->buttons())
    m_downloadGroup->removeButton(button);
  // buttons() returns the list by value, so removing a button does not disturb the loop.
  for (QAbstractButton* button : m_timeDownloadGroup->buttons())
    m_timeDownloadGroup->removeButton(button);
  // m_downloading keeps its value: nothing here stops a running download, and its end event still
  // resets the flag.
  m_model->removeRows(0, m_model->rowCount());
}

QToolButton* CPlaybackRecordList::downloadButton(int row) const
{
  return qobject_cast<QToolButton*>(m_downloadGroup->button(row));
}

QToolButton* CPlaybackRecordList::timeDownloadButton(int row) const
{
  return qobject_cast<QToolButton*>(m_timeDownloadGroup->button(row));
}

// Asks the rows, not m_downloading, so a download whose row was cleared away does not count here.
void CPlaybackRecordList::onIsDownloading(bool& downloading)
{
  for (int row = m_model->rowCount() - 1; row >= 0; --row) {
    const QStandardItem* item = m_model->item(row);
    if (item->data(DownloadStateRole).toInt() == 1 || item->data(TimeStateRole).toInt() == 1) {
      downloading = true;
      return;
    }
  }
  downloading = false;
}

void CPlaybackRecordList::onGetRecordSource(int source)
{
  m_recordSource = source;
}

// All three have to agree, because a file name can occur again on another device or channel.
// Without a match the result is -1 and item, if given, is set to null.
int CPlaybackRecordList::findRow(long device, int channel, const QString& fileName, QStandardItem** item) const
{
  for (int row = 0; row < m_model->rowCount(); ++row) {
    QStandardItem* first = m_model->item(row);
    if (first->data(DeviceRole).toLongLong() == device && first->data(ChannelRole).toInt() == channel &&
        first->data(FileNameRole).toString() == fileName) {
      if (item)
        *item = first;
      return row;
    }
  }
  if (item)
    *item = nullptr;
  return -1;
}

void CPlaybackRecordList::rowToRecord(QStandardItem* item, Tarsk_RecordInfo* record) const
{
  std::memset(record, 0, sizeof *record);
  if (!item)
    return;
  record->WindowNumber = item->data(WindowNumberRole).toInt();
  record->DeviceId = item->data(DeviceRole).toInt();
  record->Channel = item->data(ChannelRole).toInt();
  record->RecordType = item->data(RecordTypeRole).toInt();
  record->BeginTime = item->data(BeginRole).toLongLong();
  record->EndTime = item->data(EndRole).toLongLong();
  record->FileSize = item->data(SizeRole).toInt();
  record->Source = item->data(SourceRole).toInt();
  record->Vendor = item->data(VendorRole).toInt();
  copyLocalName(item->data(FileNameRole).toString(), record->FileName, sizeof record->FileName, kCoreNameBytes);
}

// Maps progress to one of sixteen pictures. With the whole record chosen the share is 1000, and
// progress 300 lies between 250 and 312, giving picture 5. With 900 of 3600 seconds chosen the
// share is 250, and progress 100 lies between 93 and 109, giving picture 7.
QString CPlaybackRecordList::timeDownloadIcon(int progress) const
{
  if (progress >= kDownloadFinished)
    return QStringLiteral("/icons/flag.png");
  // Without a length to share out, the last picture stands until the end.
  if (m_recordLength <= 0 || m_chosenLength <= 0)
    return QStringLiteral("/icons/TimeDownload16.png");
  // Multiplied in 64 bits, because an int would overflow once the chosen range passes 2147483
  // seconds, about 24 days.
  const qint64 share = qint64(m_chosenLength) * 1000 / m_recordLength;
  int picture = 16;
  for (int n = 1; n <= 16; ++n) {
    // Both ends count, so a value on a border takes the lower picture: with share 1000, progress
    // 250 gives 4, not 5.
    if ((n - 1) * share / 16 <= progress && progress <= n * share / 16) {
      picture = n;
      break;
    }
  }
  return QStringLiteral("/icons/TimeDownload%1.png").arg(picture);
}

void CPlaybackRecordList::onDoubleClickedRow(const QModelIndex& index)
{
  if (!index.isValid())
    return;
  Tarsk_RecordInfo record;
  rowToRecord(m_model->item(index.row()), &record);
  if (record.RecordType == kMotionAlarmType)
    emit playAlarmRecord(record);
  else
    emit playRecords({record});
}

// The cell is ignored, as the selected row decides what plays. Without a selection the two state
// signals go out instead of playRecords.
void CPlaybackRecordList::onPlayRecord(int)
{
  const QModelIndexList selected = m_table->selectionModel()->selectedRows();
  if (m_model->rowCount() == 0 || selected.isEmpty()) {
    FancyMessageBox::showMessage(tr("Please select a record file!"));
    emit playbackStoped(true);
    emit playbackPaused(true);
    return;
  }
  Tarsk_RecordInfo record;
  rowToRecord(m_model->item(selected.first().row()), &record);
  emit playRecords({record});
}

void CPlaybackRecordList::onPlayOrPause(int cell)
{
  gateway()->pausePlayback(windowBase() + cell);
}

// Unlike the cell-based controls this takes the full window number, so windowBase() is not added.
void CPlaybackRecordList::StopPlayback(int window)
{
  gateway()->stopPlayback(window);
}

void CPlaybackRecordList::onPlaybackFasted(int cell)
{
  Tarsk_Client_FastPlayback(windowBase() + cell);
}

void CPlaybackRecordList::onPlaybackSlowed(int cell)
{
  Tarsk_Client_SlowPlayback(windowBase() + cell);
}

void CPlaybackRecordList::showInFileBrowser(const QString& path)
{
  QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

void CPlaybackRecordList::refuseWhileDownloading()
{
  FancyMessageBox::showMessage(tr("the record is downloading, please wait a moment"));
}

// To be called only once the request was accepted. file has to be the name the end events will
// carry, since isOwnDownload compares the two.
void CPlaybackRecordList::startOwnDownload(bool byTime, const Tarsk_RecordInfo& record, const QString& file)
{
  m_downloading = true;
  m_ownDownload.byTime = byTime;
  m_ownDownload.device = record.DeviceId;
  m_ownDownload.channel = record.Channel;
  m_ownDownload.file = file;
}

// m_downloading is part of the test, because m_ownDownload keeps its last values after a download
// has ended.
bool CPlaybackRecordList::isOwnDownload(bool byTime, long device, int channel, const QString& file) const
{
  return m_downloading && m_ownDownload.byTime == byTime && m_ownDownload.device == device &&
         m_ownDownload.channel == channel && m_ownDownload.file == file;
}

// One button shows a local or downloaded file, cancels a running download or starts one, told
// apart by source and progress. The order matters: a click on the running row has to reach the
// question about cancelling before m_downloading refuses it.
void CPlaybackRecordList::onOpenFile(int row)
{
  QStandardItem* item = m_model->item(row);
  if (!item)
    return;
  Tarsk_RecordInfo record;
  rowToRecord(item, &record);
  if (record.Source == 0) {
    showInFileBrowser(item->data(FileNameRole).toString());
    return;
  }
  const int progress = item->data(ProgressRole).toInt();
  if (progress > 999) {
    showInFileBrowser(item->data(LocalPathRole).toString());
    return;
  }
  // Only the stop request is sent here; the row and m_downloading change when a state event
  // reaches onUpdateDownloadFileState.
  if (progress > 0) {
    if (CMessageBox::question(QApplication::activeWindow(), tr("Prompt"), tr("Sure to cancel download?"), tr("Yes"),
                              tr("No")) == 0)
      Tarsk_Client_StopDownloadRecordFile(item->data(DownloadHandleRole).toInt());
    return;
  }
  // Also catches a second click on a row whose download has started but still stands at 0.
  if (m_downloading) {
    refuseWhileDownloading();
    return;
  }
  if (gateway()->startDownloadRecordFile(record) <= 0)
    return;
  // Progress events move the row's bar only while this state is 1.
  item->setData(1, DownloadStateRole);
  setButtonLook(downloadButton(row), QStringLiteral("/icons/delete.png"), tr("Cancel Download"));
  startOwnDownload(false, record, item->data(FileNameRole).toString());
}

// A running row refuses the click, an idle one starts, and a finished one offers its folder or
// another range. Both ways of starting test m_downloading, which also covers whole-file downloads
// and other rows.
void CPlaybackRecordList::onTimeDownloadBtnClicked(int row)
{
  QStandardItem* item = m_model->item(row);
  if (!item)
    return;
  switch (item->data(TimeStateRole).toInt()) {
  case 1:
    refuseWhileDownloading();
    return;
  case 2: {
    CDownloadByTimeFinishedDialog finished;
    finished.exec();
    if (finished.choice() == CDownloadByTimeFinishedDialog::OpenFilePath) {
      showInFileBrowser(gateway()->getDownloadPath() + QLatin1Char('/') +
                        item->data(TimeFileRole).toString());
    } else if (finished.choice() == CDownloadByTimeFinishedDialog::ContinueDownload) {
      if (m_downloading)
        refuseWhileDownloading();
      else
        startTimeDownload(row);
    }
    return;
  }
  case 0:
    if (m_downloading)
      refuseWhileDownloading();
    else
      startTimeDownload(row);
    return;
  default:
    return;
  }
}

// Callers have checked that the row exists and that no download runs here. The two lengths are
// shared by all rows, so a second download at the same time would upset the pictures of the first.
void CPlaybackRecordList::startTimeDownload(int row)
{
  QStandardItem* item = m_model->item(row);
  Tarsk_RecordInfo record;
  rowToRecord(item, &record);
  m_recordLength = int(record.EndTime - record.BeginTime);
  CDownloadByTimeDialog dialog(&record);
  if (dialog.exec() != QDialog::Accepted)
    return;
  Tarsk_DownloadTimeInfo request;
  std::memset(&request, 0, sizeof request);
  request.DeviceId = record.DeviceId;
  request.Channel = record.Channel;
  request.RecordType = record.RecordType;
  request.BeginTime = dialog.beginDateTime().toSecsSinceEpoch();
  request.EndTime = dialog.endDateTime().toSecsSinceEpoch();
  copyLocalName(item->data(FileNameRole).toString(), request.FileName, sizeof request.FileName, kCoreNameBytes);
  // A refused request starts nothing: marking the row would leave it and
  // the panel waiting for a download that never comes.
  if (gateway()->downloadByTime(request) <= 0)
    return;
  item->setData(1, TimeStateRole);
  m_chosenLength = int(request.EndTime - request.BeginTime);
  startOwnDownload(true, record, item->data(FileNameRole).toString());
}

// The row has to exist. The value on the first item steers onOpenFile, and the length cell carries
// a copy for its delegate, so both have to change together.
void CPlaybackRecordList::setProgress(int row, int progress)
{
  m_model->item(row, DeviceColumn)->setData(progress, ProgressRole);
  m_model->item(row, LengthColumn)->setData(progress, ProgressRole);
  if (!CItemProcessbarDelegate::cellText(QString(), progress).isEmpty())
    widenLengthColumnFor(row);
  m_table->viewport()->update();
}

// The length column keeps its width until a download's percentage would no
// longer fit beside the length and size; the stretched last column gives up
// the room. Measured for 100 %, so that the column widens once, not per digit.
void CPlaybackRecordList::widenLengthColumnFor(int row)
{
  // Polishing applies the style sheet's font first; otherwise the text could be measured in
  // another font than the one shown.
  m_table->ensurePolished();
  const QString widest = CItemProcessbarDelegate::cellText(m_model->item(row, LengthColumn)->text(), kDownloadFinished);
  // At the starting width of 120, a text 100 pixels wide needs 112 and changes nothing, while one
  // of 125 widens the column to 137. Nothing here narrows it again.
  const int needed = m_table->fontMetrics().horizontalAdvance(widest) + kLengthTextRoom;
  if (needed > m_table->columnWidth(LengthColumn))
    m_table->setColumnWidth(LengthColumn, needed);
}

void CPlaybackRecordList::onUpdateDownloadFilesPos(long device, int channel, int download, QByteArray deviceFile,
                                                   QByteArray localFile, long progress)
{
  const QString name = paddedText(deviceFile);
  // The core ends a finished download without a state event: its last
  // progress frees the panel, also when the list was cleared meanwhile.
  if (progress > 999 && isOwnDownload(false, device, channel, name))
    m_downloading = false;
  QStandardItem* item = nullptr;
  const int row = findRow(device, channel, name, &item);
  if (row < 0)
    return;
  item->setData(paddedText(localFile), LocalPathRole);
  item->setData(download, DownloadHandleRole);
  // A late progress event must not move the bar of a row that has failed or was stopped.
  if (item->data(DownloadStateRole).toInt() != 1)
    return;
  setProgress(row, int(progress));
  if (progress > 999) {
    // The progress stays at 1000 although the state returns to 0; that value makes the next click
    // open the folder instead of loading the file again.
    item->setData(0, DownloadStateRole);
    setButtonLook(downloadButton(row), QStringLiteral("/icons/flag.png"), tr("Go to File"));
  }
}

// Acts on two states only: -1 marks the row and shows a message, while -2 sets bar and button back
// without one.
void CPlaybackRecordList::onUpdateDownloadFileState(long device, int channel, QByteArray file, int state)
{
  if (state != -1 && state != -2)
    return;
  const QString name = paddedText(file);
  // The panel's own download has ended even when its row was cleared away.
  if (isOwnDownload(false, device, channel, name))
    m_downloading = false;
  for (int row = 0; row < m_model->rowCount(); ++row) {
    QStandardItem* item = m_model->item(row);
    // Two devices can hold files of the same name.
    if (item->data(FileNameRole).toString() != name || item->data(DeviceRole).toLongLong() != device ||
        item->data(ChannelRole).toInt() != channel)
      continue;
    if (state == -1) {
      item->setData(-1, DownloadStateRole);
      setButtonLook(downloadButton(row), QStringLiteral("/icons/download.png"), tr("Download"));
      FancyMessageBox::showMessage(tr("The current channel is being downloaded, please waiting!"));
      return;
    }
    // A finished row has state 0 too and must keep its 1000 and its folder button.
    if (item->data(DownloadStateRole).toInt() == 0)
      return;
    item->setData(-1, DownloadStateRole);
    // Back at 0, the next click can start afresh; a leftover 400 would make onOpenFile ask about
    // cancelling.
    setProgress(row, 0);
    setButtonLook(downloadButton(row), QStringLiteral("/icons/download.png"), tr("Download"));
  }
}

void CPlaybackRecordList::onDownloadByTimePosChanged(long device, int channel, int, QString localFile,
                                                     QString requestedFile, long progress)
{
  if (progress <= 0)
    return;
  if (progress >= kDownloadFinished && isOwnDownload(true, device, channel, requestedFile))
    m_downloading = false;
  QStandardItem* item = nullptr;
  const int row = findRow(device, channel, requestedFile, &item);
  if (row < 0)
    return;
  if (progress < kDownloadFinished) {
    // Set on every step, not just the first, so a row that a new search brought back during the
    // download counts as running again.
    item->setData(1, TimeStateRole);
  } else {
    item->setData(localFile, TimeFileRole);
    item->setData(2, TimeStateRole);
  }
  if (QToolButton* button = timeDownloadButton(row))
    button->setIcon(QIcon(rowIconFile(timeDownloadIcon(int(progress)))));
}

void CPlaybackRecordList::onDownloadByTimeState(long device, int channel, QString file, int state)
{
  if ((state == -1 || state == -2) && isOwnDownload(true, device, channel, file))
    m_downloading = false;
  QStandardItem* item = nullptr;
  const int row = findRow(device, channel, file, &item);
  // The row test comes first, because item is null without a row. A finished row is left alone, so
  // that its next click still offers the file.
  if (row < 0 || item->data(TimeStateRole).toInt() == 2)
    return;
  item->setData(0, TimeStateRole);
  if (state == -1) {
    setButtonLook(timeDownloadButton(row), QStringLiteral("/icons/TimeDownload.png"), tr("Time Download"));
    FancyMessageBox::showMessage(tr("The current channel is being downloaded, please waiting!"));
  }
}
