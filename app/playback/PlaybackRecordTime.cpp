/*
 * Shows search results as coloured spans on a time panel, a row standing for a device's channel,
 * and plays from a chosen time. onRecordSearched files a record in a row's table and draws it; a
 * time picked on the panel passes through onSeekTime and recordsFrom and leaves as playRecords.
 * m_synchronised decides whether a control acts on one cell or on rows 0 to m_highestRow, and
 * onClearRecordList empties tables, panel and row numbering together.
 */
#include "playback/PlaybackRecordTime.h"

#include "gateway/GlobalLogic.h"
#include "playback/TimePanel.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/Skin.h"

#include "TarskClient.h"

#include <QGridLayout>

#include <cstring>

CPlaybackRecordTime::CPlaybackRecordTime(int windowBase, QWidget* parent)
    : CPlaybackRecordBase(windowBase, parent), m_timePanel(new CTimePanel(this))
{
  m_timePanel->setObjectName(QStringLiteral("TimePanel"));
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_timePanel);
  connect(m_timePanel, &CTimePanel::currentTimeChanged, this, &CPlaybackRecordTime::onSeekTime);
  connect(m_timePanel, &CTimePanel::currentRowChanged, this, &CPlaybackRecordTime::currentItemChanged);
}

QMap<QString, Tarsk_RecordInfo> CPlaybackRecordTime::records(int row) const
{
  if (row < 0 || row >= kRows)
    return {};
  return m_tables[row];
}

QColor CPlaybackRecordTime::recordColor(int recordType)
{
  switch (recordType) {
  case 1:
    return skinColor(SkinRecordIOAlarm);
  case 2:
    return skinColor(SkinRecordMotion);
  case 3:
    return skinColor(SkinRecordRegular);
  default:
    return skinColor(SkinRecordMannal);
  }
}

QDateTime CPlaybackRecordTime::localTime(int64_t seconds)
{
  return QDateTime::fromSecsSinceEpoch(static_cast<uint32_t>(seconds));
}

// Fixed-width fields from year down to second make the map's text order the order of time: 090500
// comes before 100000. A record of the same row that begins in the same second replaces the
// earlier entry.
QString CPlaybackRecordTime::recordKey(const Tarsk_RecordInfo& record)
{
  return localTime(record.BeginTime).toString(QStringLiteral("yyyyMMddhhmmss"));
}

void CPlaybackRecordTime::onClearRecordList()
{
  for (auto& table : m_tables)
    table.clear();
  m_timePanel->clear(-1);
  m_rowKeys.clear();
  m_earliestBegin = QDateTime();
  m_panelDay = QDate();
  m_highestRow = -1;
}

// The first record after a clear sets the panel's day and later ones leave it.
void CPlaybackRecordTime::showRowFor(int row, const Tarsk_RecordInfo& record, const QDateTime& begin)
{
  if (m_panelDay.isNull()) {
    m_panelDay = begin.date();
    m_timePanel->setDate(m_panelDay);
  }
  if (m_timePanel->rowCount() <= row)
    m_timePanel->addRow();
  Tarsk_DeviceInfo device;
  std::memset(&device, 0, sizeof device);
  gateway()->getDeviceInfo(record.DeviceId, &device);
  const QString name = QString::fromLocal8Bit(device.Name, int(qstrnlen(device.Name, sizeof device.Name)));
  m_timePanel->setRowText(row, QStringLiteral("%1-%2").arg(name).arg(record.Channel + 1));
}

void CPlaybackRecordTime::onRecordSearched(long, long, Tarsk_RecordInfo record, int result)
{
  if (result < 0)
    return;
  const QString rowKey = QStringLiteral("%1-%2").arg(record.DeviceId).arg(record.Channel);
  if (!m_rowKeys.contains(rowKey)) {
    // With kRows channels shown, a further one is dropped before anything is stored, which keeps
    // the index into m_tables in range.
    if (m_highestRow >= kRows - 1)
      return;
    ++m_highestRow;
    m_rowKeys.append(rowKey);
  }
  const int row = m_highestRow;
  m_tables[row].insert(recordKey(record), record);
  const QDateTime begin = localTime(record.BeginTime);
  // Only the drawn span is cut: 23:30 to 00:15 ends at 23:59:59, while the record in the table
  // keeps its real end for playing.
  QDateTime end = localTime(record.EndTime);
  // A record that runs past midnight is shown to the end of its own day.
  if (end.date().day() != begin.date().day())
    end = QDateTime(begin.date(), QTime(23, 59, 59));
  showRowFor(row, record, begin);
  m_timePanel->addTime(row, begin, end, recordColor(record.RecordType));
  // Kept across rows, so a channel whose records start later still gets the first begin of all as
  // its current time.
  if (!m_earliestBegin.isValid() || begin < m_earliestBegin)
    m_earliestBegin = begin;
  m_timePanel->setCurrentTime(row, m_earliestBegin);
}

// Shows the first record of the list alone in its row and emits no playRecords. Forgetting the
// panel's day lets showRowFor move the panel to this record's day.
void CPlaybackRecordTime::onPlayRecordsDirect(int row, QList<Tarsk_RecordInfo> records)
{
  if (records.isEmpty() || row < 0 || row >= kRows)
    return;
  m_tables[row].clear();
  m_timePanel->clear(row);
  m_earliestBegin = QDateTime();
  m_panelDay = QDate();
  const Tarsk_RecordInfo& record = records.first();
  const QString rowKey = QStringLiteral("%1-%2").arg(record.DeviceId).arg(record.Channel);
  m_rowKeys.removeAll(rowKey);
  m_rowKeys.append(rowKey);
  m_tables[row].insert(recordKey(record), record);
  const QDateTime begin = localTime(record.BeginTime);
  showRowFor(row, record, begin);
  m_timePanel->addTime(row, begin, localTime(record.EndTime), recordColor(record.RecordType));
  m_earliestBegin = begin;
  m_timePanel->setCurrentTime(row, begin);
}

// The row has to be valid. Returns, in order of begin, the records ending after t. With records
// from 100 to 200 and 300 to 400, time 150 gives both, 200 or 250 the second only, and 50 or 400
// none.
QList<Tarsk_RecordInfo> CPlaybackRecordTime::recordsFrom(int row, const QDateTime& t) const
{
  const QMap<QString, Tarsk_RecordInfo>& table = m_tables[row];
  const int64_t seconds = static_cast<uint32_t>(t.toSecsSinceEpoch());
  if (table.isEmpty() || seconds < table.first().BeginTime)
    return {};
  QList<Tarsk_RecordInfo> from;
  for (const Tarsk_RecordInfo& record : table)
    if (record.EndTime > seconds)
      from.append(record);
  return from;
}

// When synchronised, row is ignored and the searched rows jump together; one with nothing left to
// play emits nothing.
void CPlaybackRecordTime::onSeekTime(int row, const QDateTime& time)
{
  if (!time.isValid())
    return;
  if (!m_synchronised) {
    if (!isSearchedRow(row))
      return;
    const QList<Tarsk_RecordInfo> from = recordsFrom(row, time);
    if (!from.isEmpty())
      emit playRecords(row, from, time);
    return;
  }
  for (int i = 0; i <= m_highestRow; ++i) {
    const QList<Tarsk_RecordInfo> from = recordsFrom(i, time);
    if (!from.isEmpty())
      emit playRecords(i, from, time);
  }
}

void CPlaybackRecordTime::onChangeCurrentItem(int cell)
{
  m_timePanel->setCurrentRow(cell);
}

void CPlaybackRecordTime::setItemCurrentTime(int row, const QDateTime& time)
{
  m_timePanel->setCurrentTime(row, time);
}

void CPlaybackRecordTime::onSynPlayStateChanged(int state)
{
  m_synchronised = state;
}

void CPlaybackRecordTime::onRecordTypeSearch(int) {}

// Sends the whole row with an invalid time, as there is no position to seek. Synchronised play
// passes false for reportEmpty, or each empty row would bring up its own message.
void CPlaybackRecordTime::playRow(int row, bool reportEmpty)
{
  if (m_tables[row].isEmpty()) {
    if (reportEmpty)
      FancyMessageBox::showMessage(tr("This channel has not record!"));
    return;
  }
  emit playRecords(row, m_tables[row].values(), QDateTime());
}

void CPlaybackRecordTime::onPlayOrPause(int cell)
{
  if (!m_synchronised) {
    gateway()->pausePlayback(windowBase() + cell);
    return;
  }
  for (int i = 0; i <= m_highestRow; ++i)
    gateway()->pausePlayback(windowBase() + i);
}

// window is already a full number, while the loop builds its numbers from windowBase(). When
// synchronised, the argument is ignored.
void CPlaybackRecordTime::StopPlayback(int window)
{
  if (!m_synchronised) {
    gateway()->stopPlayback(window);
    return;
  }
  for (int i = 0; i <= m_highestRow; ++i)
    gateway()->stopPlayback(windowBase() + i);
}

void CPlaybackRecordTime::onPlayRecord(int cell)
{
  if (!m_synchronised) {
    if (isSearchedRow(cell))
      playRow(cell, true);
    return;
  }
  for (int i = 0; i <= m_highestRow; ++i)
    playRow(i, false);
}

// Row i belongs to window windowBase() + i, which lets the loop reach the synchronised windows by
// row number.
void CPlaybackRecordTime::onPlaybackFasted(int cell)
{
  if (!m_synchronised) {
    if (isSearchedRow(cell))
      Tarsk_Client_FastPlayback(windowBase() + cell);
    return;
  }
  for (int i = 0; i <= m_highestRow; ++i)
    Tarsk_Client_FastPlayback(windowBase() + i);
}

void CPlaybackRecordTime::onPlaybackSlowed(int cell)
{
  if (!m_synchronised) {
    if (isSearchedRow(cell))
      Tarsk_Client_SlowPlayback(windowBase() + cell);
    return;
  }
  for (int i = 0; i <= m_highestRow; ++i)
    Tarsk_Client_SlowPlayback(windowBase() + i);
}
