// Linked into every test program: at its end the program waits for the
// threads still on their way out, so that the leak check after it finds
// nothing of theirs (a thread that a test or a global object stopped and
// waited for frees Qt's record of it only a moment later).
#include "common/EndingThreads.h"

namespace {

// Before main: the wait then runs at exit after the global objects made
// later (Qt's, the core's) have been destroyed and stopped their threads,
// and before the leak check, which the sanitiser registered first.
const bool g_waitsAtExit = (waitForEndingThreadsAtExit(), true);

}  // namespace
