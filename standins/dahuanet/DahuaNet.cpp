// The exported calls: each checks that the library was started and hands on
// to the object that does the work.

#include "DahuaNet.h"

#include "DahuaNetError.h"
#include "DahuaNetLibrary.h"
#include "DahuaNetMedia.h"

namespace {

// Guards the calls that need DahuaNet_Init first. Only a false answer touches the thread's last
// error, so the exported call can simply return 0; on true the earlier code stays until the
// working object replaces it.
bool Started() {
    if (CDahuaNetLibrary::Instance().Initialised()) return true;
    CDahuaNetError::SetLast(DAHUANET_ERR_NOT_INITIALISED);
    return false;
}

CDahuaNetLibrary& Library() { return CDahuaNetLibrary::Instance(); }
CDahuaNetMedia& Media() { return CDahuaNetMedia::Instance(); }

}  // namespace

// Has no Started() guard, since this is the call that makes it answer true. A repeated call is
// allowed and replaces the disconnect callback.
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_Init(DahuaNetDisconnectCallback callback, void *user) {
    return Library().Init(callback, user);
}

// Needs no guard: the library object returns at once when it was not started, and the last error
// then stays as it was.
DAHUANET_API void DAHUANET_CALL DahuaNet_Cleanup(void) { Library().Cleanup(); }

// Must stay without the guard: before DahuaNet_Init, Started() would overwrite the very code the
// caller wants to read. Reading does not clear the code.
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_GetLastError(void) { return CDahuaNetError::Last(); }

// This and the three setters below also work before DahuaNet_Init. The library only stores the
// values, Init leaves them alone, and DahuaNet_Cleanup resets them.
DAHUANET_API void DAHUANET_CALL DahuaNet_SetConnectTime(int32_t waitMs, int32_t tries) {
    Library().SetConnectTime(waitMs, tries);
}

DAHUANET_API void DAHUANET_CALL DahuaNet_SetNetworkParam(const DahuaNetNetworkParam *param) {
    Library().SetNetworkParam(param);
}

DAHUANET_API void DAHUANET_CALL DahuaNet_SetAutoReconnect(DahuaNetReconnectCallback callback, void *user) {
    Library().SetAutoReconnect(callback, user);
}

DAHUANET_API void DAHUANET_CALL DahuaNet_SetMessageCallback(DahuaNetMessageCallback callback, void *user) {
    Library().SetMessageCallback(callback, user);
}

DAHUANET_API int32_t DAHUANET_CALL DahuaNet_Login(const char *address, int32_t port, const char *userName,
                                                  const char *password, DahuaNetDeviceInfo *info, int32_t *error) {
    // A login reports its error in two places, so the guard fills *error besides the last error
    // that Started() sets. The library's own Login does not test for initialisation and relies on
    // this.
    if (!Started()) {
        if (error) *error = DAHUANET_ERR_NOT_INITIALISED;
        return 0;
    }
    return Library().Login(address, port, userName, password, info, error);
}

DAHUANET_API int32_t DAHUANET_CALL DahuaNet_Logout(int32_t login) { return Started() ? Library().Logout(login) : 0; }

// The window is not used; the stream's data reaches the caller through the callback set with
// DahuaNet_SetRealDataCallback on the returned handle.
DAHUANET_API int32_t DAHUANET_CALL DahuaNet_RealPlayEx(int32_t login, int32_t channel, intptr_t window, int32_t kind) {
    (void)window;
    return Started() ? Media().RealPlay(login, channel, kind) : 0;
}

DAHUANET_API int32_t DAHUANET_CALL DahuaNet_SetRealDataCallback(int32_t handle, DahuaNetRealDataCallback callback,
                                                                void *user) {
    return Started() ? Media().SetRealDataCallback(handle, callback, user) : 0;
}

DAHUANET_API int32_t DAHUANET_CALL DahuaNet_StopRealPlay(int32_t handle) {
    return Started() ? Media().StopRealPlay(handle) : 0;
}

DAHUANET_API int32_t DAHUANET_CALL DahuaNet_MakeKeyFrame(int32_t login, int32_t channel, int32_t stream) {
    return Started() ? Library().MakeKeyFrame(login, channel, stream) : 0;
}

DAHUANET_API int32_t DAHUANET_CALL DahuaNet_PTZControl(int32_t login, int32_t channel, int32_t command,
                                                       int32_t speed, int32_t stop) {
    return Started() ? Library().PtzControl(login, channel, command, speed, stop) : 0;
}

DAHUANET_API int32_t DAHUANET_CALL DahuaNet_QueryRecordFile(int32_t login, int32_t channel, int32_t recordType,
                                                            const DahuaNetTime *begin, const DahuaNetTime *end,
                                                            const char *cardId, DahuaNetRecordFile *room,
                                                            int32_t roomBytes, int32_t *found, int32_t waitMs,
                                                            int32_t byTime) {
    (void)cardId;
    (void)waitMs;
    (void)byTime;
    // Cleared before the guard, so a caller that looks at *found after a not-started failure reads
    // 0. A null found is tolerated only here; the library rejects it as a bad argument.
    if (found) *found = 0;
    return Started() ? Library().QueryRecordFile(login, channel, recordType, begin, end, room, roomBytes, found) : 0;
}

DAHUANET_API int32_t DAHUANET_CALL DahuaNet_PlayBackByTimeEx(int32_t login, int32_t channel,
                                                             const DahuaNetTime *begin, const DahuaNetTime *end,
                                                             intptr_t window, DahuaNetPositionCallback position,
                                                             void *positionUser, DahuaNetPlayDataCallback data,
                                                             void *dataUser) {
    (void)window;
    return Started() ? Media().PlayBackByTime(login, channel, begin, end, position, positionUser, data, dataUser) : 0;
}

DAHUANET_API int32_t DAHUANET_CALL DahuaNet_DownloadByRecordFile(int32_t login, const DahuaNetRecordFile *file,
                                                                 const char *path, DahuaNetPositionCallback position,
                                                                 void *user) {
    return Started() ? Media().Download(login, file, path, position, user) : 0;
}

DAHUANET_API int32_t DAHUANET_CALL DahuaNet_PausePlayBack(int32_t handle, int32_t pause) {
    // Any nonzero pause counts as true, so 1 and -1 do the same.
    return Started() ? Media().Pause(handle, pause != 0) : 0;
}

DAHUANET_API int32_t DAHUANET_CALL DahuaNet_SeekPlayBack(int32_t handle, uint32_t seconds, uint32_t bytes) {
    (void)bytes;
    return Started() ? Media().Seek(handle, seconds) : 0;
}

DAHUANET_API int32_t DAHUANET_CALL DahuaNet_StopPlayBack(int32_t handle) {
    // Playbacks and downloads share StopTransfer; the flag tells the two apart, false here and
    // true in DahuaNet_StopDownload.
    return Started() ? Media().StopTransfer(handle, false) : 0;
}

DAHUANET_API int32_t DAHUANET_CALL DahuaNet_StopDownload(int32_t handle) {
    return Started() ? Media().StopTransfer(handle, true) : 0;
}

DAHUANET_API int32_t DAHUANET_CALL DahuaNet_SearchDevices(char *buffer, int32_t size, int32_t *returned,
                                                          int32_t waitMs, const char *reserved) {
    (void)reserved;
    // Notes the search with its wait time and the number of entries the buffer can hold: 1560
    // bytes give 1560 / 156 = 10. The cast keeps the division signed, because sizeof is unsigned.
    if (Started())
        CDahuaNetLibrary::World().NoteLanSearch({QStringLiteral("dahua"), waitMs,
                                                 size / static_cast<int32_t>(sizeof(DahuaNetLanDevice))});
    // Called even when the library was not started: SearchDevices makes that test itself, after
    // its argument checks, so a null buffer is a bad argument in either state.
    return Library().SearchDevices(buffer, size, returned);
}

DAHUANET_API int32_t DAHUANET_CALL DahuaNet_SetupDeviceTime(int32_t login, const DahuaNetTime *time) {
    return Started() ? Library().SetupDeviceTime(login, time) : 0;
}

DAHUANET_API int32_t DAHUANET_CALL DahuaNet_StartListen(int32_t login) {
    return Started() ? Library().Listen(login, true) : 0;
}

DAHUANET_API int32_t DAHUANET_CALL DahuaNet_StopListen(int32_t login) {
    return Started() ? Library().Listen(login, false) : 0;
}

DAHUANET_API int32_t DAHUANET_CALL DahuaNet_RebootDev(int32_t login) {
    return Started() ? Library().Reboot(login) : 0;
}
