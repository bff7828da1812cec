// The device's users and groups: each change reads the device's user record,
// changes it and writes it back whole. Names compare within their 32 bytes.
#pragma once

#include "Tunebox.h"

class CTuneboxUsers {
public:
    static int32_t AddUser(uint32_t deviceId, const TuneboxUserInfo& user);
    static int32_t AddGroup(uint32_t deviceId, const TuneboxGroupInfo& group);
    static int32_t ModifyUser(uint32_t deviceId, const TuneboxModifyUser& change);
    static int32_t ModifyGroup(uint32_t deviceId, const TuneboxModifyGroup& change);
    static int32_t ModifyPassword(uint32_t deviceId, const TuneboxModifyPassword& change);
    static int32_t DeleteUser(uint32_t deviceId, const char* userName);
    static int32_t DeleteGroup(uint32_t deviceId, const char* groupName);
    // Cuts every text of a user record at its width (the last byte is NUL).
    static void TerminateTexts(uint8_t* manage);
};
