// The process-wide owner of the twelve item models through which every page
// shows devices, groups, channels, search results, views and alarms; it keeps
// them current from the gateway's signals, so no page keeps device state.
#pragma once

#include "ModelRoles.h"
#include "gateway/GlobalLogic.h"
#include "gateway/TarskMetaTypes.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <memory>

class QStandardItem;
class QStandardItemModel;
class CChannelNameRequests;

class CModelManager : public QObject {
  Q_OBJECT
public:
  // The first call builds the manager, which brings up the gateway and with
  // it the core library.
  static CModelManager* instance();
  // Deletes the manager and its models. Channel-name buffers the core never
  // answered are freed with them when the gateway (and so the core) has
  // already gone, as at shutdown; otherwise when the gateway goes.
  static void release();

  // The model of that number (ModelId); null for any other number.
  QStandardItemModel* getModel(int id) const;
  // Trees 0-4: the top-level group item with that id.
  QStandardItem* findGroupItem(int id, long group) const;
  // Trees 0-4: the device item under any group; tables 6 and 11: the column-0
  // item of the device's row; null elsewhere.
  QStandardItem* findItem(int id, long device) const;
  // The item of one channel: the device item itself for a single-channel
  // device without children, else its child of that kind and index.
  QStandardItem* findChannelItem(int id, long device, int channel, int kind) const;

  // The check state the children of parent add up to (Partially for a mix).
  static Qt::CheckState siblingCheckState(const QStandardItem* parent);
  // Gives item and every checkable item below it the state checked.
  static void setCheckRecursive(QStandardItem* item, bool checked);

signals:
  void updateUnprocessedAlarmNum(int total, int unprocessed);
  // The buffer (2048 bytes) belongs to the request until the answer hands it back.
  void getChannelName(long device, char* buffer);

public slots:
  void onCheckTreeDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
  void onTreeItemChanged(QStandardItem* item);
  void onTreeCheckChildChanged(QStandardItem* item);
  void onDeviceAdded(Tarsk_DeviceInfo device);
  void onDeviceRemoved(Tarsk_DeviceInfo device);
  void onGroupRemoved(long group);
  void onUpdateDeviceInfo(Tarsk_DeviceInfo device);
  void onGroupAdded(Tarsk_DeviceGroupInfo group);
  void onDeviceConnected(long device);
  void onDeviceDisconnected(long device);
  void onRealPlayStarted(long device, int channel, int stream);
  void onRealPlayStoped(long device, int channel);
  void onVideoChannelRecordStatusChannged(long device, int channel, int status);
  void onDeviceSearched(Tarsk_LanDeviceInfo device);
  void onDeviceStatusChanged(long device, int status);
  void onStartSearchDevice();
  void onViewProjectAdded(int id, QString name);
  void onAlarmInfo(Tarsk_LogInfo record);
  // row -1: every row.
  void onProcessSatusChanged(int row, bool processed);
  void onClearList();
  void onUpdateChannelName(long device, char* names, int result);
  void onOutputModeConfigChanged(long device, int ignored);
  void onUpdateFishEyeEnable(long device, bool enable, int value, int mode);

private:
  CModelManager();
  ~CModelManager() override;

  void createModels();
  void setTableHeaders();
  void connectGateway();

  // Trees (models 0-4).
  void addDeviceToTrees(const Tarsk_DeviceInfo& device);
  void addConnectedDeviceToTree(int id, const Tarsk_DeviceInfo& device, const QString& icon);
  void markTreeDeviceConnected(int id, const Tarsk_DeviceInfo& device);
  void removeDeviceFromTrees(const Tarsk_DeviceInfo& device);
  void updateTreeDevice(int id, const Tarsk_DeviceInfo& device);
  void showRealPlay(long device, int channel, bool playing, int stream);
  void requestChannelNames(long device);
  void applyChannelNames(const Tarsk_DeviceInfo& device, const char* names);
  // Tables (models 5, 6, 11).
  void addDeviceToTables(const Tarsk_DeviceInfo& device);
  void updateTableDevice(const Tarsk_DeviceInfo& device);
  void removeDeviceFromTables(long device);
  bool listedInDeviceTable(const Tarsk_LanDeviceInfo& device) const;
  bool listedInSearchTable(const Tarsk_LanDeviceInfo& device) const;
  bool hasVendorColumn() const { return m_vendorColumn; }

  std::array<QStandardItemModel*, ModelCount> m_models{};  // by ModelId, children of the manager
  int m_unprocessedAlarms = 0;
  bool m_vendorColumn = false;  // model 5 shows "Vendor" (read once, at construction)
  std::unique_ptr<CChannelNameRequests> m_channelNames;
  QPointer<CGlobalLogic> m_gateway;  // null once the core has stopped

  static CModelManager* s_instance;
};
