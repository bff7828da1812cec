// The notification server on port 8180 against Notify messages that the ONVIF
// device emulator sends from its own loopback addresses: one alarm per login
// at the sender's address reaches the alarm callback, anything else reaches
// nothing, and idle or flooding clients do not keep a later Notify out.
#include "onvif_device.h"
#include "onvif_emulator.h"
#include "onvif_login.h"
#include "onvif_notify_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace notify_server_test {

const char kConsumer[] = "http://127.0.0.1:8180/onvif_notify_server/";

struct Alarm {
    int32_t kind, login, value;
    intptr_t user;
};

std::mutex g_lock;
std::condition_variable g_arrived;
std::vector<Alarm> g_alarms;

int QUILLON_CALL record_alarm(int32_t kind, int32_t login, int32_t value, intptr_t user)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_alarms.push_back({kind, login, value, user});
    g_arrived.notify_all();
    return 0;
}

// The alarms that arrived since the last call, once at least count are there
// (or after a generous wait).
std::vector<Alarm> take_alarms(size_t count)
{
    std::unique_lock<std::mutex> lock(g_lock);
    g_arrived.wait_for(lock, std::chrono::seconds(60), [&] { return g_alarms.size() >= count; });
    std::vector<Alarm> out;
    out.swap(g_alarms);
    return out;
}

std::vector<int32_t> logins_of(const std::vector<Alarm> &alarms)
{
    std::vector<int32_t> ids;
    for (const Alarm &a : alarms)
        ids.push_back(a.login);
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::string devices_at(std::initializer_list<const char *> addresses)
{
    std::string json = "[";
    for (const char *a : addresses)
        json += std::string(json.size() > 1 ? ", " : "") + "{\"address\": \"" + a + "\"}";
    return json + "]";
}

// A TCP connection to the server from a given loopback address.
int connect_from(const char *source)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source, &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(ONVIFC_NOTIFY_PORT);
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    if (bind(fd, reinterpret_cast<sockaddr *>(&from), sizeof from) != 0 ||
        connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

std::string http_post(const std::string &body)
{
    return "POST /onvif_notify_server/ HTTP/1.1\r\nHost: 127.0.0.1:8180\r\n"
           "Content-Type: application/soap+xml\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

std::string notify_envelope(const std::string &padding = "")
{
    return "<?xml version=\"1.0\"?><env:Envelope xmlns:env=\"http://www.w3.org/2003/05/"
           "soap-envelope\" xmlns:wsnt=\"http://docs.oasis-open.org/wsn/b-2\"><env:Body>"
           "<wsnt:Notify><wsnt:NotificationMessage><wsnt:Message>" +
           padding + "</wsnt:Message></wsnt:NotificationMessage></wsnt:Notify></env:Body>"
                     "</env:Envelope>";
}

// Sends text from source and reads until the server closes: its answer.
std::string exchange(const char *source, const std::string &text)
{
    const int fd = connect_from(source);
    if (fd < 0)
        return "no connection";
    send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    std::string answer;
    char buffer[4096];
    ssize_t n;
    while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0)
        answer.append(buffer, static_cast<size_t>(n));
    close(fd);
    return answer;
}

class NotifyServer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(ONVIF_SDK_Init(), 1);
        for (int i = 0; i < 200 && onvifc_notify_server_state() == 0; i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_EQ(onvifc_notify_server_state(), 1) << "port 8180 is taken";
        ASSERT_EQ(ONVIF_SDK_SetAlarmCB(record_alarm, 77), 1);
    }

    void SetUp() override { take_alarms(0); }

    void TearDown() override
    {
        for (int32_t id : logins_)
            onvifc_logout(id);
    }

    int32_t login(const OnvifEmulator &emulator, size_t device, const char *address)
    {
        const int32_t id = onvifc_login(address, emulator.port(device), "admin", "admin", 0, 2, 0);
        logins_.push_back(id);
        return id;
    }

    std::vector<int32_t> logins_;
};

TEST_F(NotifyServer, ANotifyGivesOneAlarmPerLoginAtTheSendersAddress)
{
    OnvifEmulator emulator(devices_at({"127.0.0.2", "127.0.0.3"}), 2);
    ASSERT_TRUE(emulator.start());
    const int32_t first = login(emulator, 0, "127.0.0.2");
    const int32_t second = login(emulator, 0, "127.0.0.2");
    const int32_t other = login(emulator, 1, "127.0.0.3");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    ASSERT_GT(other, 0);

    ASSERT_EQ(emulator.notify(0, 1, kConsumer), 1);
    const std::vector<Alarm> alarms = take_alarms(2);
    EXPECT_EQ(logins_of(alarms), (std::vector<int32_t>{first, second}));
    for (const Alarm &a : alarms) {
        EXPECT_EQ(a.kind, ONVIFC_ALARM_EVENT_KIND);
        EXPECT_EQ(a.value, 1);
        EXPECT_EQ(a.user, 77);
    }
}

TEST_F(NotifyServer, ANotifyFromAnAddressWithoutLoginGivesNothing)
{
    OnvifEmulator emulator(devices_at({"127.0.0.4", "127.0.0.5"}), 2);
    ASSERT_TRUE(emulator.start());
    const int32_t known = login(emulator, 1, "127.0.0.5");
    ASSERT_GT(known, 0);

    // The answer comes after the entries are queued, so an entry of the first
    // Notify would reach the callback before that of the second.
    ASSERT_EQ(emulator.notify(0, 1, kConsumer), 1);
    ASSERT_EQ(emulator.notify(1, 1, kConsumer), 1);
    EXPECT_EQ(logins_of(take_alarms(1)), (std::vector<int32_t>{known}));
}

struct RefusedCase {
    const char *name;
    std::string message;
};

void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.name; }

class NotifyServerRefuses : public NotifyServer, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(NotifyServerRefuses, WithoutAnswerOrAlarm)
{
    OnvifEmulator emulator(devices_at({"127.0.0.6"}));
    ASSERT_TRUE(emulator.start());
    const int32_t id = login(emulator, 0, "127.0.0.6");
    ASSERT_GT(id, 0);

    EXPECT_EQ(exchange("127.0.0.6", GetParam().message).find("202"), std::string::npos);
    ASSERT_EQ(emulator.notify(0, 1, kConsumer), 1);
    EXPECT_EQ(logins_of(take_alarms(1)), (std::vector<int32_t>{id}));
}

const RefusedCase kRefused[] = {
    {"PlainGet", "GET / HTTP/1.1\r\nHost: x\r\n\r\n"},
    {"AnotherSoapOperation",
     http_post("<?xml version=\"1.0\"?><env:Envelope xmlns:env=\"http://www.w3.org/2003/05/"
               "soap-envelope\"><env:Body><Hello/></env:Body></env:Envelope>")},
    {"NotXml", http_post("\x01\x02 no xml at all")},
    {"NotifyOverTheSizeLimit", http_post(notify_envelope(std::string(100 * 1024, 'x')))},
};

INSTANTIATE_TEST_SUITE_P(Messages, NotifyServerRefuses, ::testing::ValuesIn(kRefused),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(NotifyServer, IdleClientsAndAFloodDoNotKeepALaterNotifyOut)
{
    OnvifEmulator emulator(devices_at({"127.0.0.7"}));
    ASSERT_TRUE(emulator.start());
    const int32_t id = login(emulator, 0, "127.0.0.7");
    ASSERT_GT(id, 0);

    // One idle connection per worker, held open while the rest goes on.
    std::vector<int> idle;
    for (int i = 0; i < ONVIFC_NOTIFY_WORKERS; i++)
        idle.push_back(connect_from("127.0.0.1"));
    // 1000 Notifies from an address without login, not waiting for answers.
    const std::string flood = http_post(notify_envelope());
    for (int i = 0; i < 1000; i++) {
        const int fd = connect_from("127.0.0.1");
        if (fd < 0)
            continue;
        send(fd, flood.data(), flood.size(), MSG_NOSIGNAL);
        close(fd);
    }

    // A connection that finds the server's queue full is closed unanswered,
    // as a device that is told nothing tries again.
    int accepted = 0;
    for (int attempt = 0; attempt < 120 && accepted == 0; attempt++) {
        accepted = emulator.notify(0, 1, kConsumer);
        if (accepted == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(logins_of(take_alarms(1)), (std::vector<int32_t>{id}));
    for (int fd : idle) {
        EXPECT_GE(fd, 0);
        // The server has dropped the idle connection by now.
        char c;
        EXPECT_LE(recv(fd, &c, 1, 0), 0);
        close(fd);
    }
}

} // namespace notify_server_test
