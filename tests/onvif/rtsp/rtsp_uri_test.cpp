#include "rtsp_uri.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct RewriteCase {
    const char *name;
    const char *login;
    const char *uri;
    int result;
    const char *url;    /* expected when result is 1 */
    uint16_t port;
};

// Rows print as their names in test listings.
void PrintTo(const RewriteCase &c, std::ostream *os)
{
    *os << c.name;
}

const RewriteCase k_rewrites[] = {
    {"private_host_replaced_port_and_path_kept", "127.0.0.1",
     "rtsp://192.168.1.64:554/Streaming/Channels/101?transportmode=unicast", 1,
     "rtsp://127.0.0.1:554/Streaming/Channels/101?transportmode=unicast", 554},
    {"no_port_connects_on_554", "127.0.0.2", "rtsp://10.0.0.5/h264/ch1/main/av_stream", 1,
     "rtsp://127.0.0.2/h264/ch1/main/av_stream", 554},
    {"other_port_is_used", "127.0.0.1", "rtsp://10.1.2.3:8554/live", 1,
     "rtsp://127.0.0.1:8554/live", 8554},
    {"same_host_unchanged", "127.0.0.1", "rtsp://127.0.0.1:10554/tcp/av0_0", 1,
     "rtsp://127.0.0.1:10554/tcp/av0_0", 10554},
    {"text_before_scheme_kept", "127.0.0.1", "  rtsp://10.0.0.9/a", 1, "  rtsp://127.0.0.1/a", 554},
    {"user_info_digits_are_not_the_host", "127.0.0.1", "rtsp://admin:1.2.3.4@10.0.0.9:555/s", 1,
     "rtsp://admin:1.2.3.4@127.0.0.1:555/s", 555},
    {"dotted_quad_in_path_is_not_the_host", "127.0.0.1", "rtsp://camera.local/1.2.3.4/stream",
     -1, nullptr, 0},
    {"host_name_fails", "127.0.0.1", "rtsp://camera.local:554/live", -1, nullptr, 0},
    {"not_rtsp_fails", "127.0.0.1", "http://10.0.0.5/live", -1, nullptr, 0},
    {"login_not_ipv4_fails", "camera.local", "rtsp://10.0.0.5/live", -1, nullptr, 0},
    {"colon_without_digits_fails", "127.0.0.1", "rtsp://10.0.0.5:/live", -1, nullptr, 0},
    {"seven_digit_port_fails", "127.0.0.1", "rtsp://10.0.0.5:1234567/live", -1, nullptr, 0},
    {"port_above_65535_fails", "127.0.0.1", "rtsp://10.0.0.5:70000/live", -1, nullptr, 0},
    {"port_zero_fails", "127.0.0.1", "rtsp://10.0.0.5:0/live", -1, nullptr, 0},
    {"empty_uri_fails", "127.0.0.1", "", -1, nullptr, 0},
};

class RewriteTest : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(RewriteTest, GivesUrlAddressAndPort)
{
    const RewriteCase &c = GetParam();
    char out[RTSP_URL_MAX] = "untouched";
    uint32_t address = 0;
    uint16_t port = 0;
    ASSERT_EQ(rtsp_rewrite_uri(out, &address, &port, c.login, c.uri), c.result);
    if (c.result != 1) {
        EXPECT_STREQ(out, "untouched");
        return;
    }
    EXPECT_STREQ(out, c.url);
    EXPECT_EQ(port, c.port);
    in_addr expected{};
    ASSERT_EQ(inet_pton(AF_INET, c.login, &expected), 1);
    EXPECT_EQ(address, expected.s_addr);
}

INSTANTIATE_TEST_SUITE_P(Table, RewriteTest, ::testing::ValuesIn(k_rewrites),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RewriteUri, ResultThatWouldNotFitFails)
{
    const std::string uri = "rtsp://10.0.0.5/" + std::string(RTSP_URL_MAX, 'p');
    char out[RTSP_URL_MAX] = {};
    uint32_t address = 0;
    uint16_t port = 0;
    EXPECT_EQ(rtsp_rewrite_uri(out, &address, &port, "127.0.0.1", uri.c_str()), -1);
}

} // namespace
