// WS-Discovery search against the emulator's responder on the multicast
// group of the test's own network namespace: ports from XAddrs, the MAC from
// the MessageID, the capacity of the record array, answers behind garbage
// datagrams, and the single-device search's callback. The text readers are
// checked on their own first.
#include "onvif_emulator.h"
#include "onvif_search.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sched.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// POSIX leaves the declaration of environ to the program. It is handed to posix_spawn so that the
// child runs in the same environment.
extern char **environ;

namespace {

// Runs a command found on the path (ip lives in /usr/sbin on Debian).
bool run(std::vector<std::string> args)
{
    // The pointers lead into args, which is this function's own copy and outlives the spawn. The
    // list has to end with a null pointer.
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string path = std::string(getenv("PATH") ? getenv("PATH") : "") + ":/usr/sbin:/sbin";
    // Walks the parts between the colons. For "a:b" the first round takes "a" and moves on to 2,
    // the second finds no colon, takes "b" up to the end and moves to 4, which ends the loop.
    for (size_t at = 0; at <= path.size();) {
        const size_t end = std::min(path.find(':', at), path.size());
        const std::string program = path.substr(at, end - at) + "/" + args[0];
        at = end + 1;
        // The first executable match is the one that runs; if it fails, later directories are not
        // tried.
        if (access(program.c_str(), X_OK) != 0)
            continue;
        pid_t pid = -1;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            return false;
        int status = 0;
        // Only a normal exit with status 0 counts; a child ended by a signal gives false.
        return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return false;
}

// Every responder in a namespace hears every Probe, so each test process
// takes a network namespace of its own, with loopback up and multicast
// routed to it; the emulator it starts lives there too. Where that is not
// allowed the test may still run in the namespace it was given, provided
// nothing but loopback is up there.
bool enter_own_network()
{
    // The static makes this happen once per process and keeps the result for later tests. The
    // order matters: without a successful unshare the ip commands would change the network the
    // test was started in. The new namespace holds for this thread and for what it starts
    // afterwards, so this has to come before the emulator.
    static const bool entered = unshare(CLONE_NEWNET) == 0 &&
                                run({"ip", "link", "set", "lo", "up"}) &&
                                run({"ip", "route", "add", "224.0.0.0/4", "dev", "lo"});
    return entered;
}

bool only_loopback_is_up()
{
    ifaddrs *list = nullptr;
    // When the interfaces cannot be listed the answer is no, which leads to a skip and not to a
    // search on an unknown network.
    if (getifaddrs(&list) != 0)
        return false;
    bool only_lo = true;
    for (ifaddrs *i = list; i; i = i->ifa_next) {
        // An interface that is down does no harm; one that is up and not loopback could bring
        // answers from real devices.
        if ((i->ifa_flags & IFF_UP) && !(i->ifa_flags & IFF_LOOPBACK))
            only_lo = false;
    }
    freeifaddrs(list);
    return only_lo;
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in. Used in
// SetUp, it keeps the test body from running.
#define REQUIRE_PRIVATE_NAMESPACE()                                                         \
    do {                                                                                    \
        if (!enter_own_network() && !only_loopback_is_up())                                 \
            GTEST_SKIP() << "needs a private network namespace with only loopback up";      \
    } while (0)

struct PortCase {
    const char *name;
    const char *xaddrs;
    const char *address;
    int32_t port;
};

void PrintTo(const PortCase &c, std::ostream *os) { *os << c.name; }

class XAddrsPort : public ::testing::TestWithParam<PortCase> {};

TEST_P(XAddrsPort, ComesFromTheTextAfterTheAddress)
{
    EXPECT_EQ(onvifc_xaddrs_port(GetParam().xaddrs, GetParam().address), GetParam().port);
}

// The port is 80 unless digits follow the colon behind a host. Up to six digits are taken as they
// are, so 123456 passes although it exceeds 65535, while seven fall back to 80. The searched
// address need not occur, as the text with port 8000 shows. With two addresses in the text the
// port of the matching one counts: 82 and not 81.
const PortCase kPorts[] = {
    {"AddressThenSlash", "http://127.0.0.5/onvif/device_service", "127.0.0.5", 80},
    {"AddressThenColonPort", "http://127.0.0.5:8899/onvif/device_service", "127.0.0.5", 8899},
    {"AddressAtTheEnd", "http://127.0.0.5", "127.0.0.5", 80},
    {"OtherHostWithPort", "http://192.0.2.7:8000/onvif/device_service", "127.0.0.5", 8000},
    {"OtherHostWithoutPort", "http://192.0.2.7/onvif/device_service", "127.0.0.5", 80},
    {"SixDigits", "http://127.0.0.5:123456/x", "127.0.0.5", 123456},
    {"SevenDigitsGive80", "http://127.0.0.5:1234567/x", "127.0.0.5", 80},
    {"ColonWithoutDigits", "http://127.0.0.5:/x", "127.0.0.5", 80},
    {"ShorterThanAScheme", "ab:12", "127.0.0.5", 80},
    {"NoXAddrs", nullptr, "127.0.0.5", 80},
    {"SecondAddressCountsAfresh", "http://10.1.1.1:81/ http://127.0.0.5:82/", "127.0.0.5", 82},
};

INSTANTIATE_TEST_SUITE_P(Texts, XAddrsPort, ::testing::ValuesIn(kPorts),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MessageIdMac, IsTheLastGroupOfAStandardUuid)
{
    char mac[ONVIFC_MAC_TEXT];
    ASSERT_EQ(onvifc_mac_from_message_id("urn:uuid:0000002a-1111-2222-3333-00408c12ab34", mac),
              1);
    // The whole buffer equals the twelve digits, so there is no room for a terminating null and
    // the result must not be read as a C string.
    EXPECT_EQ(std::string(mac, sizeof mac), "00408c12ab34");
    // Longer than 40 but the group would run past the end: nothing is read.
    EXPECT_EQ(onvifc_mac_from_message_id("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxuuid:1234", mac), 0);
    // The last group is two digits short, so a read of twelve would pass the end of the text.
    EXPECT_EQ(onvifc_mac_from_message_id("uuid:0000002a-1111-2222-3333-00408c12ab", mac), 0);
    // The text is long enough, but its only "uuid" stands at the very end with no groups behind
    // it.
    EXPECT_EQ(onvifc_mac_from_message_id("urn:0000002a-1111-2222-3333-00408c12ab34-nouuid", mac),
              0);
    EXPECT_EQ(onvifc_mac_from_message_id(nullptr, mac), 0);
}

TEST(ScopesName, EndsAtTheNextSpaceAndFitsItsField)
{
    // Eight bytes hold seven characters and the terminating null, which is why AVeryLongName is
    // cut to AVeryLo.
    char name[8];
    onvifc_name_from_scopes("onvif://www.onvif.org/name/Cam1 onvif://x/y", name, sizeof name);
    EXPECT_STREQ(name, "Cam1");
    onvifc_name_from_scopes("onvif://www.onvif.org/name/AVeryLongName", name, sizeof name);
    EXPECT_STREQ(name, "AVeryLo");
    // The buffer still holds the name from the call before, so the empty result shows that scopes
    // without a name clear it.
    onvifc_name_from_scopes("onvif://www.onvif.org/type/video", name, sizeof name);
    EXPECT_STREQ(name, "");
}

// ---- against the emulator ----

std::string device(const std::string &address, const std::string &discovery)
{
    // discovery is a JSON object that sets how this device answers a Probe; with {} it keeps the
    // emulator's defaults.
    return "{\"address\": \"" + address + "\", \"port\": 0, \"discovery\": " + discovery + "}";
}

std::string scenario(const std::vector<std::string> &devices)
{
    std::string out = "[";
    for (size_t i = 0; i < devices.size(); i++)
        out += (i ? ", " : "") + devices[i];
    return out + "]";
}

struct Found {
    int32_t result = 0;
    int32_t count = 0;
    std::vector<ONVIF_SDK_SearchRecord> records;
};

// The records are zeroed first, so a field the search does not write can be recognised afterwards
// by its zeros.
Found search(int32_t capacity)
{
    Found f;
    f.records.assign(capacity, ONVIF_SDK_SearchRecord{});
    f.result = ONVIF_SDK_SearchDevice(f.records.data(), capacity, &f.count, 0);
    return f;
}

// Takes a fixed twelve bytes, because the MAC fills them without a terminating null being relied
// on.
std::string mac_of(const ONVIF_SDK_SearchRecord &r) { return std::string(r.mac, 12); }

class Discovery : public ::testing::Test {
protected:
    // Runs before the test body, so the namespace is in place when the emulator opens its sockets.
    void SetUp() override { REQUIRE_PRIVATE_NAMESPACE(); }
};

TEST_F(Discovery, NobodyAnsweringEndsWithMinusOneAndNoRecord)
{
    const Found f = search(4);
    // The result is -1 here and also in the searches that do find devices, so callers have to go
    // by the count.
    EXPECT_EQ(f.result, -1);
    EXPECT_EQ(f.count, 0);
}

TEST_F(Discovery, PortsAndMacsOfEachAnswerBehindGarbageDatagrams)
{
    // The first device answers with its own address and port, the second names port 8899, and the
    // third names no port and has a MessageID too short to hold a MAC. Two of them send garbage
    // datagrams too, which must not use up a record.
    OnvifEmulator emulator(scenario({
        device("127.0.37.1", "{\"garbage\": [\"truncated\", \"binary\", \"foreign\"], "
                             "\"mac\": \"00408c0000a1\"}"),
        device("127.0.37.2", "{\"garbage\": [\"truncated\"], \"xaddrs\": "
                             "\"http://127.0.37.2:8899/onvif/device_service\", "
                             "\"mac\": \"00408c0000a2\"}"),
        device("127.0.37.3", "{\"xaddrs\": \"http://127.0.37.3/onvif/device_service\", "
                             "\"message_id\": \"urn:uuid:short\"}"),
    }), 3);
    ASSERT_TRUE(emulator.start());
    const Found f = search(8);
    EXPECT_EQ(f.result, -1);
    ASSERT_EQ(f.count, 3);
    // The answers may come in any order, so the records are looked up by address. The map points
    // into f.records, which must not be changed while it is in use.
    std::map<std::string, const ONVIF_SDK_SearchRecord *> by_address;
    for (int i = 0; i < f.count; i++)
        by_address[f.records[i].address] = &f.records[i];
    // Three records could still hold one address twice; three different keys rule that out.
    ASSERT_EQ(by_address.size(), 3u);

    const ONVIF_SDK_SearchRecord &first = *by_address.at("127.0.37.1");
    EXPECT_EQ(first.port, emulator.port(0)); // the device's own XAddrs
    EXPECT_EQ(mac_of(first), "00408c0000a1");
    EXPECT_STREQ(first.address_again, "127.0.37.1");
    EXPECT_EQ(first.reserved716, 0);

    const ONVIF_SDK_SearchRecord &second = *by_address.at("127.0.37.2");
    EXPECT_EQ(second.port, 8899);
    EXPECT_EQ(mac_of(second), "00408c0000a2");

    // Address straight followed by a slash: port 80; a short MessageID
    // leaves the MAC as the caller zeroed it.
    const ONVIF_SDK_SearchRecord &third = *by_address.at("127.0.37.3");
    EXPECT_EQ(third.port, 80);
    EXPECT_EQ(mac_of(third), std::string(12, '\0'));
    // The fields the library does not own keep the caller's zeros.
    EXPECT_EQ(third.serial[0], '\0');
    EXPECT_EQ(third.name[0], '\0');
}

TEST_F(Discovery, CapacityOfOneKeepsTheFirstOfThreeDevices)
{
    OnvifEmulator emulator(scenario({device("127.0.37.11", "{}"), device("127.0.37.12", "{}"),
                                     device("127.0.37.13", "{}")}),
                           3);
    ASSERT_TRUE(emulator.start());
    const Found f = search(1);
    EXPECT_EQ(f.result, -1);
    EXPECT_EQ(f.count, 1);
    EXPECT_EQ(std::string(f.records[0].address).rfind("127.0.37.1", 0), 0u);
}

TEST_F(Discovery, TwoAnswersOfOneDeviceAndTwoMatchesInOneAnswerGiveRecordsEach)
{
    // Records are not merged by address: two answers with one match each and one answer with two
    // matches both give two records, four in all.
    OnvifEmulator emulator(scenario({device("127.0.37.21", "{\"repeat\": 2}"),
                                     device("127.0.37.22", "{\"matches\": 2}")}),
                           2);
    ASSERT_TRUE(emulator.start());
    const Found f = search(8);
    ASSERT_EQ(f.count, 4);
    int first = 0, second = 0;
    for (int i = 0; i < f.count; i++) {
        // The comparison adds 1 when it is true and 0 when it is not.
        first += std::string(f.records[i].address) == "127.0.37.21";
        second += std::string(f.records[i].address) == "127.0.37.22";
    }
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
}

TEST_F(Discovery, ProbeAsksForNetworkVideoTransmitters)
{
    // The silent device logs the Probe but does not answer, so the request can be examined while
    // the search finds nobody.
    OnvifEmulator emulator(scenario({device("127.0.37.31", "{\"silent\": true}")}));
    ASSERT_TRUE(emulator.start());
    EXPECT_EQ(search(2).count, 0);
    const std::vector<std::string> log = emulator.requests();
    // One line in the log means that a single search sent this device a single Probe.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("\"types\": \"dn:NetworkVideoTransmitter\""), std::string::npos);
    EXPECT_NE(log[0].find("\"relates_to\": \"urn:uuid:"), std::string::npos);
    // Only this tail of the id is checked; the part in front of it is left open.
    EXPECT_NE(log[0].find("-5566-7788-99aa-2a3f00125c87\""), std::string::npos);
}

// Stands outside the Discovery fixture, so it also runs where no private namespace can be had.
TEST(SearchArguments, NullOrZeroReturnMinusOneAtOnce)
{
    ONVIF_SDK_SearchRecord record{};
    int32_t count = 0;
    EXPECT_EQ(ONVIF_SDK_SearchDevice(nullptr, 1, &count, 0), -1);
    EXPECT_EQ(ONVIF_SDK_SearchDevice(&record, 0, &count, 0), -1);
    EXPECT_EQ(ONVIF_SDK_SearchDevice(&record, 1, nullptr, 0), -1);
    EXPECT_EQ(count, 0);
}

// The two lists grow together, so the same index belongs to the same call.
struct Delivered {
    std::vector<ONVIF_SDK_SearchRecord> records;
    std::vector<int32_t> kinds;
};

// Copies the record during the call, so the test does not depend on the pointer after the callback
// has returned. user carries the address of the Delivered.
int QUILLON_CALL collect(ONVIF_SDK_SearchRecord *record, int32_t kind, intptr_t user)
{
    Delivered *d = reinterpret_cast<Delivered *>(user);
    d->records.push_back(*record);
    d->kinds.push_back(kind);
    return 0;
}

TEST_F(Discovery, SingleDeviceSearchHandsEachDeviceToTheCallback)
{
    // One device has a MAC and the other only a name in its scopes, so both ways of filling the
    // mac field are seen in one search.
    OnvifEmulator emulator(
        scenario({device("127.0.37.41", "{\"garbage\": [\"truncated\"], \"mac\": \"00408c0000b1\"}"),
                  device("127.0.37.42", "{\"message_id\": \"urn:uuid:short\", \"scopes\": "
                                        "\"onvif://www.onvif.org/name/Lobby onvif://x/y\", "
                                        "\"xaddrs\": \"http://127.0.37.42:8080/onvif\"}")}),
        2);
    ASSERT_TRUE(emulator.start());
    Delivered d;
    // d is a local variable and is read without a lock right afterwards, so the callbacks have to
    // be finished when this call returns.
    EXPECT_EQ(ONVIF_SDK_SearchSingleDevice(collect, reinterpret_cast<intptr_t>(&d), 0), 1);
    ASSERT_EQ(d.records.size(), 2u);
    std::map<std::string, const ONVIF_SDK_SearchRecord *> by_address;
    for (const ONVIF_SDK_SearchRecord &r : d.records)
        by_address[r.address] = &r;
    ASSERT_EQ(by_address.size(), 2u);
    EXPECT_EQ(d.kinds, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(mac_of(*by_address.at("127.0.37.41")), "00408c0000b1");
    // Without a MAC the record carries the name, and nothing of the last device.
    EXPECT_STREQ(by_address.at("127.0.37.42")->mac, "Lobby");
    EXPECT_EQ(by_address.at("127.0.37.42")->port, 8080);
    EXPECT_STREQ(by_address.at("127.0.37.42")->address_again, "127.0.37.42");
}

} // namespace

namespace {

TEST_F(Discovery, LargeAnswersFillTheArrayUpToItsCapacity)
{
    // Two answers with 130 matches each offer 260 records, so the capacity of 200 is reached in
    // the middle of the second answer.
    OnvifEmulator emulator(scenario({device("127.0.37.51", "{\"matches\": 130}"),
                                     device("127.0.37.52", "{\"matches\": 130}")}),
                           2);
    ASSERT_TRUE(emulator.start());
    const Found f = search(200);
    EXPECT_EQ(f.result, -1);
    // Exactly 200: the search neither stops early at the end of an answer nor writes past the
    // array.
    EXPECT_EQ(f.count, 200);
    for (int i = 0; i < f.count; i++)
        EXPECT_EQ(std::string(f.records[i].address).rfind("127.0.37.5", 0), 0u) << i;
}

TEST_F(Discovery, SingleDeviceSearchStopsAfter255Devices)
{
    // Again 260 matches are offered, five more than the limit, so the callback has to stop coming
    // within the second answer. This limit is the search's own, as the caller passes no capacity.
    OnvifEmulator emulator(scenario({device("127.0.37.61", "{\"matches\": 130}"),
                                     device("127.0.37.62", "{\"matches\": 130}")}),
                           2);
    ASSERT_TRUE(emulator.start());
    Delivered d;
    EXPECT_EQ(ONVIF_SDK_SearchSingleDevice(collect, reinterpret_cast<intptr_t>(&d), 0), 1);
    EXPECT_EQ(d.records.size(), 255u);
}

} // namespace

#undef REQUIRE_PRIVATE_NAMESPACE
