// The exported calls: each hands on to the library object that does the work.

#include "HikNet.h"

#include "HikNetLibrary.h"

namespace {
// Flat C entry points that pass their arguments to one process-wide CHikNetLibrary object, so an
// id returned by one call is known to the others. Arguments are neither checked nor locked here;
// the library object does both and records the error code.
CHikNetLibrary& Library() { return CHikNetLibrary::Instance(); }
}  // namespace

HIKNET_API int32_t HIKNET_CALL NET_DVR_Init(void) { return Library().Init(); }

HIKNET_API int32_t HIKNET_CALL NET_DVR_Cleanup(void) { return Library().Cleanup(); }

// Reads a value kept per thread, so it has to be called on the thread whose call failed.
HIKNET_API uint32_t HIKNET_CALL NET_DVR_GetLastError(void) { return CHikNetLibrary::LastError(); }

HIKNET_API int32_t HIKNET_CALL NET_DVR_Login_V30(const char *address, uint16_t port, const char *userName,
                                                 const char *password, NET_DVR_DEVICEINFO_V30 *info) {
    return Library().Login(address, port, userName, password, info);
}

HIKNET_API int32_t HIKNET_CALL NET_DVR_Logout(int32_t userId) { return Library().Logout(userId); }

HIKNET_API int32_t HIKNET_CALL NET_DVR_RealPlay_V30(int32_t userId, const NET_DVR_CLIENTINFO *client,
                                                   HikNetRealDataCallback callback, void *user, int32_t blocked) {
    (void)blocked;
    // blocked has no effect: the call returns once the emulator has answered the open request.
    return Library().RealPlay(userId, client, callback, user);
}

HIKNET_API int32_t HIKNET_CALL NET_DVR_StopRealPlay(int32_t realHandle) { return Library().StopRealPlay(realHandle); }

HIKNET_API int32_t HIKNET_CALL NET_DVR_MakeKeyFrame(int32_t userId, int32_t channel) {
    // The last argument picks the stream as LinkMode does: 0 is main, 1 is sub.
    return Library().MakeKeyFrame(userId, channel, 0);
}

HIKNET_API int32_t HIKNET_CALL NET_DVR_MakeKeyFrameSub(int32_t userId, int32_t channel) {
    return Library().MakeKeyFrame(userId, channel, 1);
}

HIKNET_API int32_t HIKNET_CALL NET_DVR_RebootDVR(int32_t userId) { return Library().Reboot(userId); }
