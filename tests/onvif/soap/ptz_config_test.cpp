// PTZ control, the resolution-code table, abilities and configuration against
// the ONVIF device emulator: what reaches the device for each command and
// block, and what the blocks read back.
#include "emulator_log.h"
#include "onvif_channels.h"
#include "onvif_config.h"
#include "onvif_device.h"
#include "onvif_emulator.h"
#include "onvif_login.h"
#include "onvif_resolution.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Both profile texts lack their closing brace, which camera() adds after the extra members. A test
// overrides a value by repeating its key, as with a second "bitrate", and counts on the later one
// being used.
const std::string kMainProfile =
    "{\"token\": \"main\", \"width\": 1920, \"height\": 1080, \"fps\": 25, \"bitrate\": 4096, "
    "\"gov\": 50, \"quality\": 4, \"ptz\": true, \"resolutions\": [[1920, 1080], [1280, 720], "
    "[1280, 360]], \"frame_rate_range\": [1, 30], \"h264_profiles\": [\"Main\", \"Extended\"]";
const std::string kSubProfile =
    "{\"token\": \"sub\", \"width\": 640, \"height\": 480, \"fps\": 15, \"bitrate\": 512, "
    "\"gov\": 30, \"quality\": 3, \"resolutions\": [[640, 480], [704, 480]], "
    "\"interval_range\": [2, 12]";

// One camera at 127.0.0.1 with a main and a sub profile; main_extra and
// sub_extra add members to the profiles, device_extra to the device.
std::string camera(const std::string &main_extra = "", const std::string &sub_extra = "",
                   const std::string &device_extra = "")
{
    return "[{\"address\": \"127.0.0.1\", \"profiles\": [" + kMainProfile + main_extra + "}, " +
           kSubProfile + sub_extra + "}]" + device_extra + "}]";
}

// Fixture for tests that log in to a fresh emulator. start() brings up the device, logs in and
// loads the profiles; the test then calls the library and compares the device's request log,
// through last() or emulator_, with what it expects.
class OnvifControl : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(ONVIF_SDK_Init(), 1); }

    // Runs before the fixture's members are destroyed, so the latest emulator is still up while
    // the logins are closed.
    void TearDown() override
    {
        for (int32_t id : logins_)
            onvifc_logout(id);
    }

    // A camera login with its channel model built, as a live start builds it.
    int32_t start(const std::string &devices, bool with_model = true)
    {
        // A second start() in one test replaces the emulator, which ends the earlier device and
        // starts an empty request log. The earlier login stays in logins_ until TearDown().
        emulator_ = std::make_unique<OnvifEmulator>(devices);
        if (!emulator_->start())
            return -1;
        // The port is known only after start() has read the READY line, so the login cannot come
        // earlier.
        const int32_t id = onvifc_login("127.0.0.1", emulator_->port(), "admin", "admin", 0, 2, 0);
        // Stored before any check, so a login whose profiles fail to load is still logged out.
        logins_.push_back(id);
        if (id > 0 && with_model && onvifc_load_profiles(id, "test") != 1)
            return -1;
        return id;
    }

    std::string last(const std::string &operation) { return last_request(*emulator_, operation); }

    // The record of a login, held while the test looks at it.
    struct Record {
        // Taken in the constructor and given back in the destructor. As a local of the test body,
        // a Record lets go of the node before TearDown() logs the device out.
        st_devNode *node;
        explicit Record(int32_t id) : node(onvifc_GetDevbyID(onvifc_global()->dev_list, id, "test")) {}
        ~Record() { onvifc_release_node(node); }
    };

    std::unique_ptr<OnvifEmulator> emulator_;
    std::vector<int32_t> logins_;
};

// ---- PTZ ----

struct MoveCase {
    const char *name;
    const char *manufacturer;
    int32_t command, speed;
    // Kept as text so that a row can tell "0", a value that is sent, from "None". A pan of "None"
    // stands for the tilt as well.
    const char *pan, *tilt, *zoom; // logged values; "None" when not sent
};

void PrintTo(const MoveCase &c, std::ostream *os) { *os << c.name; }

class PtzMove : public OnvifControl, public ::testing::WithParamInterface<MoveCase> {};

// Runs one command per row against a device of the given manufacturer and checks the single
// ContinuousMove it causes. The manufacturer matters because the TOPSEE rows expect another speed
// scale.
TEST_P(PtzMove, SendsTheVelocityOfTheCommandAndSpeed)
{
    const MoveCase &c = GetParam();
    const int32_t id = start(camera("", "", std::string(", \"device_information\": "
                                                        "{\"Manufacturer\": \"") +
                                                c.manufacturer + "\"}"));
    ASSERT_GT(id, 0);
    ASSERT_EQ(ONVIF_SDK_PTZ_Control(id, 0, c.command, c.speed, 0, 0, 0, 0), 1);
    const std::string move = last("ContinuousMove");
    EXPECT_EQ(logged(move, "profile"), "main");
    // The log has null for a member the request did not carry, so the move is sent without a
    // timeout.
    EXPECT_EQ(logged(move, "timeout"), "null");
    // Maps the log's "null" to the table's "None", so that an absent value compares equal on both
    // sides.
    const auto value = [&](const char *key) {
        const std::string text = logged(move, key);
        return text == "null" ? std::string("None") : text;
    };
    if (strcmp(c.pan, "None") == 0) {
        EXPECT_EQ(value("pan"), "None");
        EXPECT_EQ(value("tilt"), "None");
    } else {
        // Compared as floats, since 0.7 and its like have no exact binary form and may be logged
        // with other digits.
        EXPECT_FLOAT_EQ(logged_number(move, "pan"), atof(c.pan));
        EXPECT_FLOAT_EQ(logged_number(move, "tilt"), atof(c.tilt));
    }
    if (strcmp(c.zoom, "None") == 0)
        EXPECT_EQ(value("zoom"), "None");
    else
        EXPECT_FLOAT_EQ(logged_number(move, "zoom"), atof(c.zoom));
}

// Ordinary devices get a tenth of the speed: command 2 at speed 5 gives pan -0.5. Left and down
// are negative, and a diagonal uses the same size on both axes. Zoom at speed 0 counts as 5,
// giving 0.5. TOPSEE devices get the undivided number, so 5 becomes -5 for left and 0 becomes 5
// for zooming in.
const MoveCase kMoves[] = {
    {"LeftAtFiveIsMinusHalf", "Emulated", 2, 5, "-0.5", "0", "None"},
    {"UpAtTen", "Emulated", 0, 10, "0", "1", "None"},
    {"DownAtOne", "Emulated", 1, 1, "0", "-0.1", "None"},
    {"RightAtTwo", "Emulated", 3, 2, "0.2", "0", "None"},
    {"UpLeftAtThree", "Emulated", 4, 3, "-0.3", "0.3", "None"},
    {"DownLeftAtFour", "Emulated", 5, 4, "-0.4", "-0.4", "None"},
    {"UpRightAtSix", "Emulated", 6, 6, "0.6", "0.6", "None"},
    {"DownRightAtSeven", "Emulated", 7, 7, "0.7", "-0.7", "None"},
    {"ZoomInAtZeroIsHalfWithoutPanTilt", "Emulated", 8, 0, "None", "None", "0.5"},
    {"ZoomOutAtEight", "Emulated", 9, 8, "None", "None", "-0.8"},
    {"TopseeTakesTheSpeedItself", "TOPSEE Technology", 2, 5, "-5", "0", "None"},
    {"TopseeSpeedZeroIsFive", "TOPSEE Technology", 8, 0, "None", "None", "5"},
};

INSTANTIATE_TEST_SUITE_P(Commands, PtzMove, ::testing::ValuesIn(kMoves),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(OnvifControl, CommandsTenToFifteenMoveWithoutVelocity)
{
    const int32_t id = start(camera());
    ASSERT_GT(id, 0);
    // Command 12 stands in for the range. The device still gets a ContinuousMove, but one without
    // a velocity, although speed 5 was passed.
    ASSERT_EQ(ONVIF_SDK_PTZ_Control(id, 0, 12, 5, 0, 0, 0, 0), 1);
    EXPECT_EQ(logged(last("ContinuousMove"), "velocity"), "false");
}

TEST_F(OnvifControl, StopFlagOneStopsPanTiltAndZoomAndTwoDoesNot)
{
    const int32_t id = start(camera());
    ASSERT_GT(id, 0);
    // The last argument decides here: with 1 the call becomes a Stop for both axes and the zoom,
    // and command 3 is not carried out as a move.
    ASSERT_EQ(ONVIF_SDK_PTZ_Control(id, 0, 3, 5, 0, 0, 0, 1), 1);
    const std::string stop = last("Stop");
    EXPECT_EQ(logged(stop, "pan_tilt"), "true");
    EXPECT_EQ(logged(stop, "zoom_stop"), "true");
    EXPECT_EQ(count_requests(*emulator_, "ContinuousMove"), 0u);

    // The same command with 2 goes out as a move. The log is cumulative, so the Stop count of 1
    // below is still the one from the first call.
    ASSERT_EQ(ONVIF_SDK_PTZ_Control(id, 0, 3, 5, 0, 0, 0, 2), 1);
    EXPECT_EQ(count_requests(*emulator_, "ContinuousMove"), 1u);
    EXPECT_EQ(count_requests(*emulator_, "Stop"), 1u);
}

// Walks one preset through its life in the order the device needs: command 16 stores it, 18 goes
// to it and 17 removes it. The number 3 passed in the speed position becomes both token and name.
TEST_F(OnvifControl, PresetNumberIsItsTokenAndName)
{
    const int32_t id = start(camera());
    ASSERT_GT(id, 0);
    ASSERT_EQ(ONVIF_SDK_PTZ_Control(id, 0, 16, 3, 0, 0, 0, 0), 1);
    const std::string set = last("SetPreset");
    EXPECT_EQ(logged(set, "token"), "3");
    EXPECT_EQ(logged(set, "name"), "3");
    // The 9 after the preset number does not reach the device as a speed, which the "speed" check
    // below confirms.
    ASSERT_EQ(ONVIF_SDK_PTZ_Control(id, 0, 18, 3, 9, 0, 0, 0), 1);
    EXPECT_EQ(logged(last("GotoPreset"), "known"), "true");
    EXPECT_EQ(logged(last("GotoPreset"), "speed"), "false");
    ASSERT_EQ(ONVIF_SDK_PTZ_Control(id, 0, 17, 3, 0, 0, 0, 0), 1);
    EXPECT_EQ(logged(last("RemovePreset"), "known"), "true");
    // The device refuses to go to the removed preset.
    EXPECT_EQ(ONVIF_SDK_PTZ_Control(id, 0, 18, 3, 0, 0, 0, 0), ONVIF_SDK_ERR_FAILED);
    // Beyond the presets nothing is sent.
    const size_t before = emulator_->requests().size();
    EXPECT_EQ(ONVIF_SDK_PTZ_Control(id, 0, 19, 3, 0, 0, 0, 0), 1);
    // Mode "none" sends no clock request either, so the log stays as it was.
    EXPECT_EQ(emulator_->requests().size(), before);
}

// Takes away one precondition at a time and expects a failure each time: no loaded profiles, an id
// that no login returned, a channel outside the model, and a main profile without PTZ.
TEST_F(OnvifControl, PtzNeedsAModelAChannelAndAPtzConfiguration)
{
    const int32_t without_model = start(camera(), false);
    ASSERT_GT(without_model, 0);
    EXPECT_EQ(ONVIF_SDK_PTZ_Control(without_model, 0, 2, 5, 0, 0, 0, 0), ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(ONVIF_SDK_PTZ_Control(9999, 0, 2, 5, 0, 0, 0, 0), ONVIF_SDK_ERR_FAILED);

    const int32_t id = start(camera());
    ASSERT_GT(id, 0);
    // The camera has a single channel, 0, so 1 and -1 lie just outside the range on either side.
    EXPECT_EQ(ONVIF_SDK_PTZ_Control(id, 1, 2, 5, 0, 0, 0, 0), ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(ONVIF_SDK_PTZ_Control(id, -1, 2, 5, 0, 0, 0, 0), ONVIF_SDK_ERR_FAILED);

    // The repeated "ptz" member overrides the true in kMainProfile. This start() also begins a new
    // log, so the count below covers this last device only.
    const int32_t no_ptz = start(camera(", \"ptz\": false"));
    ASSERT_GT(no_ptz, 0);
    EXPECT_EQ(ONVIF_SDK_PTZ_Control(no_ptz, 0, 2, 5, 0, 0, 0, 0), ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(count_requests(*emulator_, "ContinuousMove"), 0u);
}

// ---- resolution codes ----

struct SizeCase {
    const char *name;
    int32_t width, height;
    // ONVIF_SDK_ERR_FAILED for a size that has no code.
    int32_t code;
    // In the rows below, 1 marks the form with fewer lines (480 for 576, 240 for 288, 120 for 144)
    // and 2 marks 720 wide instead of 704. The two add up, so 720 x 480 has 3.
    uint8_t flags;
};

void PrintTo(const SizeCase &c, std::ostream *os) { *os << c.name; }

class ResolutionCode : public ::testing::TestWithParam<SizeCase> {};

// Checks the table in both directions: the size must give the code and flags, and these must give
// back exactly the same size.
TEST_P(ResolutionCode, SizeGivesCodeAndFlagsAndBack)
{
    const SizeCase &c = GetParam();
    uint8_t flags = 0;
    EXPECT_EQ(onvifc_size_to_code(c.width, c.height, &flags), c.code);
    EXPECT_EQ(flags, c.flags);
    // A size without a code has nothing to convert back.
    if (c.code < 0)
        return;
    int32_t w = 0, h = 0;
    ASSERT_EQ(onvifc_code_to_size(c.code, flags, &w, &h), 1);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
}

// 960 x 480, 640 x 720 and 1280 x 360 all have 460800 pixels, so the pixel count alone cannot
// identify a size. The first two must get their own codes, 10 and 25, and the third must be
// refused.
const SizeCase kSizes[] = {
    {"D1", 704, 576, 0, 0},
    {"D1At480Lines", 704, 480, 0, 1},
    {"D1At720Wide", 720, 576, 0, 2},
    {"D1At720WideAnd480Lines", 720, 480, 0, 3},
    {"HalfD1Wide", 704, 288, 1, 0},
    {"HalfD1WideAt240Lines", 704, 240, 1, 1},
    {"HalfD1High", 352, 576, 2, 0},
    {"HalfD1HighAt480Lines", 352, 480, 2, 1},
    {"Cif", 352, 288, 3, 0},
    {"CifAt240Lines", 352, 240, 3, 1},
    {"Qcif", 176, 144, 4, 0},
    {"QcifAt120Lines", 176, 120, 4, 1},
    {"Vga", 640, 480, 5, 0},
    {"Wide960At480Lines", 960, 480, 10, 1},
    {"Hd720", 1280, 720, 11, 0},
    {"Hd1080", 1920, 1080, 14, 0},
    {"FourK", 4096, 2160, 24, 0},
    {"SharesItsCountWith960x480", 640, 720, 25, 0},
    {"SharesACountButIsNoTableSize", 1280, 360, ONVIF_SDK_ERR_FAILED, 0},
    {"Height1088IsNotInTheTable", 1920, 1088, ONVIF_SDK_ERR_FAILED, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, ResolutionCode, ::testing::ValuesIn(kSizes),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ResolutionCodeSize, FlagsOnlyChangeTheCodesThatHaveTheOtherForm)
{
    int32_t w = 0, h = 0;
    // Code 14 has one form only, so both flags set at once change nothing.
    ASSERT_EQ(onvifc_code_to_size(14, 3, &w, &h), 1);
    // Packs both numbers into one comparison: 1920 x 1080 becomes 19201080. This stays unambiguous
    // while the height is below 10000.
    EXPECT_EQ(w * 10000 + h, 1920 * 10000 + 1080);
    // Code 1 has a form with fewer lines but none that is 720 wide, so flag 2 leaves it at 704 x
    // 288.
    ASSERT_EQ(onvifc_code_to_size(1, 2, &w, &h), 1);
    EXPECT_EQ(w * 10000 + h, 704 * 10000 + 288);
    // 26 is one past 25, the highest code in kSizes, and -1 is one below the lowest.
    EXPECT_EQ(onvifc_code_to_size(26, 0, &w, &h), ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(onvifc_code_to_size(-1, 0, &w, &h), ONVIF_SDK_ERR_FAILED);
}

// ---- abilities ----

int32_t field(const std::vector<uint8_t> &buffer, size_t index)
{
    // The index counts 32-bit fields, not bytes: field 3 is bytes 12 to 15. memcpy avoids reading
    // an int32_t through a byte pointer that may not be aligned for it.
    int32_t v;
    memcpy(&v, buffer.data() + 4 * index, 4);
    return v;
}

int32_t at(const std::vector<uint8_t> &buffer, size_t offset)
{
    // Takes a byte offset, unlike field(): at(block, 12) reads the same value as field(block, 3).
    int32_t v;
    memcpy(&v, buffer.data() + offset, 4);
    return v;
}

void put(std::vector<uint8_t> &buffer, size_t offset, int32_t v)
{
    // The offset is in bytes, as for at(). The vector must already reach four bytes past it, since
    // nothing here grows it.
    memcpy(buffer.data() + offset, &v, 4);
}

TEST_F(OnvifControl, GeneralAbilityCountsChannelsAndAudioSources)
{
    const int32_t id = start(camera("", "", ", \"audio_sources\": 2"));
    ASSERT_GT(id, 0);
    // A fill of 0xEE sets bytes the call left alone apart from zeros it wrote.
    std::vector<uint8_t> block(160, 0xEE);
    ASSERT_EQ(ONVIF_SDK_GetDevAbility(id, 0, 0, block.data(), 160, 0), 1);
    EXPECT_EQ(field(block, 0), 1);
    EXPECT_EQ(field(block, 3), 2);
    EXPECT_EQ(block[4], 0xEE); // untouched
}

// The masks have one bit per resolution code. Field 37 holds the main stream's codes, and field 69
// plus a main code holds the sub stream's codes that go with that main size.
TEST_F(OnvifControl, EncodingAbilityHoldsTheCodesOfBothStreams)
{
    const int32_t id = start(camera());
    ASSERT_GT(id, 0);
    std::vector<uint8_t> block(4500, 0);
    // Field 1093, checked last, ends at byte 4376, so it lies inside the 4500 bytes.
    ASSERT_EQ(ONVIF_SDK_GetDevAbility(id, 3, 0, block.data(), 4500, 0), 1);
    EXPECT_EQ(field(block, 1), 49152);
    // Main: 1920 x 1080 (14) and 1280 x 720 (11); 1280 x 360 has no code.
    EXPECT_EQ(field(block, 37), (1 << 14) | (1 << 11));
    // Sub under each main code: 640 x 480 (5) and 704 x 480 (0).
    EXPECT_EQ(field(block, 69 + 14), (1 << 5) | (1 << 0));
    EXPECT_EQ(field(block, 69 + 11), (1 << 5) | (1 << 0));
    // The main stream does not offer 640 x 480 (code 5), so the entry under that code stays empty.
    EXPECT_EQ(field(block, 69 + 5), 0);
    EXPECT_EQ(field(block, 1093), 0x180);
}

TEST_F(OnvifControl, AbilityAndConfigurationCheckTheirArguments)
{
    const int32_t id = start(camera());
    ASSERT_GT(id, 0);
    // Sized for the largest request in this test and filled with a pattern, so that one comparison
    // can show that no call below wrote to it.
    std::vector<uint8_t> block(4608, 0x5A);
    // Each length here is one byte short of the size the other tests pass: 160, 2816, 4608 and 16.
    // The second call has the right length but names channel 1, which the camera lacks.
    EXPECT_EQ(ONVIF_SDK_GetDevAbility(id, 0, 0, block.data(), 159, 0), ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(ONVIF_SDK_GetDevAbility(id, 0, 1, block.data(), 160, 0), ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(ONVIF_SDK_GetDevAbility(id, 0, 0, nullptr, 160, 0), ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(ONVIF_SDK_GetDevConfig(id, 53, 0, block.data(), 2815, 0), ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(ONVIF_SDK_SetDevConfig(id, 6, 0, block.data(), 4607, 0), ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(ONVIF_SDK_Get_IFrameRange(id, 0, block.data(), 15), ONVIF_SDK_ERR_FAILED);
    // Commands without a block are accepted and touch nothing.
    EXPECT_EQ(ONVIF_SDK_GetDevAbility(id, 7, 0, block.data(), 10, 0), 1);
    EXPECT_EQ(ONVIF_SDK_GetDevConfig(id, 99, 0, block.data(), 10, 0), 1);
    EXPECT_EQ(ONVIF_SDK_SetDevConfig(id, 0, 0, block.data(), 368, 0), 1);
    EXPECT_EQ(block, std::vector<uint8_t>(4608, 0x5A));

    // Without loaded profiles even command 7, accepted above with a 10-byte buffer, has to fail.
    const int32_t without_model = start(camera(), false);
    EXPECT_EQ(ONVIF_SDK_GetDevAbility(without_model, 0, 0, block.data(), 160, 0),
              ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(ONVIF_SDK_GetDevAbility(without_model, 7, 0, block.data(), 10, 0),
              ONVIF_SDK_ERR_FAILED);
}

// ---- configuration ----

TEST_F(OnvifControl, GeneralConfigurationTellsTheVideoStandardByFrameRate)
{
    // Each round starts its own device. A top frame rate of 30 must read as 1 at byte 164, and a
    // top rate of 25 as 0.
    for (const char *range : {"[1, 30]", "[1, 25]"}) {
        const int32_t id = start(camera(std::string(", \"frame_rate_range\": ") + range));
        ASSERT_GT(id, 0);
        std::vector<uint8_t> block(368, 0xEE);
        ASSERT_EQ(ONVIF_SDK_GetDevConfig(id, 0, 0, block.data(), 368, 0), 1);
        EXPECT_EQ(at(block, 164), std::string(range) == "[1, 30]" ? 1 : 0) << range;
    }
}

TEST_F(OnvifControl, EncoderReadFillsBothStreamBlocks)
{
    const int32_t id = start(camera());
    ASSERT_GT(id, 0);
    std::vector<uint8_t> block(2816, 0xEE);
    // Command 53 returns one block per stream, the sub block 44 bytes after the main one. Within a
    // block the encoding is at 0, the size code at 4, quality at 12, frame rate at 16, bit rate at
    // 20 and GOP at 24.
    ASSERT_EQ(ONVIF_SDK_GetDevConfig(id, 53, 0, block.data(), 2816, 0), 1);
    // The third entry is read from the block itself, so the loop can step through all seven fields
    // without judging offset 8, which is checked separately below.
    const int32_t main[] = {7, 14, at(block, 8), 4, 25, 4096, 50};
    // The sub stream keeps its GOP in the encoding interval (range 2 to 12).
    const int32_t sub[] = {7, 5, at(block, 52), 3, 15, 512, 1};
    for (int i = 0; i < 7; i++) {
        EXPECT_EQ(at(block, 4 * i), main[i]) << "main field at " << 4 * i;
        EXPECT_EQ(at(block, 44 + 4 * i), sub[i]) << "sub field at " << 4 * i;
    }
    EXPECT_EQ(at(block, 8), static_cast<int32_t>(0xEEEEEEEE)); // untouched
    EXPECT_EQ(block[40], 0);                                     // no live session
    EXPECT_EQ(block[88], 0xEE);                                  // behind the blocks
    Record record(id);
    // 0x3F has six bits set, as many as the fields the read filled: seven in the loop less the
    // untouched one.
    EXPECT_EQ(record.node->encoder_mask[0], 0x3F);
}

TEST_F(OnvifControl, EncoderWriteChangesOnlyTheFieldsTheReadFilled)
{
    // The main stream's rate control has no bit-rate limit, so the read
    // leaves that field out and the write must leave it as the device has it.
    const int32_t id = start(camera(", \"bitrate\": 0"));
    ASSERT_GT(id, 0);
    std::vector<uint8_t> block(2816, 0);
    ASSERT_EQ(ONVIF_SDK_GetDevConfig(id, 53, 0, block.data(), 2816, 0), 1);
    // -1 tells the caller that the read could not fill this field.
    EXPECT_EQ(at(block, 20), -1);
    put(block, 4, 11);    // 1280 x 720
    put(block, 16, 12);   // frame rate
    // A value that differs from the device's, so it would show in the request if the write took it
    // up.
    put(block, 20, 999);  // bit rate: not filled by the read
    put(block, 24, 20);   // GOP
    put(block, 12, 6);    // quality
    ASSERT_EQ(ONVIF_SDK_SetDevConfig(id, 53, 0, block.data(), 2816, 0), 1);

    // Later lines overwrite earlier ones, so each string ends up with the last write for its
    // stream. A token other than "vec_main" counts as the sub stream.
    std::string main_set, sub_set;
    for (const std::string &line : emulator_->requests()) {
        if (line.find("\"operation\": \"SetVideoEncoderConfiguration\"") == std::string::npos)
            continue;
        (logged(line, "token") == "vec_main" ? main_set : sub_set) = line;
    }
    EXPECT_EQ(logged(main_set, "width"), "1280");
    EXPECT_EQ(logged(main_set, "height"), "720");
    EXPECT_EQ(logged(main_set, "fps"), "12");
    // Still the device's own 0, not the 999 put into the block.
    EXPECT_EQ(logged(main_set, "bitrate"), "0");
    EXPECT_EQ(logged(main_set, "gov"), "20");
    EXPECT_EQ(logged_number(main_set, "quality"), 6.0);
    EXPECT_EQ(logged(main_set, "encoding"), "H264");
    EXPECT_EQ(logged(main_set, "persist"), "true");
    // The sub block went back as read.
    EXPECT_EQ(logged(sub_set, "width"), "640");
    EXPECT_EQ(logged(sub_set, "bitrate"), "512");
    Record record(id);
    int32_t w = 0, h = 0;
    // The login's own record has to follow the write: it gives the new size without the profiles
    // being loaded again.
    onvifc_get_current_size(record.node, 0, &w, &h);
    EXPECT_EQ(w * 10000 + h, 1280 * 10000 + 720);
}

TEST_F(OnvifControl, EncoderWriteWithoutReadOnlySetsTheEncoding)
{
    const int32_t id = start(camera());
    ASSERT_GT(id, 0);
    // No read comes before this write, so no field counts as filled. The size code 11 and the
    // frame rate 5 must be ignored, and only the encoding, 8 for H.265, may change.
    std::vector<uint8_t> block(2816, 0);
    put(block, 0, 8);
    put(block, 4, 11);
    put(block, 16, 5);
    ASSERT_EQ(ONVIF_SDK_SetDevConfig(id, 53, 0, block.data(), 2816, 0), 1);
    const std::string set = last("SetVideoEncoderConfiguration");
    EXPECT_EQ(logged(set, "encoding"), "H264"); // the sub block's compression 0
    std::string main_set;
    // Selects by token alone and keeps the newest line that carries it, which is the write to the
    // main stream.
    for (const std::string &line : emulator_->requests())
        if (logged(line, "token") == "vec_main")
            main_set = line;
    EXPECT_EQ(logged(main_set, "encoding"), "H265");
    // Size and frame rate go out with the values the device had, 1920 and 25, not those from the
    // block.
    EXPECT_EQ(logged(main_set, "width"), "1920");
    EXPECT_EQ(logged(main_set, "fps"), "25");
}

TEST_F(OnvifControl, GopKeptInTheEncodingIntervalIsReadAndWrittenThere)
{
    // No GOP-length range but an interval range: the GOP lives in the interval.
    const int32_t id = start(camera(", \"gov_range\": null, \"interval_range\": [1, 30], "
                                    "\"interval\": 7"));
    ASSERT_GT(id, 0);
    std::vector<uint8_t> block(2816, 0);
    ASSERT_EQ(ONVIF_SDK_GetDevConfig(id, 53, 0, block.data(), 2816, 0), 1);
    // The GOP field at byte 24 now shows the interval 7 instead of the profile's "gov" of 50.
    EXPECT_EQ(at(block, 24), 7);
    EXPECT_EQ(at(block, 44 + 24), 1); // the sub stream's interval
    put(block, 24, 9);
    ASSERT_EQ(ONVIF_SDK_SetDevConfig(id, 53, 0, block.data(), 2816, 0), 1);
    std::string main_set;
    for (const std::string &line : emulator_->requests())
        if (logged(line, "token") == "vec_main")
            main_set = line;
    // The 9 must arrive as the interval while the GOP length goes back as it was. Writing it to
    // both would change a setting the device does not offer a range for.
    EXPECT_EQ(logged(main_set, "interval"), "9");
    EXPECT_EQ(logged(main_set, "gov"), "50");
}

TEST_F(OnvifControl, IFrameRangeTakesTheIntervalRangeWhereTheGopIsKept)
{
    const int32_t id = start(camera(", \"gov_range\": [1, 150]"));
    ASSERT_GT(id, 0);
    std::vector<uint8_t> block(16, 0);
    // The 16 bytes are four numbers: lowest and highest for the main stream, then the same pair
    // for the sub stream.
    ASSERT_EQ(ONVIF_SDK_Get_IFrameRange(id, 0, block.data(), 16), 1);
    EXPECT_EQ(at(block, 0), 1);
    EXPECT_EQ(at(block, 4), 150);
    // The sub stream's interval range is 2 to 12 beside a GOP range.
    EXPECT_EQ(at(block, 8), 2);
    EXPECT_EQ(at(block, 12), 12);
}

// Each imaging entry is lowest, highest and current value. Contrast 50 of 0 to 200 reads as 25
// percent, and saturation 0 of -1 to 1 as 50. Sharpness 7.5 of 0 to 15 reads as 7, its fraction
// dropped.
TEST_F(OnvifControl, ColourIsScaledToAndFromTheDevicesRanges)
{
    const int32_t id = start(camera("", "",
                                    ", \"imaging\": {\"Brightness\": [0, 100, 50], "
                                    "\"ColorSaturation\": [-1, 1, 0], \"Contrast\": [0, 200, 50], "
                                    "\"Sharpness\": [0, 15, 7.5]}"));
    ASSERT_GT(id, 0);
    std::vector<uint8_t> block(4608, 0xEE);
    ASSERT_EQ(ONVIF_SDK_GetDevConfig(id, 6, 0, block.data(), 4608, 0), 1);
    EXPECT_EQ(at(block, 0), 1);
    EXPECT_EQ(at(block, 4), 50);
    EXPECT_EQ(at(block, 8), 25);
    EXPECT_EQ(at(block, 12), 50);
    EXPECT_EQ(at(block, 16), 0);
    EXPECT_EQ(at(block, 20), 7);
    EXPECT_EQ(at(block, 48), 24);
    EXPECT_EQ(at(block, 72), 0);
    // The read must not write from byte 76 on, although the buffer has 4608 bytes.
    EXPECT_EQ(block[76], 0xEE);

    put(block, 4, 80);
    put(block, 8, 50);
    put(block, 12, 100);
    put(block, 20, 15);
    // The way back uses the same ranges: contrast 50 becomes 100 of 200, saturation 100 becomes
    // the upper end 1.0, and sharpness 15 stays 15.
    ASSERT_EQ(ONVIF_SDK_SetDevConfig(id, 6, 0, block.data(), 4608, 0), 1);
    const std::string set = last("SetImagingSettings");
    EXPECT_FLOAT_EQ(logged_number(set, "Brightness"), 80.0);
    EXPECT_FLOAT_EQ(logged_number(set, "Contrast"), 100.0);
    EXPECT_FLOAT_EQ(logged_number(set, "ColorSaturation"), 1.0);
    EXPECT_FLOAT_EQ(logged_number(set, "Sharpness"), 15.0);
    EXPECT_EQ(logged(set, "persist"), "false");
    EXPECT_EQ(logged(set, "source"), "src0");
}

// ---- the emulator held to a client nobody here wrote ----

TEST(ControlFixture, TheNpmOnvifClientTakesEveryControlAnswer)
{
    // The checking script sits in a folder beside the emulator script, so its path is made by
    // cutting the file name off the emulator's path.
    const std::string emulator = ONVIF_DEVICE_EMULATOR;
    const std::string folder = emulator.substr(0, emulator.rfind('/')) + "/fixture-validation";
    // Node and its package are optional on a test machine, so their absence skips the test instead
    // of failing it.
    if (access("/usr/bin/node", X_OK) != 0 ||
        access((folder + "/node_modules/onvif").c_str(), F_OK) != 0)
        GTEST_SKIP() << "node or the npm package onvif is not installed";
    OnvifEmulator peer("[{\"address\": \"127.0.0.1\", \"auth\": \"wsse\", \"profiles\": "
                       "[{\"token\": \"main\", \"width\": 1920, \"height\": 1080, "
                       "\"ptz\": true}]}]");
    ASSERT_TRUE(peer.start());
    // Standard error is merged into the pipe, so the assertion on the exit status can show the
    // client's own messages.
    const std::string command = "/usr/bin/node " + folder +
                                "/check_control_with_onvif_npm.js 127.0.0.1 " +
                                std::to_string(peer.port()) +
                                " admin admin http://127.0.0.1:8180/onvif_notify_server/ 2>&1";
    FILE *p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string output;
    char chunk[4096];
    size_t n;
    // Reads until end of file before pclose(), so that a long output cannot fill the pipe and
    // block the client.
    while ((n = fread(chunk, 1, sizeof chunk, p)) > 0)
        output.append(chunk, n);
    const int status = pclose(p);
    // A client killed by a signal has no exit status, so WIFEXITED has to hold before the status
    // is compared with 0.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

    // What the client sent was read as it meant it.
    const std::string move = last_request(peer, "ContinuousMove");
    EXPECT_FLOAT_EQ(logged_number(move, "pan"), -0.5);
    EXPECT_EQ(logged(last_request(peer, "Stop"), "pan_tilt"), "true");
    EXPECT_EQ(logged(last_request(peer, "SetPreset"), "token"), "3");
    EXPECT_EQ(logged(last_request(peer, "GotoPreset"), "known"), "true");
    EXPECT_EQ(logged(last_request(peer, "RemovePreset"), "known"), "true");
    EXPECT_FLOAT_EQ(logged_number(last_request(peer, "SetImagingSettings"), "Brightness"), 60.0);
    // The consumer address handed to the script on its command line must reach the device
    // unchanged.
    EXPECT_EQ(logged(last_request(peer, "Subscribe"), "consumer"),
              "http://127.0.0.1:8180/onvif_notify_server/");
    EXPECT_EQ(logged(last_request(peer, "Unsubscribe"), "known"), "true");
    EXPECT_EQ(count_requests(peer, "CreatePullPointSubscription"), 1u);
}

} // namespace
