// Event subscription against the ONVIF device emulator: one Subscribe per
// login with this computer's notification server as consumer, the pull point
// when Subscribe is refused, Unsubscribe at the subscription the device gave,
// and the device's Notify to that consumer reaching the alarm callback.
#include "emulator_log.h"
#include "gst_peer.h"
#include "onvif_alarm.h"
#include "onvif_channels.h"
#include "onvif_device.h"
#include "onvif_emulator.h"
#include "onvif_login.h"
#include "onvif_notify_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// g_lock guards g_logins, which record_alarm appends to and the notify tests read. The list lives
// as long as the process, so an alarm from one test is still in it when the next one starts.
std::mutex g_lock;
std::condition_variable g_arrived;
std::vector<int32_t> g_logins;

// The append and the notify happen under the lock, so a waiter that has just found the list empty
// cannot miss the wakeup.
int QUILLON_CALL record_alarm(int32_t, int32_t login, int32_t, intptr_t)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_logins.push_back(login);
    g_arrived.notify_all();
    return 0;
}

class Subscription : public ::testing::Test {
protected:
    // Runs once for the suite. The user value is 0 because record_alarm writes to the globals and
    // needs no object.
    static void SetUpTestSuite()
    {
        ASSERT_EQ(ONVIF_SDK_Init(), 1);
        ASSERT_EQ(ONVIF_SDK_SetAlarmCB(record_alarm, 0), 1);
    }

    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the emulator is still up
        // while the logins are ended.
        for (int32_t id : logins_)
            onvifc_logout(id);
    }

    // A login at 127.0.0.8 with its channel model built.
    int32_t start(const std::string &extra = "", bool with_model = true)
    {
        // extra is spliced into the device's JSON object behind the address, so it has to be empty
        // or begin with a comma.
        emulator_ = std::make_unique<OnvifEmulator>("[{\"address\": \"127.0.0.8\"" + extra + "}]");
        if (!emulator_->start())
            return -1;
        const int32_t id = onvifc_login("127.0.0.8", emulator_->port(), "admin", "admin", 0, 2, 0);
        // Stored before the checks below, so TearDown also logs out a login whose profiles could
        // not be loaded.
        logins_.push_back(id);
        if (id > 0 && with_model && onvifc_load_profiles(id, "test") != 1)
            return -1;
        return id;
    }

    std::string last(const std::string &operation) { return last_request(*emulator_, operation); }

    // Pairs one onvifc_GetDevbyID with one onvifc_release_node at the end of the scope. A copy
    // would release the same node twice, so a Record is to be used in place and not copied.
    struct Record {
        st_devNode *node;
        explicit Record(int32_t id) : node(onvifc_GetDevbyID(onvifc_global()->dev_list, id, "test")) {}
        ~Record() { onvifc_release_node(node); }
    };

    std::unique_ptr<OnvifEmulator> emulator_;
    std::vector<int32_t> logins_;
};

TEST_F(Subscription, SubscribesOnceWithTheLocalAddressAsConsumer)
{
    const int32_t id = start();
    ASSERT_GT(id, 0);
    // Both attaches report 1, yet the log holds one Subscribe: the second call finds the login
    // already subscribed and sends nothing.
    ASSERT_EQ(onvifc_alarm_attach(id), 1);
    ASSERT_EQ(onvifc_alarm_attach(id), 1);
    EXPECT_EQ(count_requests(*emulator_, "Subscribe"), 1u);

    const std::string subscribe = last("Subscribe");
    char local[32];
    // The expected consumer is built from the library's own answer for the route to the device, so
    // the test does not depend on the addresses of the machine.
    ASSERT_EQ(onvifc_local_address_towards("127.0.0.8", "80", local), 1);
    EXPECT_EQ(logged(subscribe, "consumer"),
              "http://" + std::string(local) + ":8180/onvif_notify_server/");
    // An empty address on both sides would satisfy the comparison above, so it is ruled out
    // separately.
    EXPECT_NE(std::string(local), "");
    // 315360000 seconds are 3650 days of 86400 seconds, ten years without leap days.
    EXPECT_EQ(logged(subscribe, "termination"), "PT315360000S");
    EXPECT_EQ(logged(subscribe, "filter"), "false");
    EXPECT_EQ(logged(subscribe, "path"), "/onvif/Events");

    Record record(id);
    // Bit 0 of alarm_flags marks a standing subscription. It is set here, stays clear after a
    // refused Subscribe and is cleared by a detach.
    EXPECT_EQ(record.node->alarm_flags & 1, 1);
    EXPECT_STREQ(record.node->local_address, local);
    // A live start on a login that is already subscribed must add neither a second Subscribe nor a
    // pull point.
    onvifc_events_on_live_start(record.node);
    EXPECT_EQ(count_requests(*emulator_, "Subscribe"), 1u);
    EXPECT_EQ(count_requests(*emulator_, "CreatePullPointSubscription"), 0u);
}

TEST_F(Subscription, ARefusedSubscribeIsTriedAtTheDeviceAddressThenAPullPointIsMade)
{
    const int32_t id = start(", \"refuse_operations\": [\"Subscribe\"]");
    ASSERT_GT(id, 0);
    Record record(id);
    onvifc_events_on_live_start(record.node);
    std::vector<std::string> paths;
    // The paths are gathered in the order of the log, so the comparison below checks which address
    // was tried first as well as how many tries there were.
    for (const std::string &line : emulator_->requests())
        if (line.find("\"operation\": \"Subscribe\"") != std::string::npos)
            paths.push_back(logged(line, "path"));
    EXPECT_EQ(paths, (std::vector<std::string>{"/onvif/Events", "/onvif/device_service"}));
    // A pull point does not count as a subscription, so bit 0 stays clear although events now have
    // a way in.
    EXPECT_EQ(record.node->alarm_flags & 1, 0);
    EXPECT_EQ(logged(last("CreatePullPointSubscription"), "termination"), "PT600S");
    EXPECT_NE(std::string(record.node->pullpoint_address).find("/onvif/pullpoint/"),
              std::string::npos);
}

TEST_F(Subscription, UnsubscribeGoesToTheSubscriptionTheDeviceGave)
{
    const int32_t id = start();
    ASSERT_GT(id, 0);
    ASSERT_EQ(onvifc_alarm_attach(id), 1);
    // The emulator logs the number it gave to this subscription. Finding it again in the path of
    // the Unsubscribe shows that the address was taken from the device's answer and is not a fixed
    // one.
    const std::string number = logged(last("Subscribe"), "number");
    ASSERT_EQ(ONVIF_SDK_DetachAlarm(id), 1);
    const std::string unsubscribe = last("Unsubscribe");
    EXPECT_EQ(logged(unsubscribe, "path"), "/onvif/subscription/" + number);
    EXPECT_EQ(logged(unsubscribe, "known"), "true");
    // The temporary Record lives until the end of this statement, so the node is released before
    // the next call.
    EXPECT_EQ(Record(id).node->alarm_flags & 1, 0);
    // Nothing left to end; a new attach subscribes again.
    EXPECT_EQ(ONVIF_SDK_DetachAlarm(id), -1);
    // The failed second detach sent nothing, so the count is still one.
    EXPECT_EQ(count_requests(*emulator_, "Unsubscribe"), 1u);
    EXPECT_EQ(onvifc_alarm_attach(id), 1);
    EXPECT_EQ(count_requests(*emulator_, "Subscribe"), 2u);
}

TEST_F(Subscription, AttachAndDetachNeedAKnownLoginWithAChannelModel)
{
    EXPECT_EQ(ONVIF_SDK_DetachAlarm(9999), ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(onvifc_alarm_attach(9999), ONVIF_SDK_ERR_FAILED);
    // The login itself succeeds; only the channel model is left out, which is enough to make
    // attach and detach fail.
    const int32_t id = start("", false);
    ASSERT_GT(id, 0);
    EXPECT_EQ(onvifc_alarm_attach(id), ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(ONVIF_SDK_DetachAlarm(id), ONVIF_SDK_ERR_FAILED);
    // The public attach gives 0 in the same state in which onvifc_alarm_attach gives
    // ONVIF_SDK_ERR_FAILED.
    EXPECT_EQ(ONVIF_SDK_AttachAlarm(id), 0);
    EXPECT_EQ(count_requests(*emulator_, "Subscribe"), 0u);
}

TEST_F(Subscription, TheDevicesNotifyToItsConsumerReachesTheAlarmCallback)
{
    // Waits at most 200 times 50 ms, ten seconds, while the state is still 0. Another value ends
    // the loop, and the assertion then accepts only 1.
    for (int i = 0; i < 200 && onvifc_notify_server_state() == 0; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(onvifc_notify_server_state(), 1) << "port 8180 is taken";
    const int32_t id = start();
    ASSERT_GT(id, 0);
    ASSERT_EQ(onvifc_alarm_attach(id), 1);
    // No address given: the emulator sends to the consumer of the Subscribe.
    ASSERT_EQ(emulator_->notify(0, 1), 1);
    std::unique_lock<std::mutex> lock(g_lock);
    // The wait gives up the lock while it sleeps, so record_alarm can get in. Its result is not
    // looked at: after a timeout the list is empty and the comparison below fails.
    g_arrived.wait_for(lock, std::chrono::seconds(60), [] { return !g_logins.empty(); });
    EXPECT_EQ(g_logins, std::vector<int32_t>{id});
}

int QUILLON_CALL ignore_frame(int32_t, ONVIF_SDK_FrameInfo *, unsigned char *, int32_t, intptr_t)
{
    return 0;
}

ONVIF_SDK_RealPlayParam play(int32_t stream)
{
    ONVIF_SDK_RealPlayParam p = {};
    p.stream = stream;
    return p;
}

TEST_F(Subscription, ALiveStartSubscribesOnceAndTheDevicesNotifyArrives)
{
    GstPeer rtsp;
    // A missing RTSP server skips the test, while one that is present but does not start is a
    // failure with its reason.
    if (!rtsp.start()) {
        if (rtsp.unavailable())
            GTEST_SKIP() << "GStreamer's RTSP server is not available";
        FAIL() << rtsp.why_not();
    }
    // Both profiles lead to the same mount and differ in token and size, so one served stream is
    // enough for two live views. The RTSP server has to be started first because its port goes
    // into this text.
    emulator_ = std::make_unique<OnvifEmulator>(
        "[{\"address\": \"127.0.0.1\", \"rtsp_port\": " + std::to_string(rtsp.port()) +
        ", \"profiles\": [{\"token\": \"main\", \"width\": 1920, \"height\": 1080, "
        "\"mount\": \"/h264\"}, {\"token\": \"sub\", \"width\": 640, \"height\": 480, "
        "\"mount\": \"/h264\"}]}]");
    ASSERT_TRUE(emulator_->start());
    const int32_t id = onvifc_login("127.0.0.1", emulator_->port(), "admin", "admin", 0, 2, 0);
    logins_.push_back(id);
    ASSERT_GT(id, 0);
    {
        std::lock_guard<std::mutex> guard(g_lock);
        // Removes alarms left by earlier tests; otherwise the wait below would end at once and the
        // comparison would see an old login.
        g_logins.clear();
    }

    const int32_t main = ONVIF_SDK_StartRealPlay(id, play(0), ignore_frame, 0);
    // A started live view has a handle of 10000 or more; a lower value counts as a failed start.
    ASSERT_GE(main, 10000);
    EXPECT_EQ(count_requests(*emulator_, "Subscribe"), 1u);
    // The second view belongs to the same login, so it has to share the subscription the first one
    // made.
    const int32_t sub = ONVIF_SDK_StartRealPlay(id, play(1), ignore_frame, 0);
    EXPECT_GE(sub, 10000);
    EXPECT_EQ(count_requests(*emulator_, "Subscribe"), 1u);
    EXPECT_EQ(count_requests(*emulator_, "CreatePullPointSubscription"), 0u);

    ASSERT_EQ(emulator_->notify(0, 1), 1);
    {
        std::unique_lock<std::mutex> lock(g_lock);
        g_arrived.wait_for(lock, std::chrono::seconds(60), [] { return !g_logins.empty(); });
        EXPECT_EQ(g_logins, std::vector<int32_t>{id});
    }
    EXPECT_EQ(ONVIF_SDK_StopRealPlay(sub), 1);
    EXPECT_EQ(ONVIF_SDK_StopRealPlay(main), 1);
}

} // namespace
