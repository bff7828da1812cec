/*
 * The class holds no state: its methods are static and work on logins opened through
 * CKorrinLibrary. A login is needed first, except for SetConfigWithoutLogin, SearchDevice and
 * SearchDeviceEach. Results go into buffers that the caller owns.
 */
#pragma once
// The SDK's requests that answer at once: configuration, the device log,
// record search, PTZ, clock, reboot, key frames and the LAN search.

#include "Korrin.h"

class CKorrinDeviceCalls {
public:
    static int32_t GetConfig(int32_t login, int32_t command, int32_t channel, void* buffer, int32_t size,
                             int32_t* returned);
    static int32_t SetConfig(int32_t login, int32_t command, int32_t channel, const void* buffer, int32_t size);
    static int32_t SetConfigWithoutLogin(int32_t command, int32_t channel, const void* buffer, int32_t size);
    // Takes no size: the buffer must hold KORRIN_SPECIAL_CONFIG_SIZE bytes whatever the kind.
    static int32_t GetSpecialConfig(int32_t login, void* buffer, int32_t kind);
    static int32_t QueryLog(int32_t login, const KorrinLogCondition* condition, void* buffer, int32_t size);
    // bufferBytes counts bytes while *found counts records; found must not be null.
    static int32_t FindFile(int32_t login, const KorrinFindCondition* condition, KorrinFileRecord* buffer,
                            int32_t bufferBytes, int32_t* found);
    static int32_t Ptz(int32_t login, int32_t channel, int32_t command, int32_t p1, int32_t p2, int32_t p3,
                       int32_t stop);
    static int32_t Reboot(int32_t login);
    static int32_t SetDeviceTime(int32_t login, const KorrinTime* time);
    static int32_t MakeKeyFrame(int32_t login, int32_t channel, int32_t streamKind);
    // *returned counts bytes, not devices.
    static int32_t SearchDevice(char* buffer, int32_t size, int32_t* returned);
    static int32_t SearchDeviceEach(KorrinLanDeviceCallback callback, void* user);
};
