// The library's sessions, one per device id: the two callbacks and the user
// value that Tunebox_init gave. A call copies its session out and calls the
// callbacks without the lock, so a callback may call back into the library.
#pragma once

#include "Tunebox.h"

class CTuneboxSessions {
public:
    struct SSession {
        TuneboxGetCallback get = nullptr;
        TuneboxSetCallback set = nullptr;
        intptr_t user = 0;
    };

    static void Init(uint32_t deviceId, const SSession& session);
    static bool UnInit(uint32_t deviceId);
    static bool Find(uint32_t deviceId, SSession& session);
};
