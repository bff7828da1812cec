// The choice of main and sub profile over profile lists as devices send them:
// a camera's over all its profiles, a recorder channel's over its source's.
#include "onvif_channels.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

namespace {

// Filled by position, with defaults for the tail: {1920, 1080} alone is an H.264 profile of "src0"
// with an encoder. A row that names a source must therefore spell out the encoding before it.
struct P {
    int w, h;
    int encoding = ONVIFC_ENCODING_H264;
    const char *source = "src0";
    bool encoder = true;
};

// Turns the short rows into the library's profile structs, keeping their order, so the index a
// test expects is the position in its row list. Fields that a row does not describe stay zero.
std::vector<onvifc_profile> make(const std::vector<P> &list)
{
    std::vector<onvifc_profile> out(list.size());
    for (size_t i = 0; i < list.size(); i++) {
        onvifc_profile &p = out[i];
        memset(&p, 0, sizeof p);
        snprintf(p.token, sizeof p.token, "p%zu", i);
        snprintf(p.source_token, sizeof p.source_token, "%s", list[i].source);
        p.has_encoder = list[i].encoder;
        p.encoder.encoding = list[i].encoding;
        p.encoder.has_resolution = 1;
        p.encoder.width = list[i].w;
        p.encoder.height = list[i].h;
    }
    return out;
}

struct CameraCase {
    const char *name;
    std::vector<P> profiles;
    int result;
    int main;  // profile index, -1 none
    int sub;
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const CameraCase &c, std::ostream *os) { *os << c.name; }

class CameraChoice : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraChoice, PicksMainAndSub)
{
    const CameraCase &c = GetParam();
    const auto profiles = make(c.profiles);
    onvifc_profile_pick main, sub;
    ASSERT_EQ(onvifc_profiles_parse_for_ipc(profiles.data(), static_cast<int32_t>(profiles.size()),
                                            10000, 10000, &main, &sub),
              c.result);
    // For any other result the rows carry -1 for both picks, and the test leaves main and sub
    // unread.
    if (c.result != 1)
        return;
    EXPECT_EQ(main.index, c.main);
    EXPECT_EQ(sub.index, c.sub);
    // An index of -1 means no pick and must not be used to subscript the profile list.
    if (main.index >= 0) {
        EXPECT_EQ(main.width, c.profiles[main.index].w);
        EXPECT_EQ(main.height, c.profiles[main.index].h);
    }
}

const int H265 = ONVIFC_ENCODING_H265, JPEG = ONVIFC_ENCODING_JPEG;

// Each row ends with the result, the main index and the sub index. In MainTooTallIsIgnored the
// 1280 x 960 profile drops out, so the 640 x 360 one at index 1 serves as both main and sub. Where
// two profiles are equal, the earlier index is expected.
const CameraCase kCameras[] = {
    {"MainAndSub", {{1920, 1080}, {640, 360}}, 1, 0, 1},
    {"SubListedFirst", {{640, 360}, {1920, 1080}}, 1, 1, 0},
    {"MainOnly", {{1920, 1080}}, 1, 0, -1},
    {"OneSmallProfilePlaysAsBoth", {{640, 480}}, 1, 0, 0},
    {"MainTooTallIsIgnored", {{1280, 960}, {640, 360}}, 1, 1, 1},
    {"WiderMainWins", {{1920, 1080}, {2560, 1440}, {640, 360}}, 1, 1, 2},
    {"EqualWidthTallerWins", {{1920, 1080}, {1920, 1200}}, 1, 1, -1},
    {"FirstOfEqualOnesStays", {{1920, 1080}, {1920, 1080}, {320, 240}, {320, 240}}, 1, 0, 2},
    {"WiderSubWins", {{1920, 1080}, {352, 288}, {704, 576}}, 1, 0, 2},
    {"H265Counts", {{3840, 2160, H265}, {640, 360, H265}}, 1, 0, 1},
    {"JpegAndMissingEncoderAreSkipped",
     {{1920, 1080, JPEG}, {1920, 1080, 2, "src0", false}, {640, 360}}, 1, 2, 2},
    {"NothingPlayable", {{1920, 1080, JPEG}}, -1, -1, -1},
    {"NoProfiles", {}, -1, -1, -1},
    {"AboveTheMainLimitIsIgnored", {{12000, 1080}, {640, 360}}, 1, 1, 1},
    // Two profiles of one size class: still one class, both streams the same.
    {"OneClassTwice", {{640, 480}, {640, 480}}, 1, 0, 0},
    // Sub-sized profiles of several classes: the widest plays as main, the
    // lightest other class as sub.
    {"SeveralClassesOnly", {{640, 480}, {1280, 720}, {320, 240}}, 1, 1, 2},
    {"TwoClassesOnly", {{704, 576}, {352, 288}}, 1, 0, 1},
};

// The case name becomes part of the test name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Profiles, CameraChoice, ::testing::ValuesIn(kCameras),
                         [](const auto &info) { return std::string(info.param.name); });

struct RecorderCase {
    const char *name;
    std::vector<P> profiles;
    const char *source;
    int main;
    int sub;
};

void PrintTo(const RecorderCase &c, std::ostream *os) { *os << c.name; }

class RecorderChoice : public ::testing::TestWithParam<RecorderCase> {};

TEST_P(RecorderChoice, PicksWithinTheSource)
{
    const RecorderCase &c = GetParam();
    const auto profiles = make(c.profiles);
    // -2 is neither an index nor the "none" value -1, so an output the call fails to set cannot
    // pass for a result.
    int32_t main = -2, sub = -2;
    onvifc_profiles_parse_for_source(profiles.data(), static_cast<int32_t>(profiles.size()),
                                     c.source, &main, &sub);
    EXPECT_EQ(main, c.main);
    EXPECT_EQ(sub, c.sub);
}

// WiderWinsThenTaller: 1920 x 1080 at index 1 beats 1280 x 720, and its equal at index 2 does not
// displace it. For the sub stream both candidates are 352 wide, so the 288 lines at index 4 beat
// the 240 at index 3.
const RecorderCase kRecorders[] = {
    {"MainAndSub", {{1920, 1080, 2, "a"}, {704, 576, 2, "a"}}, "a", 0, 1},
    {"OtherSourcesDoNotCount", {{1920, 1080, 2, "b"}, {704, 576, 2, "a"}}, "a", -1, 1},
    {"H265IsNotUsed", {{1920, 1080, H265, "a"}, {704, 576, H265, "a"}}, "a", -1, -1},
    {"1088LinesIsMain", {{1920, 1088, 2, "a"}}, "a", 0, -1},
    {"AboveFullHdIsIgnored", {{2560, 1440, 2, "a"}, {352, 288, 2, "a"}}, "a", -1, 1},
    {"WiderThan720ButShortIsIgnored", {{960, 540, 2, "a"}}, "a", -1, -1},
    {"WiderWinsThenTaller",
     {{1280, 720, 2, "a"}, {1920, 1080, 2, "a"}, {1920, 1080, 2, "a"}, {352, 240, 2, "a"},
      {352, 288, 2, "a"}},
     "a", 1, 4},
};

INSTANTIATE_TEST_SUITE_P(Profiles, RecorderChoice, ::testing::ValuesIn(kRecorders),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
