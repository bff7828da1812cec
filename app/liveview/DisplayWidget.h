#pragma once

#include "DigitalZoom.h"
#include "VideoCellTypes.h"
#include "VideoWnd.h"

#include <QPoint>
#include <QVector>
#include <QWidget>

class CGlobalLogic;
class QAction;
class QMenu;

// The video area of a page: it owns one grid and binds its cells to the
// core's play windows. Cell k of the grid is window base + k in the core;
// the area registers the cells' native windows, restores cells the core
// still shows video in, turns the grid's clicks into core calls and the
// core's answers (passed in by its page) back into cell state.
class CDisplayWidget : public QWidget {
  Q_OBJECT

public:
  static constexpr int kZoomSpace = DigitalZoom::kZoomSpace;
  static constexpr int kLiveTitleHeight = DigitalZoom::kLiveTitleHeight;
  static constexpr int kPlaybackBase = 256;

  CDisplayWidget(QWidget* parent, int displayType, int windowBase, int windowsAtStart);

  CVideoWnd* grid() const { return m_grid; }
  int windowBase() const { return m_windowBase; }
  int registeredCount() const { return m_registered; }
  int displayType() const { return m_displayType; }

  int cellKey(int cell) const;
  void setRecordState(int cell, bool recording);
  void activeNext();
  bool isActivePlaying() const;
  bool isChannelShown(long device, int channel) const;
  // After a move to another window: Qt leaves the native picture areas'
  // windows under the old window (which would take them along when it goes);
  // they are put under the new one and registered again if their handles changed.
  void adoptNativeFrames();
  // The context menu of a cell, as the right click shows it.
  QMenu* createContextMenu(void* handle, QWidget* parent);

signals:
  void changeWindowMode(int windowCount);
  void activeWnd(int cell);
  void stopVideo(int window);
  void ptzControl(int command, int value);
  void cruiseControl(int command, int cruise, int preset, int stayTime);
  void changeRealResolution(int window, int width, int height);
  void gotoFunctionWidget(int functionId);
  void showPtzWidget(bool show);
  void setWndModeNum();
  void changeFishMode(int window, int mode);

public slots:
  void setWindowMode(int windowCount);
  int getWindowMode() const;
  void onOpenVideo(int window, long channelKey);
  void onCloseVideo(int window);
  void onVideoOpration(void* handle, Btn_Type_EX type);
  void onColorChanged(int brightness, int contrast, int saturation, int hue);
  void onActiveWnd(int cell);
  void onSoundWndChanged(void* previous, void* current);
  void onMouseRightClicked(void* handle);
  void onMenuTriggered(QAction* action);
  void slot_RectanglePoint(void* handle, QPoint start, QPoint end);
  void slot_SelectRegion(void* handle, QPoint start, QPoint end, int width, int height);
  void slot_PtzClicked();
  void OnChangeFishMode(void* handle, int mode);
  void showFullScreen(bool full);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  bool isLive() const { return m_windowBase < kPlaybackBase; }
  int windowOf(void* handle) const;
  void* handleOfWindow(int window) const;
  bool registerWindow(int window);
  void restoreIfShown(int window);
  void registerMovedFrames();
  void startRecording(int window, void* handle);
  void closeAllVideo();
  void toggleDigitalZoom(bool on);
  void toggleCellAudio(bool on);
  void onRealResolution(int window, int width, int height);
  QString channelTitle(int key) const;
  void showTitle(void* handle);
  void refreshTitles();

  CGlobalLogic* m_gateway;  // the gateway, fetched once
  CVideoWnd* m_grid;
  int m_registered = 0;
  int m_windowBase;
  int m_displayType;
  // The native handle each registered window was given, by cell.
  QVector<quintptr> m_registeredHandles;
};
