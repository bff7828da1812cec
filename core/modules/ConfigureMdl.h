// Configuration worker module: PTZ commands mirrored into the preset and tour
// cache, configuration records read and saved through one configuration
// library session per device, channel names, the fish-eye mode, the
// decoder's blocks, and the device log query and firmware upgrade.
#pragma once

#include "frame/ProcessBase.h"
#include "modules/DeviceLogQuery.h"
#include "modules/DeviceUpgrade.h"
#include "modules/TuneboxSessionMap.h"

#include <cstdint>

struct PtzParameters;
struct Tarsk_DeviceInfo;
class ISocketInterFace;

class CConfigureMdl : public CProcessBase {
public:
  explicit CConfigureMdl(CProcessBase* owner);
  ~CConfigureMdl() override;

  int OnRequest(const ModuleMessage& message) override;
  int OnNotify(const ModuleMessage& message) override;
  int OnResponse(const ModuleMessage& response, const ModuleMessage& request) override;

  // The device's configuration library session, made on first use; null
  // when none could be made. Any thread: the synchronous exports read and
  // save through it on their caller's thread.
  TuneboxSession* Session(int32_t deviceId) { return m_sessions.Lookup(QString(), deviceId); }
  // Configuration library sessions held now; for tests.
  int SessionCount() { return m_sessions.Count(); }
  // Another user's login: the configuration library forgets every device
  // and the device log pages go, on the module's thread; returns once done.
  // Firmware upgrades keep running: one cut short can leave a device that
  // does not start.
  void EndUserSessions();

private:
  // A device record copied out with its connector; false when the device is
  // unknown, not logged in or has no connector.
  static bool LoggedInDevice(int32_t deviceId, Tarsk_DeviceInfo& device, ISocketInterFace*& connector);

  void Reply(const ModuleMessage& request, int32_t result);
  void PostToApp(ModuleMessage& note);
  // linkId: the answered request's LinkId, which the app side crosses off.
  void Notify(int32_t type, int32_t deviceId, int32_t p0, int32_t p1, int32_t p2, int32_t p3, intptr_t p4,
              int32_t linkId = 0);
  void NotifyRateTable(int32_t type, int32_t deviceId, int32_t p0, int32_t p1, int32_t p2, const int32_t* table,
                       int32_t linkId = 0);

  int HandlePtz(const ModuleMessage& message);
  static bool PtzCall(const ModuleMessage& message, PtzParameters& parameters, uint8_t* extra, int32_t& extraSize);
  static void UpdatePtzCache(const ModuleMessage& message, const uint8_t* extra);
  // Keeps the request and asks the login module for the device; the answer
  // resumes it in OnResponse.
  int LoginFirst(const ModuleMessage& message);
  int ResumeLoggedIn(const ModuleMessage& message);
  int HandleRunTour(const ModuleMessage& message);
  int HandleDecoderChannelState(const ModuleMessage& message);

  // A read into a buffer and a bit-rate query answer whatever happens: the
  // caller lent its buffer and waits to hear that the core is done with it.
  int HandleRead(const ModuleMessage& message);
  int HandleRateQuery(const ModuleMessage& message);
  int HandleSave(const ModuleMessage& message);
  int HandleChannelNames(const ModuleMessage& message);
  // Why the device's channel names cannot be read (unknown, not logged in),
  // or 0 when they can.
  static int32_t ChannelNamesRefusal(int32_t deviceId);
  int HandleFishEye(const ModuleMessage& message);
  int HandleDecoderRequest(const ModuleMessage& message);
  int HandleLanSearch();

  // Handed to the firmware upgrade and the device log query.
  int HandleUpgrade(const ModuleMessage& message);
  int HandleDeviceLog(const ModuleMessage& message);

  CTuneboxSessionMap m_sessions;   // one configuration library session per device; its own mutex
  CDeviceLogQuery m_logQuery{this};  // the device log query's pages
  CDeviceUpgrade m_upgrade{this};    // the firmware upgrade and its own logins
};
