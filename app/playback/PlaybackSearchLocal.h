#pragma once

#include "PlaybackSearchPanel.h"

#include <QDateTime>

// The search form for the recordings the client made itself: checked
// channels, a record type and a time range become one query per channel.
class CPlaybackSearchLocal : public CPlaybackSearchPanel {
  Q_OBJECT

public:
  explicit CPlaybackSearchLocal(QWidget* parent = nullptr);

public slots:
  void onSearch();
  void onGetedSearchedChannel(long device, int channel);

signals:
  void getSelectedChannels();
  void preSearchRecord();
  void noticeHasSelectedChannels(bool has);
  void queryRecord(long device, int channel, QDateTime begin, QDateTime end, int type);
};
