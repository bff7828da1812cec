#include "protocol_support.h"

#include "base64.h"
#include "rtsp_auth.h"
#include "rtsp_md5.h"
#include "rtsp_text.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <ostream>
#include <string>

namespace {

// Expected values computed once with Python's hashlib and base64 modules.
struct Md5Case {
    const char *text;
    const char *hex;
};

const Md5Case k_md5[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5Hex, MatchesReferenceDigests)
{
    for (const Md5Case &c : k_md5) {
        char out[33];
        EXPECT_STREQ(md5_hex(c.text, strlen(c.text), out), c.hex) << '"' << c.text << '"';
    }
}

TEST(Md5Hex, RunningDigestAndNewBufferGiveTheSame)
{
    Md5Context ctx;
    ASSERT_EQ(md5_init(&ctx), 0);
    ASSERT_EQ(md5_update(&ctx, "message ", 8), 0);
    ASSERT_EQ(md5_update(&ctx, "digest", 6), 0);
    char *text = md5_final_hex(&ctx, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "f96b697d7cb7938d525a2f31aaf161d0");
    free(text);
}

struct DigestCase {
    const char *method, *user, *password, *realm, *nonce, *uri;
    const char *response;
};

const DigestCase k_digests[] = {
    {"DESCRIBE", "admin", "12345", "IP Camera(C1234)", "4f2a8c1d9e7b6a50",
     "rtsp://127.0.0.1:554/Streaming/Channels/101", "13eb9b80c67a71d8ee9adefd8fbfab24"},
    {"SETUP", "admin", "12345", "IP Camera(C1234)", "4f2a8c1d9e7b6a50",
     "rtsp://127.0.0.1:554/Streaming/Channels/101", "b3ef79161f3f72e02434a3e868b1268b"},
    {"PLAY", "admin", "12345", "IP Camera(C1234)", "4f2a8c1d9e7b6a50",
     "rtsp://127.0.0.1:554/Streaming/Channels/101", "d023cc26c20d6088ea3932dc72248a76"},
    {"OPTIONS", "user", "", "LIVE555 Streaming Media", "a1b2c3", "rtsp://127.0.0.1:8554/test",
     "23c487ce17b9c05e98183277e5068fba"},
    {"DESCRIBE", "Mu\xc3\x9f" "ter", "p\xc3\xa4:ss w\xc3\xb6rd", "realm with spaces",
     "00000000000000000000000000000000", "rtsp://127.0.0.1/x?y=1",
     "98089ce807216d6b1c0bfe6042b45127"},
};

TEST(DigestResponse, MatchesHashlib)
{
    for (const DigestCase &c : k_digests) {
        char out[33];
        rtsp_digest_response(c.method, c.user, c.password, c.realm, c.nonce, c.uri, out);
        EXPECT_STREQ(out, c.response) << c.method << ' ' << c.user;
    }
}

TEST(BuildAuthorization, DigestValueNamesUrlAndKeepsResponse)
{
    const DigestCase &c = k_digests[0];
    char response[33] = {};
    const std::string value = rtsp_build_authorization(RTSP_AUTH_DIGEST, c.method, c.user,
                                                       c.password, c.realm, c.nonce, c.uri,
                                                       response);
    EXPECT_EQ(value, "Digest username=\"admin\", realm=\"IP Camera(C1234)\", "
                     "nonce=\"4f2a8c1d9e7b6a50\", "
                     "uri=\"rtsp://127.0.0.1:554/Streaming/Channels/101\", "
                     "response=\"13eb9b80c67a71d8ee9adefd8fbfab24\"");
    EXPECT_STREQ(response, c.response);
}

TEST(BuildAuthorization, BasicIsBase64OfUserColonPassword)
{
    EXPECT_EQ(rtsp_build_authorization(RTSP_AUTH_BASIC, "DESCRIBE", "admin", "12345", "", "",
                                       "rtsp://127.0.0.1/", nullptr),
              "Basic YWRtaW46MTIzNDU=");
    EXPECT_EQ(rtsp_build_authorization(RTSP_AUTH_BASIC, "PLAY", "Mu\xc3\x9f" "ter",
                                       "p\xc3\xa4:ss", "", "", "", nullptr),
              "Basic TXXDn3Rlcjpww6Q6c3M=");
    EXPECT_EQ(rtsp_build_authorization(RTSP_AUTH_NONE, "PLAY", "a", "b", "", "", "", nullptr),
              "");
}

struct ChallengeCase {
    const char *name;
    const char *head;
    int result;
    int scheme;
    const char *realm;
    const char *nonce;
};

// Rows print as their names in test listings.
void PrintTo(const ChallengeCase &c, std::ostream *os)
{
    *os << c.name;
}

const std::string k_long(RTSP_AUTH_TEXT_MAX + 1, 'n');
const std::string k_longest(RTSP_AUTH_TEXT_MAX, 'n');
const std::string k_long_nonce_head = "RTSP/1.0 401 Unauthorized\r\nCSeq: 3\r\n"
                                      "WWW-Authenticate: Digest realm=\"r\", nonce=\"" +
                                      k_long + "\"\r\n\r\n";
const std::string k_longest_nonce_head = "RTSP/1.0 401 Unauthorized\r\nCSeq: 3\r\n"
                                         "WWW-Authenticate: Digest realm=\"r\", nonce=\"" +
                                         k_longest + "\"\r\n\r\n";

const ChallengeCase k_challenges[] = {
    {"digest_only",
     "RTSP/1.0 401 Unauthorized\r\nCSeq: 3\r\n"
     "WWW-Authenticate: Digest realm=\"IP Camera(C1234)\", nonce=\"4f2a8c1d9e7b6a50\", stale=\"FALSE\"\r\n\r\n",
     0, RTSP_AUTH_DIGEST, "IP Camera(C1234)", "4f2a8c1d9e7b6a50"},
    {"basic_only", "RTSP/1.0 401 Unauthorized\r\nCSeq: 3\r\nWWW-Authenticate: Basic realm=\"cam\"\r\n\r\n",
     0, RTSP_AUTH_BASIC, "", ""},
    {"digest_then_basic_answers_digest",
     "RTSP/1.0 401 Unauthorized\r\nCSeq: 3\r\n"
     "WWW-Authenticate: Digest realm=\"LIVE555 Streaming Media\", nonce=\"a1b2c3\"\r\n"
     "WWW-Authenticate: Basic realm=\"LIVE555 Streaming Media\"\r\n\r\n",
     0, RTSP_AUTH_DIGEST, "LIVE555 Streaming Media", "a1b2c3"},
    {"basic_then_digest_answers_digest",
     "RTSP/1.0 401 Unauthorized\r\nCSeq: 3\r\n"
     "WWW-Authenticate: Basic realm=\"x\"\r\n"
     "WWW-Authenticate: Digest realm=\"y\", nonce=\"z\"\r\n\r\n",
     0, RTSP_AUTH_DIGEST, "y", "z"},
    {"lower_case_header_and_scheme",
     "RTSP/1.0 401 Unauthorized\r\ncseq: 3\r\nwww-authenticate:digest  realm = \"r1\" ,nonce=\"n1\"\r\n\r\n",
     0, RTSP_AUTH_DIGEST, "r1", "n1"},
    {"comma_inside_quoted_realm",
     "RTSP/1.0 401 Unauthorized\r\nCSeq: 3\r\nWWW-Authenticate: Digest realm=\"a, nonce=x\", nonce=\"n2\"\r\n\r\n",
     0, RTSP_AUTH_DIGEST, "a, nonce=x", "n2"},
    {"lower_case_header_with_space",
     "RTSP/1.0 401 Unauthorized\r\ncseq: 3\r\nwww-authenticate: digest realm=\"r1\",nonce=\"n1\"\r\n\r\n",
     0, RTSP_AUTH_DIGEST, "r1", "n1"},
    {"realm_of_basic_not_taken_for_digest",
     "RTSP/1.0 401 Unauthorized\r\nCSeq: 3\r\n"
     "WWW-Authenticate: Digest nonce=\"n\"\r\nWWW-Authenticate: Basic realm=\"b\"\r\n\r\n",
     -1, RTSP_AUTH_NONE, "", ""},
    {"digest_without_nonce_ends",
     "RTSP/1.0 401 Unauthorized\r\nCSeq: 3\r\nWWW-Authenticate: Digest realm=\"r\"\r\n\r\n", -1,
     RTSP_AUTH_NONE, "", ""},
    {"digest_realm_unquoted_ends",
     "RTSP/1.0 401 Unauthorized\r\nCSeq: 3\r\nWWW-Authenticate: Digest realm=r, nonce=\"n\"\r\n\r\n",
     -1, RTSP_AUTH_NONE, "", ""},
    {"no_known_scheme_ends",
     "RTSP/1.0 401 Unauthorized\r\nCSeq: 3\r\nWWW-Authenticate: Negotiate\r\n\r\n", -1,
     RTSP_AUTH_NONE, "", ""},
    {"no_challenge_ends", "RTSP/1.0 401 Unauthorized\r\nCSeq: 3\r\n\r\n", -1, RTSP_AUTH_NONE, "",
     ""},
    {"scheme_name_must_be_a_word",
     "RTSP/1.0 401 Unauthorized\r\nCSeq: 3\r\nWWW-Authenticate: Basically\r\n\r\n", -1,
     RTSP_AUTH_NONE, "", ""},
    {"nonce_over_bound_ends", k_long_nonce_head.c_str(), -1, RTSP_AUTH_NONE, "", ""},
    {"nonce_at_bound_taken", k_longest_nonce_head.c_str(), 0, RTSP_AUTH_DIGEST, "r",
     k_longest.c_str()},
    {"challenge_naming_our_user",
     "RTSP/1.0 401 Unauthorized\r\nCSeq: 3\r\n"
     "WWW-Authenticate: Digest realm=\"r\", nonce=\"n\"\r\nX-Note: Digest username=\"ADMIN\"\r\n\r\n",
     0, RTSP_AUTH_DIGEST, "r", "n"},
    {"challenge_naming_another_user_ends",
     "RTSP/1.0 401 Unauthorized\r\nCSeq: 3\r\n"
     "WWW-Authenticate: Digest realm=\"r\", nonce=\"n\"\r\nX-Note: Digest username=\"guest\"\r\n\r\n",
     -1, RTSP_AUTH_DIGEST, "r", "n"},
};

class ChallengeTest : public ::testing::TestWithParam<ChallengeCase> {};

TEST_P(ChallengeTest, ChoosesSchemeAndReadsRealmAndNonce)
{
    const ChallengeCase &c = GetParam();
    RtspAuth auth;
    ASSERT_EQ(rtsp_parse_challenge(&auth, c.head, "admin"), c.result);
    EXPECT_EQ(auth.scheme, c.scheme);
    EXPECT_EQ(auth.realm, c.realm);
    EXPECT_EQ(auth.nonce, c.nonce);
}

INSTANTIATE_TEST_SUITE_P(Table, ChallengeTest, ::testing::ValuesIn(k_challenges),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ParseChallenge, FoldedChallengeLineIsReadOnceUnfolded)
{
    const std::string head = rtsp_unfold_head("RTSP/1.0 401 Unauthorized\r\nCSeq: 3\r\n"
                                              "WWW-Authenticate: Digest\r\n realm=\"r\",\r\n\tnonce=\"n\"\r\n\r\n");
    RtspAuth auth;
    ASSERT_EQ(rtsp_parse_challenge(&auth, head, "admin"), 0);
    EXPECT_EQ(auth.scheme, RTSP_AUTH_DIGEST);
    EXPECT_EQ(auth.realm, "r");
    EXPECT_EQ(auth.nonce, "n");
}

TEST(Base64, RoundTripsAndRefusesDamagedText)
{
    const uint8_t data[] = {0x67, 0x42, 0xc0, 0x0b, 0xda, 0x05, 0x07, 0xec};
    for (size_t len = 0; len <= sizeof data; ++len) {
        std::string text(base64_encoded_size(len), '\0');
        const size_t n = base64_encode(data, len, text.data());
        uint8_t back[sizeof data] = {};
        size_t back_len = 0;
        ASSERT_EQ(base64_decode(text.data(), n, back, sizeof back, &back_len), 0);
        ASSERT_EQ(back_len, len);
        EXPECT_EQ(memcmp(back, data, len), 0);
    }
    uint8_t out[4];
    size_t n = 0;
    EXPECT_EQ(base64_decode("aM4P*A==", 8, out, sizeof out, &n), -1);   // outside the alphabet
    EXPECT_EQ(base64_decode("aM4Py", 5, out, sizeof out, &n), -1);      // dangling character
    EXPECT_EQ(base64_decode("aM4PyA==", 8, out, 2, &n), -1);            // does not fit
}

} // namespace
