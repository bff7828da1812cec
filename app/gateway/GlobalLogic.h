// The one gateway from the GUI to the core library: it starts and ends the
// core, wraps the exports the pages use most, and turns the core's events
// into signals that carry copies of everything the core lends only briefly.
#pragma once

#include "SqlLogManager.h"
#include "TarskClient.h"
#include "TarskRecords.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>

Q_DECLARE_METATYPE(Tarsk_LanDeviceInfo)
Q_DECLARE_METATYPE(Tarsk_DeviceInfo)
Q_DECLARE_METATYPE(Tarsk_DeviceGroupInfo)
Q_DECLARE_METATYPE(Tarsk_UserInfo)
Q_DECLARE_METATYPE(Tarsk_ProjectInfo)
Q_DECLARE_METATYPE(Tarsk_RecordInfo)

// The plan a manual recording starts from when a window has none stored.
struct RecordPlan : Tarsk_RecordPlan {
  RecordPlan();
};

class CGlobalLogic : public QObject {
  Q_OBJECT
public:
  static constexpr int kRecordSlots = 1024;     // local record search and LAN search
  static constexpr int kGroupSlots = 128;
  static constexpr int kDeviceSlots = 512;      // devices per group
  static constexpr int kPathBytes = 512;
  static constexpr int kCopiedTextBytes = 256;  // download texts, 255 characters at most
  static constexpr int kRateTableBytes = 128;   // 32 int32 of a bit-rate table
  static constexpr int kAlarmRecordAfterSeconds = 15;

  static CGlobalLogic* instance();
  static void release();

  static QString errorString(int code);
  static QString upgradeErrorString(int code);
  // The decoder-output split mode (1..7) for a window count.
  static int splitModeForWindowCount(int windowCount);

  // The core's event callback and the playback/download progress callback.
  static int32_t TARSK_CALL clientEventCallback(int32_t eventClass, int32_t code, intptr_t a, intptr_t b,
                                                intptr_t c, intptr_t p, intptr_t data, intptr_t d, intptr_t user);
  static void TARSK_CALL playbackPosCallback(int32_t window, int32_t position, int32_t timeLow, int32_t timeHigh,
                                             intptr_t user);

  // The monitor page that runs a tour; 3/17 events are dropped while none.
  QObject* tourOwner() const;
  void setTourOwner(QObject* owner);

  // Users.
  int userLogin(const QString& name, const QString& password, int accountKind, const QString& server);
  int loadUsers();
  int addUser(const QString& name, const QString& password, int right);
  int editUser(const QString& name, const QString& newName, const QString& password, int right);
  bool removeUser(const QString& name);
  int addDeviceToUser(const QString& name, long device);
  int removeDeviceFromUser(const QString& name, long device);

  // Live view.
  int startPreview(int device, int channel, int window, int stream);
  int stopPreviewByWnd(int window);
  int stopPreview(int device, int channel);
  int playDevice(int device, int firstWindow, int pageBaseWindow, int stream, int shownWindows);
  int stopDevice(int device);
  int displayRegion(int window, int left, int top, int right, int bottom, int value1, int value2, int enable);
  void reconnectPreviews(long device);

  // Groups and devices.
  int addGroup(const QString& name);
  int removeGroup(int group);
  int addDevice(int group, int loginKind, const QString& address, int port, const QString& cloudSerial,
                const QString& user, const QString& password, const QString& name, int vendor);
  int editDevice(int device, const Tarsk_DeviceInfo& record);
  int removeDevice(int device);
  int loadDevices();
  int getGroupList(Tarsk_DeviceGroupInfo* groups, int32_t* count);
  int getGroupInfo(int group, Tarsk_DeviceGroupInfo* info);
  int getDeviceInfo(int device, Tarsk_DeviceInfo* info);
  int setColorInfo(int window, int brightness, int contrast, int saturation, int hue);
  int getColorInfo(int window, int32_t* brightness, int32_t* contrast, int32_t* saturation, int32_t* hue);
  int exportDevicesDB(const QString& folder);
  int importDevicesDB(const QString& folder);

  // Views and tours.
  int loadViewProjects();
  int createViewProject(const QString& name, int firstWindow, int windowCount);
  int getViewProject(int id, Tarsk_ProjectInfo* project);
  // 1 removed (also an id the core does not hold); 3/22 arrives before it returns.
  int removeViewProject(int id);
  int loadTourProjects();
  int appendTourProject(const Tarsk_ProjectInfo& project);
  // The same; the new project's id is written into the caller's record.
  int appendTourProject(Tarsk_ProjectInfo* project);
  int removeTourProject(int index);

  // Records, playback and download.
  int queryLocalRecordByChannel(int device, int channel, const QDateTime& begin, const QDateTime& end, int type);
  int queryLocalRecordByWnd(int window, const QDateTime& begin, const QDateTime& end, int type);
  int queryDeviceRecord(int device, int channel, const QDateTime& begin, const QDateTime& end, int type,
                        int extra);
  int queryDeviceLogInfo(const QString& deviceKey, int value1, int value2, const QDateTime& begin,
                         const QDateTime& end, int last);
  int playbackByFile(int window, const QList<Tarsk_RecordInfo>& records, const QDateTime& start);
  int stopPlayback(int window);
  int pausePlayback(int window);
  int startDownloadRecordFile(const Tarsk_RecordInfo& record);
  int downloadByTime(const Tarsk_DownloadTimeInfo& request);

  // Capture, recording, sound, fish-eye.
  int captureByChannel(int device, int channel, int kind);
  int startManualRecord(int window);
  int stopManualRecord(int window);
  int toggleManualRecord(int window);
  int toggleSound(int window);
  int startAlarmRecord(int device, int channel, int kind);
  int setFishEyeMode(int window, int mode);

  // LAN search (on the search thread), decoder split, folders, update check.
  int searchDevice(int timeoutMs, int flag);
  int setDeviceConfig(int device, int windowCount, int value);
  int setCapturePath(const QString& folder);
  int setDownloadPath(const QString& folder);
  QString getCapturePath();
  QString getDownloadPath();
  bool checkAppUpdate(char* buffer);

  // Operation records written from the event callback.
  void logPlayback(long device, int channel, int flag, int textIndex);
  void logPtzControl(long device, int channel, int command, int ignored);
  void logChannelEvent19(long device, int channel, int on);
  void logChannelEvent20(long device, int channel);
  void logAlarmRecord(long device, int channel, int subType);
  void logViewEvent(const void* removedProject);
  void logWithRetention();
  // One operation record of the client log at the current time, from any thread.
  static void writeOperationLog(int subType, long device, int channel, const QString& text = QString());

  // The two playback members and the state, read under their lock.
  int playbackLogState() const;
  int lastPlaybackDevice() const;
  int lastPlaybackChannel() const;

signals:
  void searchDeviceStarted();
  void searchedOneDevice(Tarsk_LanDeviceInfo info);
  void searchDeviceEnded();
  void clearAddedDevice();
  void groupAdded(Tarsk_DeviceGroupInfo group);
  void deviceAdded(Tarsk_DeviceInfo device);
  void deviceRemoved(Tarsk_DeviceInfo device);
  void updateDeviceInfo(Tarsk_DeviceInfo device);
  void updateDeviceStatus(long device, int status);
  void playbackTimePos(long window, long position, long time);
  void playbackStateChanged();
  void playSound(QString file);
  void maximazeWindow(int window);
  void resolutionChanged(int window, int width, int height);
  void updateRealPlayStatus(long device, int channel, int state);
  void closeVideoByDeviceDisConnect(long device, int channel, int window, int stream);
  void deviceConnected(long device);
  void deviceDisconected(long device);
  void realPlayStarted(long device, int channel, int stream);
  void realPlayStoped(long device, int channel);
  void showVideoRsp(int window, long channelKey);
  void closeVideoRsp(int window);
  void recordSearched(long device, long channel, Tarsk_RecordInfo record, int result);
  void playbackStoped(bool stopped, long device = 0, int channel = 0, int window = 0);
  void emitChangedNextFramedStyle(bool on);
  void emitChangedPreFramedStyle(bool on);
  void emitChangedFastedStyle(bool on);
  void emitChangedSlowedStyle(bool on);
  void emitChangedPausedStyle(bool on);
  void emitChangedStopedStyle(bool on);
  void playbackSlowedSpeed(int speed);
  void playbackFastedSpeed(int speed);
  void capturePicture(long device, int channel, int window, QString path);
  void capturePictureByDeviceConfig(long device, int channel, int window, QString path);
  void alarmMessage(long device, int channel, int kind, bool on, QDateTime time);
  void deviceLogInfoSearch(Tarsk_LogInfo record, int state);
  void userAdded(Tarsk_UserInfo user);
  void projectAdded(Tarsk_ProjectInfo project);
  void projectRemoved(int index);
  void openPlaybackRsp(int window, long channelKey);
  void closePlayBackRsp(int window);
  // The record is the page's own buffer, handed back by the core.
  void deviceConfigUpdated(long device, int channel, int type, const char* record, int length, int result);
  void deviceConfigSaved(long device, int channel, int type, int result);
  void outputModeConfigChanged(long device, int channel);
  void alarmInfo(Tarsk_LogInfo record);
  void getQualifiedRate(long device, int channel, int stream, QByteArray table);
  void deviceConfigGetEncodeBitRateValue(long device, int channel, int stream, QByteArray table, int result);
  void viewProjectAdded(int id, QString name);
  void clearViewProjects();
  void emitLoginfoDeviceBtnState(long device, int previous, int next);
  void notifyRebootResult(long device, int result);
  void tourChangeWindowMode(int mode);
  void groupRemoved(long group);
  void updateRecordStatus(long device, int channel, int window, bool recording);
  void updateDownloadFilesPos(long device, int channel, int download, QByteArray deviceFile, QByteArray localFile,
                              long progress);
  void downloadByTimePosChanged(long device, int channel, int download, QString localFile, QString requestedFile,
                                long progress);
  void updateDownloadFileState(long device, int channel, QByteArray file, int state);
  void downloadByTimeState(long device, int channel, QString file, int state);
  // The names are the caller's own buffer given to Tarsk_Client_GetChannelName.
  void updateChannelNames(long device, char* names, int result);
  void updateFishEyeEnable(long device, bool enable, int channel, int value);
  void config(long device);
  void updateDeviceUpgradeProgress(long device, long handle, int mode, int progress, int state, int error);
  void updateDeviceBatchUpgradeProgress(long device, long handle, int mode, int progress, int state, int error);
  void updateDeviceDisconnectStatus(long device, int status);
  void showFishEyeEnable(int window, long device, int channel);

public slots:
  void onUpdateDeviceStatus(long device, int status);
  void onUpdateRealPlayStatus(long device, int channel, int state);
  void onCloseVideoByDeviceDisConnect(long device, int channel, int window, int stream);
  void onAlarmInfo(Tarsk_LogInfo record);
  void onNotifyRebootResult(long device, int result);
  void onGetChannelName(long device, char* buffer);
  void onUpdateTalkStatus(long device, int on);

private:
  CGlobalLogic();
  ~CGlobalLogic() override;

  static void registerMetaTypes();
  void connectSelf();
  void recordPreview(int device, int channel, int window, int stream);
  void reopenResumedOrClosed(long device, int channel);
  void restartPreview(int device, int channel, int window, int stream);
  int setManualRecord(int window, bool on);

  // The six values of an event after its class and code, as the callback
  // passes them; what each code puts where is in TarskEvents.h ("3: ..." is
  // a, "8: ..." is d), and each handler names them as it reads them.
  struct EventValues {
    intptr_t a, b, c, p, data, d;
  };

  // Event translation, one function per event class.
  void onDeviceEvent(int32_t code, const EventValues& values);
  void onRealPlayEvent(int32_t code, const EventValues& values);
  void onWindowEvent(int32_t code, const EventValues& values);
  void onWindowDownloadEvent(int32_t code, const EventValues& values);
  void onPlaybackStateEvent(const EventValues& values);
  void onConfigEvent(int32_t code, const EventValues& values);
  void onUpgradeProgress(const EventValues& values);
  void onAlarmEvent(int32_t kind, const EventValues& values);
  static void onTextEvent(int32_t code, const EventValues& values);
  void announceDeviceRecord(long device);
  void advancePlaybackLogState(intptr_t d);
  void onPlaybackPosition(int32_t window, int32_t position, int64_t time);

  mutable QMutex m_playbackMutex;  // the three playback members: dispatcher and progress thread
  int m_lastPlaybackDevice = 0;
  int m_lastPlaybackChannel = 0;
  int m_playbackLogState = 0;      // 0, 1 or 2

  mutable QMutex m_tourMutex;      // the tour owner is read on the core's threads
  QObject* m_tourOwner = nullptr;

  static CGlobalLogic* s_instance;
};
