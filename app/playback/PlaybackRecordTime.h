#pragma once

#include "playback/PlaybackRecordBase.h"

#include "TarskRecords.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QStringList>

#include <array>

class CTimePanel;

// The record panel of the time-line mode: the records of a search in one row
// per channel, drawn as coloured segments; a click on a row plays its records
// from that time in the row's cell. Row r belongs to cell r of the page.
class CPlaybackRecordTime : public CPlaybackRecordBase {
  Q_OBJECT

public:
  static constexpr int kRows = 9;

  explicit CPlaybackRecordTime(int windowBase, QWidget* parent = nullptr);

  CTimePanel* timePanel() const { return m_timePanel; }
  int highestRow() const { return m_highestRow; }
  const QStringList& rowKeys() const { return m_rowKeys; }
  // The records of a row, keyed by their begin as "yyyyMMddhhmmss".
  QMap<QString, Tarsk_RecordInfo> records(int row) const;
  QDateTime earliestBegin() const { return m_earliestBegin; }
  QDate panelDay() const { return m_panelDay; }
  bool isSynchronised() const { return m_synchronised != 0; }

  // The colour a record of the type is drawn in.
  static QColor recordColor(int recordType);
  // A record time as the panel reads it: the low 32 bits, unsigned, in local time.
  static QDateTime localTime(int64_t seconds);
  static QString recordKey(const Tarsk_RecordInfo& record);

public slots:
  void onClearRecordList();
  void onRecordSearched(long device, long channel, Tarsk_RecordInfo record, int result);
  void onPlayRecordsDirect(int row, QList<Tarsk_RecordInfo> records);
  void onSeekTime(int row, const QDateTime& time);
  void onChangeCurrentItem(int cell);
  void setItemCurrentTime(int row, const QDateTime& time);
  void onSynPlayStateChanged(int state);
  void onRecordTypeSearch(int type);

  void onPlayOrPause(int cell) override;
  void StopPlayback(int window) override;
  void onPlayRecord(int cell) override;
  void onPlaybackFasted(int cell) override;
  void onPlaybackSlowed(int cell) override;

signals:
  // Play the records in the row's cell from start; a null start plays from
  // the beginning of the first.
  void playRecords(int row, QList<Tarsk_RecordInfo> records, QDateTime start);
  void currentItemChanged(int row);

private:
  bool isSearchedRow(int row) const { return row >= 0 && row <= m_highestRow; }
  // Panel day, a row of the time line for it and its title.
  void showRowFor(int row, const Tarsk_RecordInfo& record, const QDateTime& begin);
  // The row's records that end after t, or none when t lies before the first.
  QList<Tarsk_RecordInfo> recordsFrom(int row, const QDateTime& t) const;
  void playRow(int row, bool reportEmpty);

  CTimePanel* m_timePanel;
  std::array<QMap<QString, Tarsk_RecordInfo>, kRows> m_tables;  // per row, in begin order
  QStringList m_rowKeys;      // "device-channel" of each opened row, in opening order
  int m_highestRow = -1;      // most recently opened row
  QDateTime m_earliestBegin;  // earliest record begin since the last clear
  QDate m_panelDay;           // the day the time line shows; null after a clear
  int m_synchronised = 0;     // controls reach every searched row when not 0
};
