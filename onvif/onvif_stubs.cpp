// Exports that have no effect: each ignores its arguments and returns 1.
#include "quillon.h"

extern "C" {

// The parameters are unnamed because nothing reads them. With C linkage the exported name does not
// carry their types, so the linker will not notice when a changed parameter list no longer matches
// its callers.
QUILLON_API int QUILLON_CALL ONVIF_SDK_GetVersion(intptr_t) { return ONVIF_SDK_OK; }
QUILLON_API int QUILLON_CALL ONVIF_SDK_GetLastError(intptr_t, intptr_t) { return ONVIF_SDK_OK; }
// The memory behind the void pointer is neither read nor written, so a caller's buffer keeps its
// earlier content although the result reports success.
QUILLON_API int QUILLON_CALL ONVIF_SDK_QueryDevInfo(int32_t, int32_t, int32_t, void *, int32_t,
                                                    intptr_t)
{
    return ONVIF_SDK_OK;
}
// The structure is passed by value, so its size and layout are part of the call and must match
// what callers were built with, even though no field is read.
QUILLON_API int QUILLON_CALL ONVIF_SDK_QueryLog(ONVIF_SDK_Args108) { return ONVIF_SDK_OK; }
QUILLON_API int QUILLON_CALL ONVIF_SDK_QueryRecordByFile(ONVIF_SDK_Args124) { return ONVIF_SDK_OK; }
QUILLON_API int QUILLON_CALL ONVIF_SDK_QueryRecordByTime(ONVIF_SDK_Args116) { return ONVIF_SDK_OK; }
QUILLON_API int QUILLON_CALL ONVIF_SDK_StorageManage(intptr_t, intptr_t) { return ONVIF_SDK_OK; }
QUILLON_API int QUILLON_CALL ONVIF_SDK_UserManage(intptr_t, intptr_t) { return ONVIF_SDK_OK; }
// Each start returns the same 1, so the value cannot tell one playback from another.
QUILLON_API int QUILLON_CALL ONVIF_SDK_StartPlayBackByFile(ONVIF_SDK_Args332) { return ONVIF_SDK_OK; }
QUILLON_API int QUILLON_CALL ONVIF_SDK_StartPlayBackByTime(ONVIF_SDK_Args208) { return ONVIF_SDK_OK; }
QUILLON_API int QUILLON_CALL ONVIF_SDK_StopPlayBack(intptr_t) { return ONVIF_SDK_OK; }
QUILLON_API int QUILLON_CALL ONVIF_SDK_CtrlPlayBack(intptr_t, intptr_t, intptr_t) { return ONVIF_SDK_OK; }
QUILLON_API int QUILLON_CALL ONVIF_SDK_StartDownloadByFile(ONVIF_SDK_Args332) { return ONVIF_SDK_OK; }
QUILLON_API int QUILLON_CALL ONVIF_SDK_StartDownloadByTime(ONVIF_SDK_Args208) { return ONVIF_SDK_OK; }
QUILLON_API int QUILLON_CALL ONVIF_SDK_StopDownload(intptr_t) { return ONVIF_SDK_OK; }
// A caller that polls gets 1 every time; the value does not advance.
QUILLON_API int QUILLON_CALL ONVIF_SDK_GetDownloadPos(intptr_t) { return ONVIF_SDK_OK; }
QUILLON_API int QUILLON_CALL ONVIF_SDK_StartTalk(intptr_t, intptr_t, intptr_t) { return ONVIF_SDK_OK; }
QUILLON_API int QUILLON_CALL ONVIF_SDK_StopTalk(intptr_t) { return ONVIF_SDK_OK; }
QUILLON_API int QUILLON_CALL ONVIF_SDK_SendTalkData(intptr_t, intptr_t, intptr_t) { return ONVIF_SDK_OK; }
QUILLON_API int QUILLON_CALL ONVIF_SDK_StartTransCom(intptr_t, intptr_t, intptr_t, intptr_t)
{
    return ONVIF_SDK_OK;
}
QUILLON_API int QUILLON_CALL ONVIF_SDK_StopTransCom(intptr_t, intptr_t) { return ONVIF_SDK_OK; }
QUILLON_API int QUILLON_CALL ONVIF_SDK_SendTransComData(intptr_t, intptr_t, intptr_t, intptr_t)
{
    return ONVIF_SDK_OK;
}

} // extern "C"
