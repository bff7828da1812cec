/*
 * Translates the emulator's results into SDK error codes and keeps the latest code in a
 * thread-local variable, so a thread reads only the outcome of its own calls. Check stores
 * successes as well as failures, so an old error does not outlive a later good call that goes
 * through it.
 */
#include "DahuaNetError.h"

#include "DahuaNet.h"

namespace {
thread_local int32_t t_lastError = DAHUANET_NOERROR;
}

int32_t CDahuaNetError::FromEmu(EDevEmuError error) {
    switch (error) {
    case EDevEmuError::Ok: return DAHUANET_NOERROR;
    case EDevEmuError::Failed: return DAHUANET_ERR_FAILED;
    case EDevEmuError::BadArgument: return DAHUANET_ERR_BAD_ARGUMENT;
    // A device that stays silent and an address without one look alike to an SDK caller: both are
    // offline.
    case EDevEmuError::Timeout:
    case EDevEmuError::NoSuchDevice: return DAHUANET_ERR_OFFLINE;
    case EDevEmuError::WrongPassword: return DAHUANET_ERR_WRONG_PASSWORD;
    case EDevEmuError::NoSuchUser: return DAHUANET_ERR_NO_SUCH_USER;
    case EDevEmuError::UserLocked: return DAHUANET_ERR_USER_LOCKED;
    case EDevEmuError::Blocked: return DAHUANET_ERR_BLOCKED;
    case EDevEmuError::NoRight: return DAHUANET_ERR_NO_RIGHT;
    case EDevEmuError::NotLoggedIn: return DAHUANET_ERR_NOT_LOGGED_IN;
    case EDevEmuError::NoSuchChannel: return DAHUANET_ERR_NO_SUCH_CHANNEL;
    case EDevEmuError::Unsupported: return DAHUANET_ERR_NOT_SUPPORTED;
    case EDevEmuError::StartFailed: return DAHUANET_ERR_START_FAILED;
    case EDevEmuError::Busy:
    case EDevEmuError::Refused: return DAHUANET_ERR_BUSY;
    case EDevEmuError::SavedNeedsReboot:
    case EDevEmuError::SaveFailed: return DAHUANET_ERR_FAILED;
    }
    // Reached only for a value that no case lists, so that even then a failure is reported.
    return DAHUANET_ERR_FAILED;
}

void CDahuaNetError::SetLast(int32_t code) { t_lastError = code; }

int32_t CDahuaNetError::Last() { return t_lastError; }

int32_t CDahuaNetError::Fail(int32_t code) {
    t_lastError = code;
    return 0;
}

bool CDahuaNetError::Check(EDevEmuError error) {
    t_lastError = FromEmu(error);
    return error == EDevEmuError::Ok;
}
