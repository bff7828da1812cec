#pragma once

#include <QDateTime>
#include <QWidget>

class CDeviceTreeWidget;
class QComboBox;
class QDateTimeEdit;
class QToolButton;

// The search form for records stored on the devices: checked channels, a
// record type and a time range become one numbered query per channel.
class CPlaybackSearchDevice : public QWidget {
  Q_OBJECT

public:
  explicit CPlaybackSearchDevice(QWidget* parent = nullptr);

  CDeviceTreeWidget* deviceTree() const { return m_tree; }
  QComboBox* typeBox() const { return m_type; }
  QDateTimeEdit* beginEdit() const { return m_begin; }
  QDateTimeEdit* endEdit() const { return m_end; }
  QToolButton* searchButton() const { return m_search; }
  int searchNumber() const { return m_searchNumber; }
  int recordPanelMode() const { return m_mode; }

public slots:
  void onSearch();
  void onGetedSearchedChannel(long device, int channel);
  void onChangeRecordPannelType(int mode);

signals:
  void isDownloading(bool& downloading);
  void getSelectedChannels();
  void preSearchRecord();
  void noticeHasSelectedChannels(bool has);
  void recordTypeSearch(int type);
  void queryRecord(long device, int channel, QDateTime begin, QDateTime end, int type, int number);

private:
  void buildForm();
  bool timesAccepted();

  CDeviceTreeWidget* m_tree = nullptr;
  QComboBox* m_type = nullptr;
  QDateTimeEdit* m_begin = nullptr;
  QDateTimeEdit* m_end = nullptr;
  QToolButton* m_search = nullptr;
  int m_mode = 0;           // 0 file list, 1 time line (one day per search)
  int m_searchNumber = -1;  // the first search sends 0
};
