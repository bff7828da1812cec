// Snapshot against the emulator's picture on port 80 of a loopback address of
// the test's own: the bytes are the emulator's JPEG whatever the transfer, and
// an answer without a picture type in its headers fails. The reading of an
// HTTP answer is checked on its own first.
#include "onvif_channels.h"
#include "onvif_emulator.h"
#include "onvif_http_picture.h"
#include "onvif_login.h"
#include "onvif_snapshot.h"

#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// ---- the HTTP answer ----

struct BodyCase {
    const char *name;
    std::string answer;
    // 1 if the headers name a picture type. It does not decide whether a body can be taken: the
    // 401 case has 0 here and still yields its body.
    int image;
    int complete;       // the whole body is there
    const char *body;   // null: taking the body fails
};

void PrintTo(const BodyCase &c, std::ostream *os) { *os << c.name; }

class HttpAnswer : public ::testing::TestWithParam<BodyCase> {};

// The three functions work on the same bytes in this order: the parsed head tells the other two
// where the body starts and how it ends. Completeness and taking the body are checked apart
// because they can differ: a body that runs until the close is never complete but can be taken.
TEST_P(HttpAnswer, HeadersAloneDecideTypeEndAndLength)
{
    const BodyCase &c = GetParam();
    onvifc_http_head head;
    ASSERT_EQ(onvifc_http_parse_head(c.answer.data(), c.answer.size(), &head), 1);
    EXPECT_EQ(head.image, c.image);
    EXPECT_EQ(onvifc_http_body_complete(&head, c.answer.data(), c.answer.size()), c.complete);
    unsigned char *body = nullptr;
    size_t length = 0;
    const int taken = onvifc_http_take_body(&head, c.answer.data(), c.answer.size(), &body, &length);
    if (!c.body) {
        EXPECT_EQ(taken, 0);
        EXPECT_EQ(body, nullptr);
        return;
    }
    ASSERT_EQ(taken, 1);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(body), length), c.body);
    // A zero byte follows the body and is not counted in length.
    EXPECT_EQ(body[length], 0);
    // The body is a heap block that the caller owns and has to release with free.
    free(body);
}

// With a length of 4, "JPEGmore" ends after "JPEG". In the first chunked case the text after ";"
// is ignored and 3 + 2 bytes give "abcde". In ChunkWithoutItsLineEnd one byte is announced, so a
// second "z" stands where the line end belongs: the answer counts as complete, yet its body can't
// be taken.
const BodyCase kAnswers[] = {
    {"ContentLengthStopsAtTheBody", "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n"
                                    "Content-Length: 4\r\n\r\nJPEGmore", 1, 1, "JPEG"},
    {"BlankLineInsideTheBodyIsNoHeaderEnd", "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n"
                                            "Content-Length: 6\r\n\r\na\n\nb\r\n", 1, 1,
     "a\n\nb\r\n"},
    {"LineFeedOnlyHeaders", "HTTP/1.0 200 OK\nContent-Type: image/gif\n\nGIF89a", 1, 0,
     "GIF89a"},
    {"TypeInTheBodyDoesNotCount", "HTTP/1.1 401 Unauthorized\r\nContent-Type: text/html\r\n"
                                  "Content-Length: 10\r\n\r\nimage/jpeg", 0, 1, "image/jpeg"},
    {"Chunked", "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nTransfer-Encoding: chunked\r\n"
                "\r\n3;ext=1\r\nabc\r\n2\r\nde\r\n0\r\n\r\n", 1, 1, "abcde"},
    {"ChunkedWithTrailer", "HTTP/1.1 200 OK\r\ncontent-type: image/jpeg\r\n"
                           "transfer-encoding: Chunked\r\n\r\n1\r\nz\r\n0\r\nX-T: 1\r\n\r\n",
     1, 1, "z"},
    {"ChunkedCutShort", "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n"
                        "Transfer-Encoding: chunked\r\n\r\n5\r\nab", 1, 0, nullptr},
    {"ChunkWithoutItsLineEnd", "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n"
                               "Transfer-Encoding: chunked\r\n\r\n1\r\nzz\r\n0\r\n\r\n", 1, 1,
     nullptr},
    {"ShortOfItsLength", "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n"
                         "Content-Length: 9\r\n\r\nabc", 1, 0, nullptr},
    {"NeitherLengthNorChunksTakesTheRest", "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n"
                                           "\r\nall of it", 1, 0, "all of it"},
};

INSTANTIATE_TEST_SUITE_P(Answers, HttpAnswer, ::testing::ValuesIn(kAnswers),
                         [](const auto &info) { return std::string(info.param.name); });

// Feeds every shorter length, as if the answer came in byte by byte. Even with "0\r\n" received,
// two bytes before the end, it must not count as complete, since the empty line after the last
// chunk is still due.
TEST(HttpAnswerSplit, NoPrefixOfAChunkedAnswerCountsAsComplete)
{
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n"
                               "Transfer-Encoding: chunked\r\n\r\n4\r\nabcd\r\n0\r\n\r\n";
    onvifc_http_head head;
    ASSERT_EQ(onvifc_http_parse_head(answer.data(), answer.size(), &head), 1);
    for (size_t n = 0; n < answer.size(); n++) {
        onvifc_http_head partial;
        // Lengths that end inside the headers don't parse and are passed over; from the end of the
        // headers on, each prefix is parsed anew and checked.
        if (onvifc_http_parse_head(answer.data(), n, &partial)) {
            EXPECT_EQ(onvifc_http_body_complete(&partial, answer.data(), n), 0) << n;
        }
    }
    EXPECT_EQ(onvifc_http_body_complete(&head, answer.data(), answer.size()), 1);
}

// The port between address and slash is skipped and the query is kept. A URI that doesn't contain
// the address gives "/" and still succeeds, while one that breaks off inside the scheme is an
// error.
TEST(SnapshotPath, StartsAtTheFirstSlashAfterTheAddress)
{
    char path[64];
    ASSERT_EQ(onvifc_snapshot_path("http://10.0.0.5:8080/snap.jpg?x=1", "10.0.0.5", path,
                                   sizeof path), 1);
    EXPECT_STREQ(path, "/snap.jpg?x=1");
    ASSERT_EQ(onvifc_snapshot_path("http://camera.local/snap.jpg", "10.0.0.5", path, sizeof path),
              1);
    EXPECT_STREQ(path, "/");
    EXPECT_EQ(onvifc_snapshot_path("http:/", "10.0.0.5", path, sizeof path), 0);
}

// ---- against the emulator ----

// Each case has an address of its own, so cases running side by side never
// want the same port 80.
struct SnapCase {
    const char *name;
    // Port 80 is fixed, so the address is what keeps cases apart. A new case needs one that
    // neither kSnaps nor the TEST_F tests below use; those take the endings 9, 10 and 11.
    const char *address;
    std::string knobs;    // the snapshot section, without save_to
    // Whether ONVIF_SDK_GetSnap is to deliver the picture; false expects the error and cleared
    // outputs.
    bool picture;
};

void PrintTo(const SnapCase &c, std::ostream *os) { *os << c.name; }

// The TEST_F tests below share this fixture and have no parameter, so SetUp, TearDown and the
// helpers must not call GetParam, which would abort there.
class Snapshot : public ::testing::TestWithParam<SnapCase> {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(ONVIF_SDK_Init(), 1); }

    void SetUp() override
    {
        // A writable array, because mkstemp puts the final name into it. The file is created empty
        // and closed at once: the emulator writes to it by name, and saved_picture reads it back.
        char path[] = "/tmp/quillon_snapshot_XXXXXX";
        const int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        close(fd);
        saved_ = path;
    }

    // Runs after the test body, whose local emulator is already gone, so this logout happens
    // without a device.
    void TearDown() override
    {
        if (id_ > 0)
            onvifc_logout(id_);
        unlink(saved_.c_str());
    }

    // Port 0 lets the system choose the ONVIF port, which is why tests read it from the started
    // emulator, whereas the picture port is fixed at 80. A nonempty knobs has no comma at its end,
    // but extra has to begin with one.
    std::string scenario(const char *address, const std::string &knobs,
                         const std::string &extra = "") const
    {
        return std::string("[{\"address\": \"") + address +
               "\", \"port\": 0, \"http_port\": 80, \"auth\": \"digest_only\", "
               "\"user\": \"admin\", \"password\": \"Snap-9\", \"snapshot\": {" + knobs +
               (knobs.empty() ? "" : ", ") + "\"save_to\": \"" + saved_ + "\"}" + extra + "}]";
    }

    int32_t login_with_model(const OnvifEmulator &emulator, const char *address,
                             int32_t devType = 2)
    {
        // Stored before the profiles are loaded, so TearDown logs out even when loading fails and
        // the caller gets -1.
        id_ = onvifc_login(address, emulator.port(), "admin", "Snap-9", 0, devType, 0);
        if (id_ > 0 && onvifc_load_profiles(id_, "test") != 1)
            return -1;
        return id_;
    }

    std::string saved_picture() const
    {
        std::ifstream in(saved_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string saved_;
    int32_t id_ = 0;
};

TEST_P(Snapshot, BytesAreTheEmulatorsPicture)
{
    const SnapCase &c = GetParam();
    OnvifEmulator emulator(scenario(c.address, c.knobs));
    ASSERT_TRUE(emulator.start());
    ASSERT_GT(login_with_model(emulator, c.address), 0);
    // Neither start value is a valid result, so the failing cases prove that the call itself sets
    // the pointer to null and the length to 0.
    unsigned char *picture = reinterpret_cast<unsigned char *>(1);
    int32_t length = -1;
    const int32_t result = ONVIF_SDK_GetSnap(id_, 0, &picture, &length);
    if (!c.picture) {
        EXPECT_EQ(result, ONVIF_SDK_ERR_FAILED);
        EXPECT_EQ(picture, nullptr);
        EXPECT_EQ(length, 0);
        return;
    }
    ASSERT_EQ(result, 1);
    ASSERT_NE(picture, nullptr);
    const std::string expected = saved_picture();
    // Without this, an empty file and an empty picture would count as equal.
    ASSERT_GT(expected.size(), 100u);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(picture), length), expected);
    EXPECT_EQ(picture[length], 0);
    free(picture);

    // Starts as false, so a log without any GET fails too. With several GETs the last one decides.
    bool asked_to_close = false;
    for (const std::string &line : emulator.requests()) {
        if (line.find("\"operation\": \"GET\"") != std::string::npos)
            asked_to_close = line.find("\"Connection\": \"close\"") != std::string::npos;
    }
    EXPECT_TRUE(asked_to_close);
}

// In Chunked, 50000 bytes in pieces of 777 make 64 full chunks and a last one of 272. Where the
// connection is left open, the end has to be recognised from the length or the last chunk, because
// no close follows; UntilTheDeviceCloses is the opposite, with the close as the only end.
const SnapCase kSnaps[] = {
    {"ContentLength", "127.0.80.1", "", true},
    {"LargePictureInManyReads", "127.0.80.2", "\"size\": 300000", true},
    {"Chunked", "127.0.80.3", "\"transfer\": \"chunked\", \"size\": 50000, \"chunk\": 777", true},
    {"UntilTheDeviceCloses", "127.0.80.4", "\"transfer\": \"close\", \"size\": 40000", true},
    {"LengthOnAConnectionLeftOpen", "127.0.80.5", "\"keep_open\": true, \"size\": 30000", true},
    {"ChunksOnAConnectionLeftOpen", "127.0.80.6",
     "\"transfer\": \"chunked\", \"keep_open\": true, \"size\": 30000", true},
    {"UnauthorizedWithTheTypeInItsBody", "127.0.80.7",
     "\"status\": 401, \"content_type\": \"text/html\", \"error_body\": \"no image/jpeg here\"",
     false},
    {"PictureOverTheSizeCap", "127.0.80.8", "\"size\": 17000000", false},
    // The read gives up after its time-out; the body is short of its length.
    {"DeviceFallingSilentInsideThePicture", "127.0.80.12",
     "\"size\": 30000, \"stall_after\": 12000", false},
};

INSTANTIATE_TEST_SUITE_P(Transfers, Snapshot, ::testing::ValuesIn(kSnaps),
                         [](const auto &info) { return std::string(info.param.name); });

// The URI gives port 8080, but the emulator serves its picture on port 80, so success shows that
// the port was ignored. The logged path shows that the rest of the URI, query included, was kept.
TEST_F(Snapshot, UriNamingAnotherPortIsStillFetchedOnPort80)
{
    OnvifEmulator emulator(scenario(
        "127.0.80.9", "", ", \"snapshot_uri\": \"http://127.0.80.9:8080/onvif/snapshot?ch=1\""));
    ASSERT_TRUE(emulator.start());
    ASSERT_GT(login_with_model(emulator, "127.0.80.9"), 0);
    unsigned char *picture = nullptr;
    int32_t length = 0;
    ASSERT_EQ(ONVIF_SDK_GetSnap(id_, 0, &picture, &length), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(picture), length), saved_picture());
    free(picture);
    bool path_seen = false;
    for (const std::string &line : emulator.requests())
        path_seen = path_seen || line.find("\"path\": \"/onvif/snapshot?ch=1\"") != std::string::npos;
    EXPECT_TRUE(path_seen);
}

TEST_F(Snapshot, NeedsACameraWithAChannelModelAndAValidChannel)
{
    OnvifEmulator emulator(scenario("127.0.80.10", ""));
    ASSERT_TRUE(emulator.start());
    unsigned char *picture = nullptr;
    int32_t length = 0;
    // Before any live start there is no model to take the profile from.
    id_ = onvifc_login("127.0.80.10", emulator.port(), "admin", "Snap-9", 0, 2, 0);
    ASSERT_GT(id_, 0);
    EXPECT_EQ(ONVIF_SDK_GetSnap(id_, 0, &picture, &length), ONVIF_SDK_ERR_FAILED);
    ASSERT_EQ(onvifc_load_profiles(id_, "test"), 1);
    // The camera has one channel, so -1 and 1 are the values just outside the valid range.
    EXPECT_EQ(ONVIF_SDK_GetSnap(id_, -1, &picture, &length), ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(ONVIF_SDK_GetSnap(id_, 1, &picture, &length), ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(ONVIF_SDK_GetSnap(id_ + 1000, 0, &picture, &length), ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(picture, nullptr);
    EXPECT_EQ(length, 0);
    // A missing output pointer is refused by the call and not written through.
    EXPECT_EQ(ONVIF_SDK_GetSnap(id_, 0, nullptr, &length), ONVIF_SDK_ERR_FAILED);
    // The login below overwrites id_, and TearDown logs out only the latest one, so this one has
    // to be ended here.
    onvifc_logout(id_);

    // A recorder login is refused even with a model.
    ASSERT_GT(login_with_model(emulator, "127.0.80.10", 0), 0);
    // The model is loaded and channel 0 is valid, which leaves the device type 0 as the only
    // reason for the refusal.
    EXPECT_EQ(ONVIF_SDK_GetSnap(id_, 0, &picture, &length), ONVIF_SDK_ERR_FAILED);
}

// The scenario has no picture port, yet login and profiles work over the ONVIF port. The failure
// therefore comes from fetching the picture and not from a step before it.
TEST_F(Snapshot, NothingListeningOnPort80Fails)
{
    OnvifEmulator emulator("[{\"address\": \"127.0.80.11\", \"port\": 0}]");
    ASSERT_TRUE(emulator.start());
    ASSERT_GT(login_with_model(emulator, "127.0.80.11"), 0);
    unsigned char *picture = nullptr;
    int32_t length = 0;
    EXPECT_EQ(ONVIF_SDK_GetSnap(id_, 0, &picture, &length), ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(picture, nullptr);
}

} // namespace
