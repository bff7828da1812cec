#pragma once
// The in-process world of emulated devices behind the vendor stand-ins:
// devices of a world file or the demo world, their sessions, streams, alarms,
// records, log, configuration, upgrades and fault knobs, and what tests read
// back to see that nothing was left open. Callbacks run on the emulator's own
// threads, never under its lock, and may call back into the world.

#include "DevEmuTypes.h"
#include "DevEmuWorldFile.h"

#include <QStringList>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class CDevEmuNotifier;
class CDevEmuPlayback;
class CDevEmuStream;
class CDevEmuThread;
class CDevEmuUpgrade;

class CDevEmuWorld {
public:
    CDevEmuWorld();     // empty
    ~CDevEmuWorld();    // stops every stream and upgrade; pending callbacks run first
    CDevEmuWorld(const CDevEmuWorld&) = delete;
    CDevEmuWorld& operator=(const CDevEmuWorld&) = delete;

    // The process-wide world: $DEVEMU_WORLD when set and readable, else the demo.
    static CDevEmuWorld& Instance();

    // Replacing the world ends every session and stream of the old one.
    bool LoadFile(const QString& path, QString* error = nullptr);
    bool LoadJson(const QByteArray& json, QString* error = nullptr);
    void Load(const SDevEmuWorldSettings& world);

    // --- devices ----------------------------------------------------------
    std::vector<SDevEmuDeviceConfig> Devices() const;
    int FindDevice(const QString& address, int port) const;   // device id, 0 when none
    int FindBySerial(const QString& serial) const;
    int FindByMac(const QString& mac) const;
    bool Device(int deviceId, SDevEmuDeviceConfig& device) const;
    bool SetFaults(int deviceId, const SDevEmuFaults& faults);
    // Cuts every session of the device now, as a broken network would.
    bool DropDevice(int deviceId);

    // --- sessions ---------------------------------------------------------
    void SetDisconnectListener(DevEmuDisconnectCallback listener);
    void SetAlarmListener(DevEmuAlarmCallback listener);
    // Further listeners beside the one of the setters, so that several
    // stand-ins in one process each hear their sessions. RemoveListener
    // returns at once; DrainCallbacks waits for calls already posted.
    int AddDisconnectListener(DevEmuDisconnectCallback listener);
    int AddAlarmListener(DevEmuAlarmCallback listener);
    void RemoveListener(int token);
    // Waits (scaled) for the connect delay, or for the whole time-out of
    // every try when nothing answers.
    EDevEmuError Login(const SDevEmuLoginRequest& request, int& session, SDevEmuLoginInfo& info);
    EDevEmuError Logout(int session);

    // --- live streams -----------------------------------------------------
    EDevEmuError OpenStream(int session, int channel, int stream, DevEmuFrameCallback callback,
                            int& streamId);
    // After it returns no callback of the stream runs or follows.
    EDevEmuError StopStream(int streamId);
    EDevEmuError RequestKeyFrame(int session, int channel, int stream);

    // --- alarms -----------------------------------------------------------
    EDevEmuError SubscribeAlarms(int session, bool on);
    // Sends the alarm to every session of the device that subscribed.
    bool RaiseAlarm(int deviceId, const SDevEmuAlarm& alarm);

    // --- records, log, configuration, PTZ, clock ---------------------------
    EDevEmuError FindRecords(int session, int channel, char kind, int64_t begin, int64_t end,
                             int capacity, std::vector<SDevEmuRecord>& records);
    // Entries from position on in [begin, end), at most maxCount; types
    // empty takes every type.
    EDevEmuError QueryLog(int session, int64_t begin, int64_t end, const QStringList& types,
                          uint32_t position, int maxCount, std::vector<SDevEmuLogEntry>& entries);
    // Both wait the device's configuration delay (scaled) first. A
    // single-channel device takes channel -1 of a per-channel block as 0.
    // The general record carries the device clock; saving it, a disk
    // operation or a found device's new address acts as on a device.
    EDevEmuError GetConfig(int session, int command, int channel, QByteArray& data);
    EDevEmuError SetConfig(int session, int command, int channel, const QByteArray& data);
    EDevEmuError Ptz(int session, const SDevEmuPtzCall& call);
    EDevEmuError SetClock(int session, int64_t localTime);
    EDevEmuError Reboot(int session);

    // --- network without login --------------------------------------------
    // Devices of the vendor (every vendor for an empty one) that answer.
    EDevEmuError LanSearch(std::vector<SDevEmuLanAnswer>& answers, const QString& vendor = QString());
    // The stand-ins note what each search was asked with; a new world forgets.
    void NoteLanSearch(const SDevEmuLanSearchCall& call);
    std::vector<SDevEmuLanSearchCall> LanSearches() const;
    EDevEmuError ChangeAddressByMac(const SDevEmuAddressChange& change);

    // --- playback and download of records on the device -------------------
    // The range [begin, end) must hold a record of the channel. Pictures go to
    // frames, the position (per mille) to progress.
    EDevEmuError StartPlayback(int session, int channel, int64_t begin, int64_t end,
                               DevEmuFrameCallback frames, DevEmuProgressCallback progress,
                               int& playbackId);
    EDevEmuError StartDownload(int session, int channel, int64_t begin, int64_t end,
                               DevEmuFrameCallback frames, DevEmuProgressCallback progress,
                               int& downloadId);
    EDevEmuError ControlPlayback(int playbackId, EDevEmuPlaybackAction action, int value);
    // Stops a playback or a download; no callback of it follows.
    EDevEmuError StopTransfer(int transferId);

    // --- talk and upgrade -------------------------------------------------
    // The device answers with G.711 blocks to audio when it is given.
    EDevEmuError StartTalk(int session, DevEmuFrameCallback audio, int& talkId);
    EDevEmuError SendTalk(int talkId, const uint8_t* data, size_t size);
    // The same with the header of the frame the audio came in, kept with it.
    EDevEmuError SendTalk(int talkId, const uint8_t* data, size_t size, const uint8_t* header,
                          size_t headerSize);
    EDevEmuError StopTalk(int talkId);
    EDevEmuError StartUpgrade(int session, int64_t imageSize, DevEmuUpgradeCallback progress,
                              int& upgradeId);
    EDevEmuError StopUpgrade(int upgradeId);

    // --- introspection ----------------------------------------------------
    std::vector<SDevEmuOpenLogin> OpenLogins() const;
    std::vector<SDevEmuLoginAttempt> LoginAttempts() const;
    std::vector<SDevEmuOpenStream> OpenStreams() const;
    std::vector<SDevEmuPtzCall> PtzLog() const;
    SDevEmuPtzState PtzState(int deviceId, int channel) const;
    std::vector<SDevEmuConfigWrite> ConfigWrites() const;
    // Every configuration read since the world was loaded.
    std::vector<SDevEmuConfigRead> ConfigReads() const;
    std::vector<SDevEmuEvent> Reboots() const;
    std::vector<SDevEmuEvent> ClockSets() const;
    std::vector<SDevEmuEvent> AddressChanges() const;
    std::vector<SDevEmuTransfer> Transfers() const;
    int TalkFramesReceived(int deviceId) const;
    SDevEmuTalkBlock LastTalkBlock(int deviceId) const;
    int OpenTalks() const;
    int OpenUpgrades() const;
    // Waits until every alarm and disconnect callback posted so far has run.
    void DrainCallbacks();

private:
    struct SDevice;
    struct SSession;
    struct SStreamEntry;
    struct STalk;
    struct SUpgradeEntry;
    struct STransferEntry;
    using WorkerList = std::vector<std::shared_ptr<CDevEmuThread>>;

    SDevice* DeviceLocked(int deviceId);
    const SDevice* DeviceLocked(int deviceId) const;
    SDevice* SessionDeviceLocked(int session);
    bool AnswersLocked(const SDevice& device) const;
    void LogLocked(SDevice& device, const QString& type, const QString& data);
    void RecordAttemptLocked(int deviceId, const QString& user, EDevEmuError result);
    SDevice* DeviceByMacLocked(const QString& mac) const;
    int64_t ClockLocked(const SDevice& device) const;
    void SetClockLocked(SDevice& device, int64_t localTime);
    EDevEmuError ChangeAddressLocked(const SDevEmuAddressChange& change, const SDevice* except,
                                     WorkerList& workers);
    // The session's device's configuration delay, waited without the lock.
    void WaitConfigDelay(int session);
    static int RecordChannel(const SDevice& device, int command, int channel);
    // The record as the device holds it: written, from the world file or
    // seeded, with the world file's patches over it.
    EDevEmuError ConfigRecordLocked(const SDevice& device, int command, int channel, QByteArray& record) const;
    EDevEmuError StoreConfigLocked(SDevice& device, int command, int channel, const QByteArray& data,
                                   WorkerList& workers);
    EDevEmuError CheckUserLocked(SDevice& device, const QString& user, const QString& password);
    // Removes the sessions and everything they hold; the caller stops the
    // returned streams and upgrades after letting go of the lock.
    void CloseSessionLocked(int session, WorkerList& workers);
    void DropDeviceLocked(SDevice& device, WorkerList& workers);
    void RebootDevice(int deviceId, const QString& newVersion);
    EDevEmuError StartTransfer(int session, int channel, int64_t begin, int64_t end, bool download,
                               DevEmuFrameCallback frames, DevEmuProgressCallback progress,
                               int& transferId);
    static void StopAll(WorkerList& workers);
    void Tick();
    static void ApplyPtz(SDevEmuPtzState& state, const SDevEmuPtzCall& call);

    mutable std::mutex m_mutex;   // guards all state below; no callback runs under it
    std::condition_variable m_tickWake;
    std::vector<std::unique_ptr<SDevice>> m_devices;
    std::map<int, SSession> m_sessions;
    std::map<int, SStreamEntry> m_streams;
    std::map<int, STalk> m_talks;
    std::map<int, SUpgradeEntry> m_upgrades;
    std::map<int, STransferEntry> m_transfers;
    bool m_lanSearchFailure = false;
    std::vector<SDevEmuLanSearchCall> m_lanSearches;
    int m_nextId = 1;
    std::map<int, DevEmuDisconnectCallback> m_disconnectListeners;  // token 0: the setter's
    std::map<int, DevEmuAlarmCallback> m_alarmListeners;
    int m_nextListener = 1;
    std::map<std::pair<int, int>, SDevEmuPtzState> m_ptzStates;  // (device, channel)
    std::vector<SDevEmuLoginAttempt> m_attempts;
    std::vector<SDevEmuPtzCall> m_ptz;
    std::vector<SDevEmuConfigWrite> m_configWrites;
    std::vector<SDevEmuConfigRead> m_configReads;
    std::vector<SDevEmuEvent> m_reboots;
    std::vector<SDevEmuEvent> m_clockSets;
    std::vector<SDevEmuEvent> m_addressChanges;
    bool m_stopTicker = false;
    std::unique_ptr<CDevEmuNotifier> m_notifier;
    std::thread m_ticker;         // cuts devices whose drop knob is due
};
