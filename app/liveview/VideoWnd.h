#pragma once

#include "VideoCellTypes.h"

#include <QFrame>
#include <QList>
#include <QMap>
#include <QPoint>

class CColorControlWidget;
class CPtzCtrlPanel;
class CVideoWidget;
class CVideoWindow;
class QStackedWidget;
class QVBoxLayout;

// The kind of cell a grid creates.
enum DisplayType {
  DisplayLive = 0,      // CMonitorWidget
  DisplayPlayback = 2,  // CPlayViewWidget
  DisplayTour = 5       // CTourViewWidget
};

// The reusable grid of video cells: it makes the cells of one kind, places
// them on its page for the number of windows asked for, keeps the active
// cell, enlarges a cell on a double click, sets a cell's proportion and owns
// the floating colour and PTZ panels. It never talks to the core library;
// its owner binds the cells (known by their picture areas' native handles)
// to the core's play windows.
class CVideoWnd : public QFrame {
  Q_OBJECT

public:
  static constexpr int kMaxWindows = 64;

  explicit CVideoWnd(QWidget* parent = nullptr);

  // Before initWnd: every cell made afterwards takes drops on its picture
  // area and gets the box as the area's event filter.
  void setOwnerBox(QObject* box);
  void initWnd(DisplayType type, int maxCells, int style);
  void setKeepProportion(bool keep);

  int shownWndCount(int page) const;
  void* wndHandle(int index) const;
  void* wndHandleAt(int index) const;
  int indexOfWnd(void* handle) const;
  void* activeWndHandle() const { return m_activeHandle; }
  int activeIndex() const;
  bool isActivePlaying() const;
  CVideoWidget* wndWidget(void* handle) const;
  QMap<void*, CVideoWidget*> allWnds() const { return m_cellsByHandle; }
  int split() const { return m_split; }
  int cellsCreated() const { return m_cellsCreated; }
  CVideoWindow* page(int index) const;
  CColorControlWidget* colorPanel() const { return m_colorPanel; }
  CPtzCtrlPanel* ptzPanel() const { return m_ptzPanel; }

  void setWndPlaying(void* handle, bool playing);
  void setWndKey(void* handle, int key);
  int wndKey(void* handle) const;
  void setWndTitle(void* handle, const QString& text);
  void setWndMessage(void* handle, const QString& text);
  void resetWnd(void* handle);
  void repaintWnd(void* handle);
  void setWndAudio(void* handle, bool on);
  bool isWndAudio(void* handle) const;
  void setWndZoomMode(void* handle, int mode);
  // Draws the rectangle a cell reported with sig_RectanglePoint over its
  // picture; (0, 0), (0, 0) clears it.
  void setWndZoomRectangle(void* handle, const QPoint& start, const QPoint& end);
  void setWndRatio(void* handle, double ratio);
  void setWndKeepPictureRatio(void* handle, bool keep);
  void setWndBtnCheck(void* handle, Btn_Type_EX type, bool checked);
  void setColorValues(int brightness, int contrast, int saturation, int hue);
  bool isChannelShown(long device, int channel) const;

signals:
  void activeWnd(int cellNumber);
  void soundWndChanged(void* previous, void* current);
  void wndBtnClicked(void* handle, Btn_Type_EX type);
  void sig_OnRightMouseClick(void* handle);
  void sig_RectanglePoint(void* handle, QPoint start, QPoint end);
  void sig_SelectRegion(void* handle, QPoint start, QPoint end, int width, int height);
  void colorChanged(int brightness, int contrast, int saturation, int hue);
  void ptzContral(int command, int value);
  void cruiseControl(int command, int cruise, int preset, int stayTime);
  void sig_onPtzClicked();
  void sig_ChangeFishMode(void* handle, int mode);
  // An input: the owner's answer to sig_onPtzClicked, passed to every cell.
  void showPtzWidget(bool show);

public slots:
  void SetShowWndNum(int count);
  void SetActiveWnd(void* handle, bool withSignals);
  void SetActiveWnd(void* handle);
  void SetActiveWnd(int index);
  void ActiveNext(bool unused);
  void ActiveNext();
  void slot_setActiveWnd(void* handle);
  void slot_OnWndBtnClicked(void* handle, Btn_Type_EX type);
  void slot_dbWndClick(void* handle);
  void slot_OnRightMouseClick(void* handle);
  void slot_OnChangeProtortion(void* handle, int mode);
  void slot_OnChangeFishMode(void* handle, int mode);
  void slot_ColorBtnClicked();
  void slot_PtzBtnClicked();
  void onRealResolutionChanged(int index, int width, int height);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  CVideoWidget* createCell();
  void connectCell(CVideoWidget* cell);
  void createPanels();
  CVideoWidget* firstMadeCell() const;

  int m_cellsCreated = 0;
  void* m_activeHandle = nullptr;
  int m_split = 0;
  DisplayType m_displayType = DisplayLive;
  int m_pagesCreated = 0;
  int m_pagesInStack = 0;
  int m_currentPage = 0;
  int m_cellsPlaced = 0;
  int m_maxCells = 0;
  int m_style = 0;
  bool m_keepProportion = false;
  QList<CVideoWindow*> m_pages;
  QMap<void*, CVideoWidget*> m_cellsByHandle;
  QList<CVideoWidget*> m_placedCells;
  QList<CVideoWidget*> m_freeCells;
  QObject* m_ownerBox = nullptr;
  QVBoxLayout* m_mainLayout;
  QStackedWidget* m_stack;
  CColorControlWidget* m_colorPanel = nullptr;
  CPtzCtrlPanel* m_ptzPanel = nullptr;
  QList<QWidget*> m_panelsToRestore;  // the panels that were open when the grid was hidden
};
