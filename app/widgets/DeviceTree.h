#pragma once

#include "DeviceTreeTypes.h"

#include <QFrame>
#include <QPersistentModelIndex>

class CDeviceTreeView;
class FilterWidget;
class QAction;
class QMenu;
class QStandardItemModel;

// The Devices page of the device tree: the tree view over the usage's model,
// its context menu, and what a press, double click or check change emits.
class CDeviceTree : public QFrame {
  Q_OBJECT

public:
  CDeviceTree(QWidget* parent, int usage);

  CDeviceTreeView* treeView() const { return m_view; }
  FilterWidget* filterWidget() const { return m_filter; }
  int usage() const { return m_usage; }
  QModelIndex currentTreeIndex() const { return m_index; }

  // The entries the context menu offers for the item (none for usages
  // without a menu); each action's data is its DeviceTreeCommand.
  void fillMenu(QMenu* menu, const QModelIndex& index) const;

signals:
  void realPlay(long device, int channel, int stream, int source);
  void stopRealPlay(long device, int channel);
  void playDevice(long device, int stream);
  void stopDevice(long device);
  void rebootDevice(long device);
  void synDeviceTime(long device);
  void syncDeviceTimeByGroup(long group);
  void removeGroup(long group);
  void talk(long device);
  void config(long device);
  void GetRecordDevice(long device, int channel);
  void GetRecordLocal(long device, int channel);
  void channelClicked(long device, int channel);
  void changedCheck(const QModelIndex& index);
  void clearSourcetable();
  void doubleClickedChannel(long device, int channel);

public slots:
  void onCommand(QAction* action);
  void onDeviceOperation(int command, long id, int channel, Triggered_Source source);
  void onDoubleClicked(const QModelIndex& index);
  void onLeftClicked(const QModelIndex& index);
  void onRightClicked(const QModelIndex& index);
  void onCheckChanged(const QModelIndex& index);
  void onRowsInsert(const QModelIndex& parent, int first, int last);

private:
  void buildView(QStandardItemModel* model);
  bool mayRun(int command) const;
  void addGroupEntries(QMenu* menu, const QModelIndex& index) const;
  void addStreamEntries(QMenu* menu, const QModelIndex& index) const;
  void addSingleDeviceEntries(QMenu* menu, long device) const;
  void addRecorderEntries(QMenu* menu, long device) const;

  // A persistent index: the tree changes under an open menu (devices connect,
  // drop and are removed), and a command must reach the item it was chosen for.
  QPersistentModelIndex m_index;
  FilterWidget* m_filter;
  CDeviceTreeView* m_view;
  int m_usage;
};
