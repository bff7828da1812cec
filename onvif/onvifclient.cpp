// Exported interface of the library (module onvifclient): start and end, the
// functions whose result is fixed, and the alarm callback. Each export checks
// its arguments and hands the work to one internal function.
#include "quillon.h"

#include "onvif_global.h"
#include "onvif_login.h"
#include "onvif_realplay.h"
#include "onvif_devproc.h"
#include "onvif_search.h"
#include "onvif_snapshot.h"

extern "C" {

QUILLON_API int QUILLON_CALL ONVIF_SDK_Init(void)
{
    return onvifc_init();
}

// Touches no library state, so logins and live streams made before the call stay in place; a
// caller ends those one by one with ONVIF_SDK_StopRealPlay and ONVIF_SDK_Logout.
QUILLON_API int QUILLON_CALL ONVIF_SDK_CleanUp(void)
{
    return ONVIF_SDK_OK;
}

QUILLON_API int QUILLON_CALL ONVIF_SDK_SetConnectParam(int32_t, int32_t)
{
    return ONVIF_SDK_OK;
}

QUILLON_API int QUILLON_CALL ONVIF_SDK_SetDisconnectCB(ONVIF_SDK_DisconnectCallback, intptr_t)
{
    return ONVIF_SDK_OK;
}

// The last parameter has no name because it goes nowhere: a caller's variable keeps its old
// content, and the reason for a failure is found only in the negative return value.
QUILLON_API int QUILLON_CALL ONVIF_SDK_Login(const char *address, int32_t port, const char *user,
                                            const char *password, int32_t reserved,
                                            int32_t devType, int32_t transport, int32_t *)
{
    return onvifc_login(address, port, user, password, reserved, devType, transport);
}

QUILLON_API int QUILLON_CALL ONVIF_SDK_Logout(int32_t login_id)
{
    return onvifc_logout(login_id);
}

// The result is 0 where the neighbouring fixed functions give ONVIF_SDK_OK, which is 1, so callers
// must not test this one against 1.
QUILLON_API int QUILLON_CALL ONVIF_SDK_AttachAlarm(int32_t)
{
    return 0;
}

QUILLON_API int QUILLON_CALL ONVIF_SDK_SetAlarmCB(ONVIF_SDK_AlarmCallback callback, intptr_t user)
{
    // Refused before anything is stored, so a callback set earlier stays in force and a null
    // pointer cannot be used to switch alarms off.
    if (!callback)
        return -1;
    onvifc_set_alarm_callback(callback, user);
    return ONVIF_SDK_OK;
}

QUILLON_API int QUILLON_CALL ONVIF_SDK_ForceIFrame(int32_t, int32_t, int32_t)
{
    return ONVIF_SDK_OK;
}

// param travels by value, so the caller's record may go out of scope after the call; callback and
// user are needed for as long as the stream plays.
QUILLON_API int QUILLON_CALL ONVIF_SDK_StartRealPlay(int32_t login_id,
                                                     ONVIF_SDK_RealPlayParam param,
                                                     ONVIF_SDK_RealDataCallback callback,
                                                     intptr_t user)
{
    return onvifc_start_real_play(login_id, param, callback, user);
}

QUILLON_API int QUILLON_CALL ONVIF_SDK_StopRealPlay(int32_t play_handle)
{
    return onvifc_stop_real_play(play_handle);
}

QUILLON_API int QUILLON_CALL ONVIF_SDK_SearchDevice(ONVIF_SDK_SearchRecord *records,
                                                    int32_t capacity, int32_t *found, intptr_t)
{
    return onvifc_search_device(records, capacity, found);
}

QUILLON_API int QUILLON_CALL ONVIF_SDK_SearchSingleDevice(ONVIF_SDK_SearchCallback callback,
                                                          intptr_t user, intptr_t)
{
    return onvifc_search_single_device(callback, user);
}

// buffer is taken as an ONVIF_SDK_TimeParam whatever the operation, and its size is not passed on.
// For the clock operations 3, 4 and 5 the caller must therefore supply a full record of 60 bytes.
QUILLON_API int QUILLON_CALL ONVIF_SDK_DevProc(int32_t login_id, int32_t operation,
                                               void *buffer, int32_t)
{
    return onvifc_dev_proc(login_id, operation, static_cast<const ONVIF_SDK_TimeParam *>(buffer));
}

QUILLON_API int QUILLON_CALL ONVIF_SDK_GetSnap(int32_t login_id, int32_t channel,
                                               unsigned char **picture, int32_t *length)
{
    return onvifc_getsnap(login_id, channel, picture, length);
}

} // extern "C"
