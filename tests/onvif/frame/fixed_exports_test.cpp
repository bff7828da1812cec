// The exports whose results are fixed, called through the shared library.
#include "quillon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// Has the signature the alarm export expects. The return value only satisfies that signature; any
// call is reported as a failure of the running test.
int QUILLON_CALL never_called_alarm(int32_t, int32_t, int32_t, intptr_t)
{
    ADD_FAILURE() << "the alarm callback is kept, never called";
    return 0;
}

int QUILLON_CALL never_called_disconnect(int32_t, intptr_t, intptr_t, intptr_t)
{
    ADD_FAILURE() << "the disconnect callback is never called";
    return 0;
}

// A buffer whose address is handed to a stub, to see that it stays untouched.
struct Canary {
    // The parentheses matter: in braces, 512 and 0xA5 would be taken as a list of two elements.
    // 512 bytes cover the largest length a row passes, and a nonzero pattern also shows up a
    // buffer that was merely cleared.
    std::vector<unsigned char> bytes = std::vector<unsigned char>(512, 0xA5);
    // The exports take addresses as integers, so nothing keeps the buffer alive for them; the
    // result is good only while this Canary exists.
    intptr_t address() { return reinterpret_cast<intptr_t>(bytes.data()); }
    bool untouched() const
    {
        for (unsigned char b : bytes)
            if (b != 0xA5)
                return false;
        return true;
    }
};

// Works for any argument block with an array named value, whatever its length. Every element gets
// the same negative number, so a row using it shows that the result does not depend on sensible
// arguments.
template <typename Args> Args junk_args()
{
    Args args;
    // The loop variable must be a reference, or the assignment would change a copy and leave the
    // array uninitialised.
    for (auto &v : args.value)
        v = -7;
    return args;
}

// The call receives the Canary as a parameter instead of capturing one, so the table can be built
// first and each row handed its own buffer later.
struct StubRow {
    const char *what;
    std::function<int(Canary &)> call;
    int expected;
};

// The expected result is 1 except in two rows: AttachAlarm gives 0, and SetAlarmCB refuses a null
// callback with -1, while SetDisconnectCB accepts one. Handles such as -1 or -5 still give 1, so
// callers cannot take that result as proof that a handle exists. Lambdas with an unnamed Canary
// pass no buffer, and for them the untouched check holds trivially.
std::vector<StubRow> stub_rows()
{
    return {
        {"CleanUp", [](Canary &) { return ONVIF_SDK_CleanUp(); }, 1},
        {"SetConnectParam 5000 1", [](Canary &) { return ONVIF_SDK_SetConnectParam(5000, 1); }, 1},
        {"SetDisconnectCB", [](Canary &c) { return ONVIF_SDK_SetDisconnectCB(never_called_disconnect, c.address()); }, 1},
        {"SetDisconnectCB null", [](Canary &) { return ONVIF_SDK_SetDisconnectCB(nullptr, 0); }, 1},
        {"AttachAlarm sends nothing", [](Canary &) { return ONVIF_SDK_AttachAlarm(1); }, 0},
        {"SetAlarmCB", [](Canary &c) { return ONVIF_SDK_SetAlarmCB(never_called_alarm, c.address()); }, 1},
        {"SetAlarmCB null callback", [](Canary &) { return ONVIF_SDK_SetAlarmCB(nullptr, 5); }, -1},
        {"ForceIFrame", [](Canary &) { return ONVIF_SDK_ForceIFrame(1, 0, 1); }, 1},
        {"GetVersion", [](Canary &c) { return ONVIF_SDK_GetVersion(c.address()); }, 1},
        {"GetLastError", [](Canary &c) { return ONVIF_SDK_GetLastError(1, c.address()); }, 1},
        {"QueryDevInfo with the connector's 456 bytes",
         [](Canary &c) { return ONVIF_SDK_QueryDevInfo(1, 0, 0, c.bytes.data(), 456, 0); }, 1},
        {"QueryDevInfo unknown login", [](Canary &c) { return ONVIF_SDK_QueryDevInfo(-5, 9, -1, c.bytes.data(), 0, 0); }, 1},
        {"QueryLog", [](Canary &) { return ONVIF_SDK_QueryLog(junk_args<ONVIF_SDK_Args108>()); }, 1},
        {"QueryRecordByFile", [](Canary &) { return ONVIF_SDK_QueryRecordByFile(junk_args<ONVIF_SDK_Args124>()); }, 1},
        {"QueryRecordByTime", [](Canary &) { return ONVIF_SDK_QueryRecordByTime(junk_args<ONVIF_SDK_Args116>()); }, 1},
        {"StorageManage", [](Canary &c) { return ONVIF_SDK_StorageManage(1, c.address()); }, 1},
        {"UserManage", [](Canary &c) { return ONVIF_SDK_UserManage(1, c.address()); }, 1},
        {"StartPlayBackByFile", [](Canary &) { return ONVIF_SDK_StartPlayBackByFile(junk_args<ONVIF_SDK_Args332>()); }, 1},
        {"StartPlayBackByTime", [](Canary &) { return ONVIF_SDK_StartPlayBackByTime(junk_args<ONVIF_SDK_Args208>()); }, 1},
        {"StopPlayBack", [](Canary &) { return ONVIF_SDK_StopPlayBack(10000); }, 1},
        {"CtrlPlayBack", [](Canary &c) { return ONVIF_SDK_CtrlPlayBack(10000, 3, c.address()); }, 1},
        {"StartDownloadByFile", [](Canary &) { return ONVIF_SDK_StartDownloadByFile(junk_args<ONVIF_SDK_Args332>()); }, 1},
        {"StartDownloadByTime", [](Canary &) { return ONVIF_SDK_StartDownloadByTime(junk_args<ONVIF_SDK_Args208>()); }, 1},
        {"StopDownload", [](Canary &) { return ONVIF_SDK_StopDownload(-1); }, 1},
        {"GetDownloadPos", [](Canary &) { return ONVIF_SDK_GetDownloadPos(-1); }, 1},
        {"StartTalk", [](Canary &c) { return ONVIF_SDK_StartTalk(1, c.address(), c.address()); }, 1},
        {"StopTalk", [](Canary &) { return ONVIF_SDK_StopTalk(0); }, 1},
        {"SendTalkData", [](Canary &c) { return ONVIF_SDK_SendTalkData(1, c.address(), 512); }, 1},
        {"StartTransCom", [](Canary &c) { return ONVIF_SDK_StartTransCom(1, 2, c.address(), c.address()); }, 1},
        {"StopTransCom", [](Canary &) { return ONVIF_SDK_StopTransCom(1, 2); }, 1},
        {"SendTransComData", [](Canary &c) { return ONVIF_SDK_SendTransComData(1, 2, c.address(), 512); }, 1},
    };
}

TEST(FixedExports, ReturnTheirFixedResultAndLeaveBuffersUntouched)
{
    // The rows run in table order within one process and without a call to Init in this test, and
    // CleanUp comes first. The fixed results therefore must not depend on the library having been
    // initialised.
    for (const StubRow &row : stub_rows()) {
        // A new buffer for each row, so that a stray write is blamed on the export that made it
        // and not on later rows.
        Canary canary;
        // The call has to come before the untouched check. Both are EXPECT checks, so one wrong
        // row does not hide the rows after it.
        EXPECT_EQ(row.call(canary), row.expected) << row.what;
        EXPECT_TRUE(canary.untouched()) << row.what;
    }
}

TEST(FixedExports, InitSucceedsAndASecondInitIsHarmless)
{
    // Both calls return 1, so a caller cannot tell a first Init from a repeated one by its result.
    EXPECT_EQ(ONVIF_SDK_Init(), 1);
    EXPECT_EQ(ONVIF_SDK_Init(), 1);
    EXPECT_EQ(ONVIF_SDK_CleanUp(), 1);
    EXPECT_EQ(ONVIF_SDK_CleanUp(), 1) << "clean-up releases nothing, so it can repeat";
}

} // namespace
