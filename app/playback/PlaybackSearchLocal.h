#pragma once

#include <QDateTime>
#include <QWidget>

class CDeviceTreeWidget;
class QComboBox;
class QDateTimeEdit;
class QToolButton;

// The search form for the recordings the client made itself: checked
// channels, a record type and a time range become one query per channel.
class CPlaybackSearchLocal : public QWidget {
  Q_OBJECT

public:
  explicit CPlaybackSearchLocal(QWidget* parent = nullptr);

  CDeviceTreeWidget* deviceTree() const { return m_tree; }
  QComboBox* typeBox() const { return m_type; }
  QDateTimeEdit* beginEdit() const { return m_begin; }
  QDateTimeEdit* endEdit() const { return m_end; }
  QToolButton* searchButton() const { return m_search; }
  int recordPanelMode() const { return m_mode; }

public slots:
  void onSearch();
  void onGetedSearchedChannel(long device, int channel);
  void onChangeRecordPannelType(int mode);

signals:
  void getSelectedChannels();
  void preSearchRecord();
  void noticeHasSelectedChannels(bool has);
  void queryRecord(long device, int channel, QDateTime begin, QDateTime end, int type);

private:
  void buildForm();
  bool timesAccepted();

  CDeviceTreeWidget* m_tree = nullptr;
  QComboBox* m_type = nullptr;
  QDateTimeEdit* m_begin = nullptr;
  QDateTimeEdit* m_end = nullptr;
  QToolButton* m_search = nullptr;
  int m_mode = 0;  // 0 file list, 1 time line (one day per search)
};
