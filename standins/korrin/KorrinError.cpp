/*
 * Translates the emulator's results into SDK codes and keeps the latest one for each thread. Check
 * and Fail store a code and give the caller something to return on; Last reads the code back on
 * the same thread.
 */
#include "KorrinError.h"

#include "Korrin.h"

namespace {
// A failure on one thread cannot change what another thread reads.
thread_local int32_t t_lastError = KORRIN_NOERROR;
}

// Not one to one: NoSuchDevice reads as a time-out like Timeout, and SaveFailed as refused like
// Refused, so callers cannot tell these pairs apart.
int32_t CKorrinError::FromEmu(EDevEmuError error) {
    switch (error) {
    case EDevEmuError::Ok: return KORRIN_NOERROR;
    case EDevEmuError::Failed: return KORRIN_ERR_NOT_FOUND;
    case EDevEmuError::BadArgument: return KORRIN_ERR_BAD_ARGUMENT;
    case EDevEmuError::Timeout: return KORRIN_ERR_TIMEOUT;
    case EDevEmuError::NoSuchDevice: return KORRIN_ERR_TIMEOUT;
    case EDevEmuError::WrongPassword: return KORRIN_ERR_WRONG_PASSWORD;
    case EDevEmuError::NoSuchUser: return KORRIN_ERR_NO_SUCH_USER;
    case EDevEmuError::UserLocked: return KORRIN_ERR_USER_LOCKED;
    case EDevEmuError::Blocked: return KORRIN_ERR_BLOCKED;
    case EDevEmuError::NoRight: return KORRIN_ERR_NO_RIGHT;
    case EDevEmuError::NotLoggedIn: return KORRIN_ERR_NOT_LOGGED_IN;
    case EDevEmuError::NoSuchChannel: return KORRIN_ERR_NO_SUCH_CHANNEL;
    case EDevEmuError::Unsupported: return KORRIN_ERR_COMMAND_NOT_SUPPORTED;
    case EDevEmuError::StartFailed: return KORRIN_ERR_START_FAILED;
    case EDevEmuError::Busy: return KORRIN_ERR_DEVICE_BUSY;
    case EDevEmuError::Refused: return KORRIN_ERR_REFUSED;
    case EDevEmuError::SavedNeedsReboot: return KORRIN_ERR_SAVED_NEEDS_REBOOT;
    case EDevEmuError::SaveFailed: return KORRIN_ERR_REFUSED;
    }
    return KORRIN_ERR_BAD_ARGUMENT;
}

void CKorrinError::SetLast(int32_t code) { t_lastError = code; }

int32_t CKorrinError::Last() { return t_lastError; }

int32_t CKorrinError::Fail(int32_t code) {
    t_lastError = code;
    return 0;
}

// Success stores a code too and so wipes an earlier failure. Every result but Ok gives false,
// SavedNeedsReboot included.
bool CKorrinError::Check(EDevEmuError error) {
    t_lastError = FromEmu(error);
    return error == EDevEmuError::Ok;
}
