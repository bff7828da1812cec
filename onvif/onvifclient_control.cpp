// Exported interface (module onvifclient), continued: unsubscription, PTZ
// control, abilities and configuration. Each export hands its arguments to
// one internal function.
#include "quillon.h"

#include "onvif_alarm.h"
#include "onvif_config.h"
#include "onvif_ptz.h"

extern "C" {

// The subscription ended here comes from ONVIF_SDK_StartRealPlay, not from ONVIF_SDK_AttachAlarm,
// which sends nothing; the order is login, live start, detach.
QUILLON_API int QUILLON_CALL ONVIF_SDK_DetachAlarm(int32_t login_id)
{
    return onvifc_alarm_detach(login_id);
}

// size goes along with command because each block has one fixed size: command 3 goes with 4500
// bytes, and 160 bytes would fit command 0 only.
QUILLON_API int QUILLON_CALL ONVIF_SDK_GetDevAbility(int32_t login_id, int32_t command,
                                                     int32_t channel, void *buffer, int32_t size,
                                                     intptr_t)
{
    return onvifc_get_dev_ability(login_id, command, channel, buffer, size);
}

QUILLON_API int QUILLON_CALL ONVIF_SDK_GetDevConfig(int32_t login_id, int32_t command,
                                                    int32_t channel, void *buffer, int32_t size,
                                                    intptr_t)
{
    return onvifc_get_dev_config(login_id, command, channel, buffer, size);
}

// For command 53, read the block with ONVIF_SDK_GetDevConfig first, change it and hand it back,
// since only fields filled by that read are written, besides the encoding.
QUILLON_API int QUILLON_CALL ONVIF_SDK_SetDevConfig(int32_t login_id, int32_t command,
                                                    int32_t channel, void *buffer, int32_t size,
                                                    intptr_t)
{
    return onvifc_set_dev_config(login_id, command, channel, buffer, size);
}

// speed has two meanings: command 0 with speed 5 moves up at half speed, while command 18 with
// speed 5 goes to preset 5. The two pointer-sized values are dropped here.
QUILLON_API int QUILLON_CALL ONVIF_SDK_PTZ_Control(int32_t login_id, int32_t channel,
                                                   int32_t lPTZCommand, int32_t speed,
                                                   int32_t parameter, intptr_t, intptr_t,
                                                   int32_t bStop)
{
    return onvifc_ptz_control(login_id, channel, lPTZCommand, speed, parameter, bStop);
}

QUILLON_API int QUILLON_CALL ONVIF_SDK_Get_IFrameRange(int32_t login_id, int32_t channel,
                                                       void *buffer, int32_t size)
{
    return onvifc_get_iframe_range(login_id, channel, buffer, size);
}

} // extern "C"
