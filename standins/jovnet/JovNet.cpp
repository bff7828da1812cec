// The exported calls: each hands on to the library object that does the work.

#include "JovNet.h"

#include "JovNetLibrary.h"

namespace {
// Flat C entry points that pass their arguments to one process-wide CJovNetLibrary object, which
// holds the callbacks and connections they share. Parameters the library has no use for, such as
// localPort and waitMs, are dropped here.
CJovNetLibrary& Library() { return CJovNetLibrary::Instance(); }
}  // namespace

JOVNET_API int32_t JOVNET_CALL JovNet_Init(int32_t localPort) {
    (void)localPort;
    return Library().Init();
}

JOVNET_API void JOVNET_CALL JovNet_Release(void) { Library().Release(); }

JOVNET_API void JOVNET_CALL JovNet_RegisterCallbacks(JovNetEventCallback event, JovNetDataCallback data,
                                                     JovNetSpareCallback spare, JovNetSearchCallback search,
                                                     void *user) {
    (void)spare;
    // spare is not stored, so it is not called; the one user pointer serves the other three
    // callbacks.
    Library().RegisterCallbacks(event, data, search, user);
}

JOVNET_API int32_t JOVNET_CALL JovNet_Connect(int32_t channel, const char *target, int32_t port, const char *userName,
                                              const char *password, int32_t bySerial) {
    // Any nonzero bySerial counts as true, not just 1.
    return Library().Connect(channel, target, port, userName, password, bySerial != 0);
}

JOVNET_API int32_t JOVNET_CALL JovNet_Disconnect(int32_t connection) { return Library().Disconnect(connection); }

JOVNET_API int32_t JOVNET_CALL JovNet_StartLanSearch(int32_t waitMs) {
    (void)waitMs;
    return Library().StartLanSearch();
}
