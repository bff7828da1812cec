#pragma once

#include "widgets/DropWidget.h"

class CDeviceTreeWidget;
class CGlobalLogic;
class CDisplayWidget;
class CSystemState;
class CVToolBtnPanel;
class QToolButton;

// A monitor page: a block of 64 video windows numbered from its first
// window, shown in its display area, with the split and function buttons,
// the system state and the device tree. It turns the tree's commands and
// the tool bar's functions into gateway and core calls on its own windows.
class CRealPlayWidget : public CDropWidget {
  Q_OBJECT

public:
  static constexpr int kDefaultWindowMode = 4;
  static constexpr int kWindowsPerPage = 64;
  static constexpr int kDefaultPtzSpeed = 5;

  explicit CRealPlayWidget(QWidget* parent = nullptr, int firstWindow = 0);

  int firstWindow() const { return m_firstWindow; }
  int currentWindow() const { return m_currentWindow; }
  int ptzSpeed() const { return m_ptzSpeed; }
  CDisplayWidget* displayArea() const { return m_display; }
  CDeviceTreeWidget* deviceTree() const { return m_tree; }
  CVToolBtnPanel* toolBar() const { return m_toolBar; }
  CSystemState* systemState() const { return m_systemState; }
  QToolButton* toggleButton() const { return m_toggleButton; }
  // The number of video cells the page shows.
  int getWindowMode() const;
  // The stream a channel opens on: the asked one from the tree's menu
  // (source 1), else as Monitor/AutoStream of the user's settings says
  // (StreamChoice).
  int chooseStream(int stream, int source) const;

signals:
  void emitChangeWindowMode(int windowCount);
  void emitMaximizeWindow(bool maximize);
  void emitUpdateTourStatus(bool running);
  void emitSelectDeviceChannel(long device, int channel);
  void emitGotoFunctionWidget(int functionId);

public slots:
  void setWindowMode(int windowCount);
  // The tool bar's functions: 0 full screen, 1 save view, 2 tour.
  void onTriggerFunction(int function);
  void onActiveWnd(int cell);
  void onStopVideo(int window);
  void onRealPlay(long device, int channel, int stream, int source);
  void onStopRealPlay(long device, int channel);
  void onPlayDevice(long device, int stream);
  void onStopDevice(long device);
  void onRebootDevice(long device);
  void onSynDeviceTime(long device);
  void onSyncDeviceTimeByGroup(long group);
  void onTalk(long device);
  void onRemoveGroup(long group);
  void onPlayView(int view);
  void onViewSaved(const QString& name);
  void onPTZControl(int code, int value);
  void onCruiseControl(int code, int cruise, int preset, int stayTime);
  void onUpdateRecordStatus(long device, int channel, int window, bool recording);
  void onChangeFishMode(int window, int mode);
  void onToggleDeviceTree();

protected:
  bool event(QEvent* event) override;

private:
  void buildLayout();
  void connectParts();
  void connectGateway();
  void toggleTour();
  void stopTour();
  void startTour();
  void becomeTourOwner();
  void saveView();

  CGlobalLogic* m_gateway;             // the gateway, fetched once
  int m_firstWindow;                   // number of the page's first video window
  int m_currentWindow;                 // window new videos open in
  int m_ptzSpeed = kDefaultPtzSpeed;
  CDisplayWidget* m_display;
  CDeviceTreeWidget* m_tree;
  CVToolBtnPanel* m_toolBar;
  CSystemState* m_systemState;
  QToolButton* m_toggleButton = nullptr;
};
