#pragma once

#include "DeviceTreeTypes.h"

#include <QFrame>
#include <QPersistentModelIndex>

class CDeviceTree;
class CMyListView;
class QAction;
class QSignalMapper;
class QToolButton;

// The device panel of every page that works on devices: the device tree and
// the saved views as a two-page accordion, forwarding the tree's gestures.
class CDeviceTreeWidget : public QFrame {
  Q_OBJECT

public:
  CDeviceTreeWidget(QWidget* parent, int usage);

  CDeviceTree* deviceTree() const { return m_tree; }
  CMyListView* viewList() const { return m_viewList; }
  QToolButton* devicesButton() const { return m_devicesButton; }
  QToolButton* viewButton() const { return m_viewButton; }
  QAction* removeViewAction() const { return m_removeAction; }
  int usage() const { return m_usage; }

  // The checked channels of the checkable tree, whatever this tree shows.
  QList<SelectedChannel> checkedChannels() const;

signals:
  void realPlay(long device, int channel, int stream, int source);
  void stopRealPlay(long device, int channel);
  void playDevice(long device, int stream);
  void stopDevice(long device);
  void rebootDevice(long device);
  void synDeviceTime(long device);
  void syncDeviceTimeByGroup(long group);
  void talk(long device);
  void removeGroup(long group);
  void channelSelected(long device, int channel);
  void noticeHasSelectedChannels(bool has);
  void changedChannelCheck(long device, int channel);
  void channelClicked(long device, int channel);
  void doubleClickedChannel(long device, int channel);
  void clearSourcetable();
  void doubleClickedView(int view);

public slots:
  void onGetSelectedChannels();
  void onChangedCheck(const QModelIndex& index);
  void onChangeDeviceTreeStatue(int status);
  void onViewRowDoubleClicked(const QModelIndex& index);
  void onViewRowClicked(const QModelIndex& index);
  void onViewRightClicked(const QModelIndex& index);
  void onViewCommand(int command);
  void onSelectDeviceChannel(long device, int channel);

protected:
  void showEvent(QShowEvent* event) override;

private:
  QToolButton* makeTitleButton(const QString& text);
  void buildViewList();
  void forwardTreeSignals();
  void showDevicesPage(bool devices);
  // The walk over the checkable tree; groupChecksDevices lets a checked
  // group stand for all of its devices.
  static QList<SelectedChannel> walkChecked(bool groupChecksDevices);
  void reportChecked(const QList<SelectedChannel>& channels, void (CDeviceTreeWidget::*each)(long, int));

  CDeviceTree* m_tree;
  int m_usage;
  QToolButton* m_devicesButton;
  QToolButton* m_viewButton;
  CMyListView* m_viewList;
  QAction* m_removeAction;
  QSignalMapper* m_mapper;
  // Persistent for the same reason as the tree's: the list may change while
  // the menu is open, and "Remove" must remove the view it was chosen for.
  QPersistentModelIndex m_viewIndex;
};
