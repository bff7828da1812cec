#include "onvif_trace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct UriRow {
    const char *what;
    const char *uri;
    const char *printed;
};

const UriRow kUriRows[] = {
    {"user and password are blanked", "rtsp://admin:secret@192.168.1.64:554/Streaming/1",
     "rtsp://***@192.168.1.64:554/Streaming/1"},
    {"user alone is blanked", "http://admin@10.0.0.5/onvif/device_service",
     "http://***@10.0.0.5/onvif/device_service"},
    {"empty password is blanked", "rtsp://admin:@10.0.0.5/", "rtsp://***@10.0.0.5/"},
    {"unescaped at-sign in the password is blanked whole", "rtsp://admin:p@ss@10.0.0.5/live",
     "rtsp://***@10.0.0.5/live"},
    {"at-sign in the path is not user-info", "rtsp://10.0.0.5/live?user=a@b",
     "rtsp://10.0.0.5/live?user=a@b"},
    {"at-sign after a query mark is not user-info", "rtsp://10.0.0.5?x=a@b",
     "rtsp://10.0.0.5?x=a@b"},
    {"no user-info is copied unchanged", "rtsp://10.0.0.5:8554/stream", "rtsp://10.0.0.5:8554/stream"},
    {"authority without path", "rtsp://u:p@10.0.0.5", "rtsp://***@10.0.0.5"},
    {"text without a scheme is copied unchanged", "not a uri @ all", "not a uri @ all"},
    {"empty text", "", ""},
};

TEST(UriForTrace, BlanksUserInfo)
{
    for (const UriRow &row : kUriRows) {
        char out[ONVIFC_TRACE_URI_MAX];
        EXPECT_STREQ(onvifc_uri_for_trace(row.uri, out, sizeof out), row.printed) << row.what;
    }
}

TEST(UriForTrace, ShortBufferIsCutAndTerminatedWithoutShowingTheUserInfo)
{
    const char *uri = "rtsp://admin:secret@10.0.0.5/x";
    for (size_t size = 1; size <= 40; ++size) {
        char out[40];
        memset(out, 'Z', sizeof out);
        const std::string printed = onvifc_uri_for_trace(uri, out, size);
        EXPECT_LT(printed.size(), size) << "size " << size;
        EXPECT_EQ(printed.find("secret"), std::string::npos) << "size " << size;
        EXPECT_EQ(printed.find("admin"), std::string::npos) << "size " << size;
        EXPECT_EQ(std::string("rtsp://***@10.0.0.5/x").compare(0, printed.size(), printed), 0)
            << "size " << size;
    }
}

TEST(UriForTrace, NullArgumentsGiveEmptyText)
{
    char out[8] = "xxxxxxx";
    EXPECT_STREQ(onvifc_uri_for_trace(nullptr, out, sizeof out), "");
    EXPECT_STREQ(onvifc_uri_for_trace("rtsp://a", nullptr, 8), "");
    EXPECT_STREQ(onvifc_uri_for_trace("rtsp://a", out, 0), "");
}

TEST(Trace, WritesTheFormattedLineToStandardOutput)
{
    char uri[ONVIFC_TRACE_URI_MAX];
    testing::internal::CaptureStdout();
    onvifc_trace("open %s on %d\r\n", onvifc_uri_for_trace("rtsp://u:pw@10.1.2.3/a", uri, sizeof uri), 554);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "open rtsp://***@10.1.2.3/a on 554\r\n");
}

TEST(Trace, OverlongLineIsCutNotOverrun)
{
    const std::string big(5000, 'a');
    testing::internal::CaptureStdout();
    onvifc_trace("%s", big.c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_GT(out.size(), 1000u);
    EXPECT_LT(out.size(), big.size());
    EXPECT_EQ(out, std::string(out.size(), 'a'));
}

} // namespace
