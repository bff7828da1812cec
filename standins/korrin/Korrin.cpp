// The exported calls: each checks that the library was started and hands on
// to the object that does the work.

#include "Korrin.h"

#include "KorrinDeviceCalls.h"
#include "KorrinError.h"
#include "KorrinLibrary.h"
#include "KorrinMedia.h"
#include "KorrinUpgrades.h"

namespace {

// Gate for nearly every exported call. On false it has already stored the error that
// Korrin_GetLastError reads, so a caller here only has to return its own failure value: 0 for
// handles and nonzero-on-success calls, the negative code itself for calls that answer a code.
bool Started() {
    if (CKorrinLibrary::Instance().Initialised()) return true;
    CKorrinError::SetLast(KORRIN_ERR_NOT_INITIALISED);
    return false;
}

// Does not check for a start, so calls that must work before Korrin_Init can use it directly; the
// others ask Started() first.
CKorrinLibrary& Library() { return CKorrinLibrary::Instance(); }
CKorrinMedia& Media() { return CKorrinMedia::Instance(); }

}  // namespace

// Not behind Started(): this is the call that makes Started() true, so the gate would refuse every
// first start.
KORRIN_API int32_t KORRIN_CALL Korrin_Init(KorrinDisconnectCallback callback, void *user) {
    return Library().Init(callback, user);
}

KORRIN_API int32_t KORRIN_CALL Korrin_Cleanup(void) { return Library().Cleanup(); }

// Must stay outside Started(). The gate stores KORRIN_ERR_NOT_INITIALISED when it fails, so asking
// for an error before a start would overwrite the very value being asked for.
KORRIN_API int32_t KORRIN_CALL Korrin_GetLastError(void) { return CKorrinError::Last(); }

KORRIN_API int32_t KORRIN_CALL Korrin_SetConnectTime(int32_t waitMs, int32_t tries) {
    return Started() ? Library().SetConnectTime(waitMs, tries) : 0;
}

KORRIN_API int32_t KORRIN_CALL Korrin_SetMessageCallback(KorrinMessageCallback callback, void *user) {
    return Started() ? Library().SetMessageCallback(callback, user) : 0;
}

KORRIN_API int32_t KORRIN_CALL Korrin_SetConnectionStateCallback(KorrinConnectionStateCallback callback, void *user) {
    return Started() ? Library().SetConnectionStateCallback(callback, user) : 0;
}

// The only gated call that reports a missing start twice: through Started() for
// Korrin_GetLastError and through *error for callers that read just that. On this path info is
// left untouched, so its contents mean nothing when the answer is 0.
KORRIN_API int32_t KORRIN_CALL Korrin_Login(const char *address, int32_t port, const char *userName,
                                            const char *password, KorrinDeviceInfo *info, int32_t *error,
                                            int32_t connectKind) {
    if (!Started()) {
        if (error) *error = KORRIN_ERR_NOT_INITIALISED;
        return 0;
    }
    return Library().Login(address, port, userName, password, info, error, connectKind);
}

// Only the order of the last two parameters differs. Forwarding to Korrin_Login, not to the
// library object, keeps the not-started report in *error the same for both.
KORRIN_API int32_t KORRIN_CALL Korrin_LoginEx(const char *address, int32_t port, const char *userName,
                                              const char *password, KorrinDeviceInfo *info, int32_t connectKind,
                                              int32_t *error) {
    return Korrin_Login(address, port, userName, password, info, error, connectKind);
}

KORRIN_API int32_t KORRIN_CALL Korrin_Logout(int32_t login) { return Started() ? Library().Logout(login) : 0; }

KORRIN_API int32_t KORRIN_CALL Korrin_StartAlarm(int32_t login) { return Started() ? Library().StartAlarm(login) : 0; }

KORRIN_API int32_t KORRIN_CALL Korrin_StopAlarm(int32_t login) { return Started() ? Library().StopAlarm(login) : 0; }

// Answers a code, so a missing start has to return the negative error; the 0 used elsewhere would
// read as success. *returned is not written then. waitMs is accepted but has no effect on the
// read.
KORRIN_API int32_t KORRIN_CALL Korrin_GetConfig(int32_t login, int32_t command, int32_t channel, void *buffer,
                                                int32_t size, int32_t *returned, int32_t waitMs) {
    (void)waitMs;
    if (!Started()) return KORRIN_ERR_NOT_INITIALISED;
    return CKorrinDeviceCalls::GetConfig(login, command, channel, buffer, size, returned);
}

KORRIN_API int32_t KORRIN_CALL Korrin_SetConfig(int32_t login, int32_t command, int32_t channel, const void *buffer,
                                                int32_t size, int32_t waitMs) {
    (void)waitMs;
    if (!Started()) return KORRIN_ERR_NOT_INITIALISED;
    return CKorrinDeviceCalls::SetConfig(login, command, channel, buffer, size);
}

// Needs no login, but still needs a started library.
KORRIN_API int32_t KORRIN_CALL Korrin_SetConfigWithoutLogin(int32_t command, int32_t channel, const void *buffer,
                                                            int32_t size, int32_t waitMs) {
    (void)waitMs;
    if (!Started()) return KORRIN_ERR_NOT_INITIALISED;
    return CKorrinDeviceCalls::SetConfigWithoutLogin(command, channel, buffer, size);
}

// Takes no buffer size and passes none on, so the caller must supply at least
// KORRIN_SPECIAL_CONFIG_SIZE bytes. Unlike the other configuration calls it answers nonzero or 0,
// not a code.
KORRIN_API int32_t KORRIN_CALL Korrin_GetSpecialConfig(int32_t login, void *buffer, int32_t kind, int32_t waitMs) {
    (void)waitMs;
    return Started() ? CKorrinDeviceCalls::GetSpecialConfig(login, buffer, kind) : 0;
}

// The size a full answer needs is 4 bytes of count plus 128 entries of 160 bytes, 20484 in all.
KORRIN_API int32_t KORRIN_CALL Korrin_QueryLog(int32_t login, const KorrinLogCondition *condition, void *buffer,
                                               int32_t size, int32_t waitMs) {
    (void)waitMs;
    return Started() ? CKorrinDeviceCalls::QueryLog(login, condition, buffer, size) : 0;
}

// Takes no callback. The caller passes the returned stream to Korrin_SetRealDataCallback to
// receive frames.
KORRIN_API int32_t KORRIN_CALL Korrin_StartRealPlay(int32_t login, const KorrinClientInfo *client) {
    return Started() ? Media().StartRealPlay(login, client) : 0;
}

KORRIN_API int32_t KORRIN_CALL Korrin_StopRealPlay(int32_t stream, int32_t reserved) {
    (void)reserved;
    return Started() ? Media().StopRealPlay(stream) : 0;
}

KORRIN_API int32_t KORRIN_CALL Korrin_SetRealDataCallback(int32_t stream, KorrinRealDataCallback callback, void *user) {
    return Started() ? Media().SetRealDataCallback(stream, callback, user) : 0;
}

// Names the stream by login, channel and kind instead of by stream handle, so it goes to the
// device calls and not to the media object.
KORRIN_API int32_t KORRIN_CALL Korrin_MakeKeyFrame(int32_t login, int32_t channel, int32_t streamKind) {
    return Started() ? CKorrinDeviceCalls::MakeKeyFrame(login, channel, streamKind) : 0;
}

// bufferBytes counts bytes, not records: with 188 bytes per record, 1880 makes room for 10. Since
// an empty result is also a success, callers must read *found and not judge by the answer alone.
KORRIN_API int32_t KORRIN_CALL Korrin_FindFile(int32_t login, const KorrinFindCondition *condition,
                                               KorrinFileRecord *buffer, int32_t bufferBytes, int32_t *found,
                                               int32_t waitMs) {
    (void)waitMs;
    return Started() ? CKorrinDeviceCalls::FindFile(login, condition, buffer, bufferBytes, found) : 0;
}

// One user pointer serves both callbacks here, while Korrin_PlayBackByTime takes a separate one
// for each and puts the data callback first.
KORRIN_API int32_t KORRIN_CALL Korrin_PlayBackByFile(int32_t login, const KorrinFileRecord *file,
                                                     KorrinPositionCallback position, KorrinPlayDataCallback data,
                                                     void *user) {
    return Started() ? Media().PlayBackByFile(login, file, position, data, user) : 0;
}

KORRIN_API int32_t KORRIN_CALL Korrin_PlayBackByTime(int32_t login, const KorrinTimeCondition *condition,
                                                     KorrinPlayDataCallback data, void *dataUser,
                                                     KorrinPositionCallback position, void *positionUser) {
    return Started() ? Media().PlayBackByTime(login, condition, data, dataUser, position, positionUser) : 0;
}

// Playbacks and downloads end through the same StopTransfer; the flag tells them apart, false here
// and true in Korrin_StopDownload.
KORRIN_API int32_t KORRIN_CALL Korrin_StopPlayBack(int32_t playback) {
    return Started() ? Media().StopTransfer(playback, false) : 0;
}

KORRIN_API int32_t KORRIN_CALL Korrin_PlayBackControl(int32_t playback, int32_t action, int32_t value) {
    return Started() ? Media().PlayBackControl(playback, action, value) : 0;
}

KORRIN_API int32_t KORRIN_CALL Korrin_DownloadByFile(int32_t login, const KorrinFileRecord *file,
                                                     const char *localPath, KorrinPositionCallback position,
                                                     void *user, int32_t reserved) {
    (void)reserved;
    return Started() ? Media().DownloadByFile(login, file, localPath, position, user) : 0;
}

// condition is not const because the chosen file name is written back into it. nameFile is
// ignored, so passing another value does not change how the file is named.
KORRIN_API int32_t KORRIN_CALL Korrin_DownloadByTime(int32_t login, KorrinTimeCondition *condition,
                                                     const char *folder, int32_t nameFile,
                                                     KorrinPositionCallback position, void *user, int32_t reserved) {
    (void)nameFile;
    (void)reserved;
    return Started() ? Media().DownloadByTime(login, condition, folder, position, user) : 0;
}

KORRIN_API int32_t KORRIN_CALL Korrin_StopDownload(int32_t download) {
    return Started() ? Media().StopTransfer(download, true) : 0;
}

// Puts stop before speed, whereas Ptz takes three values and then stop. Command 0 with stop 0 and
// speed 5 becomes Ptz(login, channel, 0, 5, 0, 0, 0). The speed itself is not checked here.
KORRIN_API int32_t KORRIN_CALL Korrin_PTZControl(int32_t login, int32_t channel, int32_t command, int32_t stop,
                                                 int32_t speed) {
    if (!Started()) return 0;
    // Relies on the speed commands being numbered without gaps from 0 to 13. A preset command such
    // as 17 is refused and has to go through Korrin_PTZControlEx.
    if (command < KORRIN_PTZ_UP || command > KORRIN_PTZ_IRIS_CLOSE) {
        CKorrinError::SetLast(KORRIN_ERR_BAD_ARGUMENT);
        return 0;
    }
    return CKorrinDeviceCalls::Ptz(login, channel, command, speed, 0, 0, stop);
}

// Applies no command range of its own, so the speed commands and KORRIN_PTZ_POSITION pass through
// here too.
KORRIN_API int32_t KORRIN_CALL Korrin_PTZControlEx(int32_t login, int32_t channel, int32_t command, int32_t p1,
                                                   int32_t p2, int32_t p3, int32_t stop) {
    return Started() ? CKorrinDeviceCalls::Ptz(login, channel, command, p1, p2, p3, stop) : 0;
}

KORRIN_API int32_t KORRIN_CALL Korrin_PTZControlWithParams(int32_t login, int32_t channel, const int32_t *params) {
    if (!Started()) return 0;
    // params is read in this function, so null has to be caught before the call below. The length
    // cannot be checked: the caller must supply four values, for example {100, 20, 3, 0} for pan
    // 100, tilt 20, zoom 3 and no stop.
    if (!params) {
        CKorrinError::SetLast(KORRIN_ERR_BAD_ARGUMENT);
        return 0;
    }
    return CKorrinDeviceCalls::Ptz(login, channel, KORRIN_PTZ_POSITION, params[0], params[1], params[2], params[3]);
}

KORRIN_API int32_t KORRIN_CALL Korrin_Reboot(int32_t login, int32_t reserved, int32_t waitMs) {
    (void)reserved;
    (void)waitMs;
    return Started() ? CKorrinDeviceCalls::Reboot(login) : 0;
}

KORRIN_API int32_t KORRIN_CALL Korrin_SetDeviceTime(int32_t login, const KorrinTime *time) {
    return Started() ? CKorrinDeviceCalls::SetDeviceTime(login, time) : 0;
}

KORRIN_API int32_t KORRIN_CALL Korrin_SearchDevice(char *buffer, int32_t size, int32_t *returned, int32_t waitMs) {
    // Notes the search before running it, and only once the library is started. The last value is
    // how many whole records fit: 200000 / 400 gives 500, and 1000 gives 2. The cast keeps the
    // division signed, so a negative size is not turned into a huge count. waitMs is only noted,
    // not handed to the search.
    if (Started())
        CKorrinLibrary::World().NoteLanSearch({QStringLiteral("maker"), waitMs,
                                               size / static_cast<int32_t>(sizeof(KorrinLanDevice))});
    return Started() ? CKorrinDeviceCalls::SearchDevice(buffer, size, returned) : 0;
}

KORRIN_API int32_t KORRIN_CALL Korrin_SearchDeviceEach(KorrinLanDeviceCallback callback, void *user, int32_t waitMs) {
    // There is no buffer to limit the count, so -1 takes the place of the capacity that
    // Korrin_SearchDevice notes.
    if (Started()) CKorrinLibrary::World().NoteLanSearch({QStringLiteral("maker"), waitMs, -1});
    return Started() ? CKorrinDeviceCalls::SearchDeviceEach(callback, user) : 0;
}

KORRIN_API int32_t KORRIN_CALL Korrin_StartTalk(int32_t login, KorrinTalkDataCallback callback, void *user) {
    return Started() ? Media().StartTalk(login, callback, user) : 0;
}

KORRIN_API int32_t KORRIN_CALL Korrin_SendTalkData(int32_t talk, const char *buffer, int32_t length) {
    return Started() ? Media().SendTalkData(talk, buffer, length) : 0;
}

KORRIN_API int32_t KORRIN_CALL Korrin_StopTalk(int32_t talk) { return Started() ? Media().StopTalk(talk) : 0; }

// Shares Start with Korrin_StartOnlineUpgrade; the flag, false here and true there, picks between
// sending the file and letting the device fetch its build.
KORRIN_API int32_t KORRIN_CALL Korrin_StartUpgrade(int32_t login, const char *firmwarePath, int32_t reserved,
                                                   KorrinUpgradeCallback callback, void *user) {
    (void)reserved;
    return Started() ? CKorrinUpgrades::Instance().Start(login, firmwarePath, false, callback, user) : 0;
}

KORRIN_API int32_t KORRIN_CALL Korrin_StartOnlineUpgrade(int32_t login, const char *firmwarePath, int32_t reserved,
                                                         KorrinUpgradeCallback callback, void *user) {
    (void)reserved;
    return Started() ? CKorrinUpgrades::Instance().Start(login, firmwarePath, true, callback, user) : 0;
}

// The states begin at 1, so 0 stays free for failure and covers a library that was not started as
// well as an unknown upgrade.
KORRIN_API int32_t KORRIN_CALL Korrin_GetUpgradeState(int32_t upgrade) {
    return Started() ? CKorrinUpgrades::Instance().State(upgrade) : 0;
}

KORRIN_API int32_t KORRIN_CALL Korrin_CloseUpgrade(int32_t upgrade) {
    return Started() ? CKorrinUpgrades::Instance().Close(upgrade) : 0;
}
