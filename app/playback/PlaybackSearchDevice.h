#pragma once

#include "PlaybackSearchPanel.h"

#include <QDateTime>

// The search form for records stored on the devices: checked channels, a
// record type and a time range become one numbered query per channel.
class CPlaybackSearchDevice : public CPlaybackSearchPanel {
  Q_OBJECT

public:
  explicit CPlaybackSearchDevice(QWidget* parent = nullptr);

  int searchNumber() const { return m_searchNumber; }

public slots:
  void onSearch();
  void onGetedSearchedChannel(long device, int channel);

signals:
  void isDownloading(bool& downloading);
  void getSelectedChannels();
  void preSearchRecord();
  void noticeHasSelectedChannels(bool has);
  void recordTypeSearch(int type);
  void queryRecord(long device, int channel, QDateTime begin, QDateTime end, int type, int number);

private:
  int m_searchNumber = -1;  // the first search sends 0
};
