#pragma once

#include "widgets/DropWidget.h"

#include "TarskRecords.h"

#include <QDateTime>
#include <QList>

class CDisplayWidget;
class CGlobalLogic;
class CPlaybackRecordBase;
class CPlaybackRecordList;
class CPlaybackRecordTime;
class CPlaybackSearchDevice;
class CPlaybackSearchLocal;
class CPlaybackToolBtnPanel;
class QSlider;
class QTabWidget;
class QToolButton;

// The playback page: record searches, the file list or the time line of
// their results, a grid of playback cells and the bar that steers them. It
// turns the operator's choices into playback requests for its current
// window; its video windows are numbered from its first window.
class CPlaybackWidget : public CDropWidget {
  Q_OBJECT

public:
  // The core's file-name field holds this many bytes of a path.
  static constexpr int kMaxPathBytes = 108;

  explicit CPlaybackWidget(QWidget* parent = nullptr, int firstWindow = 256);

  int firstWindow() const { return m_firstWindow; }
  int currentWindow() const { return m_currentWindow; }
  CDisplayWidget* displayArea() const { return m_display; }
  QSlider* positionSlider() const { return m_slider; }
  CPlaybackToolBtnPanel* toolBar() const { return m_toolBar; }
  CPlaybackRecordList* filePanel() const { return m_filePanel; }
  CPlaybackRecordTime* timePanel() const { return m_timePanel; }
  CPlaybackRecordBase* currentRecordPanel() const { return m_currentPanel; }
  QTabWidget* searchTabs() const { return m_searchTabs; }
  CPlaybackSearchLocal* localSearch() const { return m_localSearch; }
  CPlaybackSearchDevice* deviceSearch() const { return m_deviceSearch; }
  QToolButton* searchToggle() const { return m_searchToggle; }
  QToolButton* recordPanelToggle() const { return m_panelToggle; }

public slots:
  void onQueryLocalRecord(long device, int channel, const QDateTime& begin, const QDateTime& end, int type);
  void onQueryDeviceRecord(long device, int channel, const QDateTime& begin, const QDateTime& end, int type,
                           int sequence);
  void onPlaybackRecordsByFile(QList<Tarsk_RecordInfo> records);
  void onPlaybackAlarmRecord(Tarsk_RecordInfo record);
  void onPlaybackRecordsByTime(int row, QList<Tarsk_RecordInfo> records, QDateTime start);
  void onOpenFile();
  void onPlayLocalFile(const QString& path);
  void onActiveWnd(int cell);
  void onPlayTimeChanged(long window, long position, long time);
  void onSeek(int position);
  void onPlayOrPause();
  void onStopBtnClicked();
  void onSlowBtnClicked();
  void onFastBtnClicked();
  void onStoped(bool stopped, long device, int channel, int window);
  void onToggleRecordPannel(bool show);
  void onToggleRecordPanelType(int type);
  // Shows the current window's play status in the bar: paused, playing, or
  // nothing to stop.
  void showCurrentWindowState();

signals:
  void emitclosePlayWnd(int window);
  // The bar's inputs (CPlaybackToolBtnPanel): the current window is paused
  // (false: it plays), and whether Stop has anything to stop.
  void emitChangedPausedStyle(bool paused);
  void emitChangedStopedStyle(bool stopEnabled);
  void playbackSlowedSpeed(int speed);
  void playbackFastedSpeed(int speed);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void buildLayout();
  void wire();
  void wireSearches();
  QToolButton* toggleButton(const QString& unchecked, const QString& checked, QSize iconSize);
  int currentCell() const { return m_currentWindow - m_firstWindow; }
  void showWindowState(int status);
  // Whether a path fits the core's file-name field in the local code page.
  static bool pathFits(const QString& path);

  CGlobalLogic* m_gateway;  // the gateway, fetched once
  int m_firstWindow;                    // window number of cell 0
  int m_currentWindow;                  // the window playback controls act on
  CDisplayWidget* m_display;
  QSlider* m_slider = nullptr;          // position of the current window, 0 to 1000
  CPlaybackToolBtnPanel* m_toolBar = nullptr;
  QToolButton* m_panelToggle = nullptr; // shows or hides the record panel
  QToolButton* m_searchToggle = nullptr;
  QTabWidget* m_searchTabs = nullptr;
  CPlaybackSearchLocal* m_localSearch = nullptr;
  CPlaybackSearchDevice* m_deviceSearch = nullptr;
  CPlaybackRecordList* m_filePanel = nullptr;
  CPlaybackRecordTime* m_timePanel = nullptr;
  CPlaybackRecordBase* m_currentPanel = nullptr;  // receives the playback operations
};
