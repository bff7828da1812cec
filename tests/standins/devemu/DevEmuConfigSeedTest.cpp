// The configuration records a device of the demo world holds before anything
// was written, read through a session: one case per seeded block, with the
// fields the configuration pages show.
#include "DevEmuConfigFields.h"
#include "DevEmuTestSupport.h"
#include "DevEmuWorldFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Apart from the other test files, which share compilation units with it.
namespace seed_test {

// The demo world's devices.
constexpr int kCamera = 1;            // the maker's first camera: alarm input and output, sound
constexpr int kRecorder = 2;          // 4 analog channels, 4 alarm inputs, 1 output
constexpr int kNetworkRecorder = 3;   // 4 digital channels, no alarms
// A contrast to kCamera in the 0x200C record: bytes 2 and 4 are 1 there and 0 here, and the number
// at 9868 is 40000 here against 20000 there.
constexpr int kDoorCamera = 4;

// Base of the service records' command numbers. A service's own number is added to it, so e-mail,
// number 3, is asked for with 0x3003.
constexpr int kService = 0x3000;
// The number is negative, so only its low 12 bits are added and the command stays between 0x3000
// and 0x3FFF: -1004 & 0xFFF is 3092 (0xC14), which gives 0x3C14. Adding -1004 itself would land
// below the base.
constexpr int kKeyboard = kService + (-1004 & 0xFFF);

// The whole text the ConfigurationFile row expects at offset 68. It has to stay an array: that row
// takes the length from sizeof less the terminator, and sizeof of a pointer would give the
// pointer's size instead.
const char kRecorderFile[] =
    "[Device]\nName=Demo 4-channel recorder\nModel=DVR-4CH\nVersion=V1.0.0\nSerial=ZDEMO0000002\n"
    "Channels=4\nAlarmIn=4\nAlarmOut=1\n";

// Digital channel blocks and source entries of the network recorder.
constexpr int DigitalBlock(int channel) { return 168 + 19356 * channel; }
// The sources start 20 bytes into a channel's block and lie 604 bytes apart, so source 1 of
// channel 3 is at 168 + 19356 * 3 + 20 + 604 = 58860. Thirty-two blocks end at 168 + 19356 * 32 =
// 619560, where the DigitalChannels row reads its next number.
constexpr int DigitalSource(int channel, int source) { return DigitalBlock(channel) + 20 + 604 * source; }
// Thirty-two blocks of 360 bytes end at 16 + 11520 = 11536, which is where the Display row finds
// the first channel name. Within a block that row reads 28-byte pieces at 0, 28, 224 and 252, and
// then a text at 280.
constexpr int OsdBlock(int channel) { return 16 + 360 * channel; }
// The first four bytes hold the number of entries. With 256 entries of 400 bytes the record comes
// to 4 + 102400 = 102404 bytes, the size the FoundDevices row asks for.
constexpr int FoundEntry(int index) { return 4 + 400 * index; }
// Thirty-two blocks of 1560 bytes end at 28 + 49920 = 49948, where the alarm input rows read the
// device's own part. Camera 3 starts at 28 + 4680 = 4708, and its channel mask 8 bytes later is 1
// << 3.
constexpr int CameraAlarm(int index) { return 28 + 1560 * index; }

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores. The command and channel go to GetConfig as they stand, with -1
// where the row picks no channel. The size is the record's exact length in bytes, while the fields
// are only a selection: a byte that no field covers is not checked.
struct SSeedCase {
    const char* name;
    int device;
    int command;
    int channel;
    int size;
    std::vector<SField> fields;
};

// The table is built on the first call, not as a global, so it does not depend on the order in
// which globals of different files are set up. Its fields hold plain pointers to their texts. That
// works because the texts are string literals or kRecorderFile, which live as long as the program;
// a pointer into a temporary string would dangle by the time a test reads it.
const std::vector<SSeedCase>& SeedCases() {
    // Many rows also read the entry just behind the last filled one, to show that the list ends
    // there. Six devices are found, so FoundEntry(6) has an empty name; the four channel states of
    // 214 bytes each are followed by an empty text at 856. A device or channel added to the demo
    // world moves these ends, so the counts and the empty entries must change together.
    static const std::vector<SSeedCase> cases = {
        {"AbilitiesOfACamera", kCamera, 0x2000, -1, 139,
         {ByteAt(2, 1), ByteAt(6, 1), ByteAt(7, 1), ByteAt(8, 1), ByteAt(16, 1), ByteAt(69, 1), ByteAt(9, 1),
          ByteAt(10, 1), ByteAt(21, 1), ByteAt(22, 1), ByteAt(31, 1), ByteAt(38, 1), ByteAt(44, 1), ByteAt(25, 0),
          ByteAt(41, 0), ByteAt(112, 0)}},
        {"AbilitiesOfARecorder", kRecorder, 0x2000, -1, 139,
         {ByteAt(2, 1), ByteAt(69, 1), ByteAt(9, 1), ByteAt(10, 1), ByteAt(25, 1), ByteAt(41, 1), ByteAt(16, 0),
          ByteAt(112, 0)}},
        {"AbilitiesOfANetworkRecorderWithoutAlarms", kNetworkRecorder, 0x2000, -1, 139,
         {ByteAt(6, 1), ByteAt(112, 1), ByteAt(69, 0), ByteAt(9, 0), ByteAt(10, 0), ByteAt(41, 1)}},
        {"General", kRecorder, 0x2007, -1, 8812,
         {ByteAt(0, 1), ByteAt(1, 0), IntAt(220, -480), IntAt(228, 6), TextAt(232, "English"),
          TextAt(232 + 64 * 5, "Spanish"), IntAt(8424, 2), TextAt(8428, "PAL"), TextAt(8492, "NTSC"),
          IntAt(8656, 1), IntAt(8732, 10), IntAt(8736, 0), IntAt(8740, 0), IntAt(8744, 0), IntAt(8748, 1),
          IntAt(8752, 0), IntAt(8756, 1), IntAt(8768, 3), IntAt(8772, 5), IntAt(8776, 0), IntAt(8780, 2),
          IntAt(8792, 10), IntAt(8796, 5), IntAt(8804, 3)}},
        {"Ptz", kRecorder, 0x200B, -1, 11796,
         {IntAt(3468, 3), TextAt(3472, "NONE"), TextAt(3504, "PELCOD"), TextAt(3536, "PELCOP"),
          TextAt(1548 + 60 * 3, "PELCOD"), IntAt(1580 + 60 * 3, 4), IntAt(1592 + 60 * 3, 8),
          IntAt(1596 + 60 * 3, 1), IntAt(1600 + 60 * 3, 0), IntAt(1604 + 60 * 3, 9600),
          TextAt(1548 + 60 * 4, "")}},
        {"Display", kRecorder, 0x200A, -1, 702544,
         {IntAt(8, 4), IntAt(12, 0), TextAt(11536, "CAM 1"), TextAt(11536 + 64 * 3, "CAM 4"),
          TextAt(11536 + 64 * 4, ""), IntAt(13584, 175), ByteAt(OsdBlock(1) + 25, 1), IntAt(OsdBlock(1) + 8, 1024),
          IntAt(OsdBlock(1) + 20, 2048), ByteAt(OsdBlock(1) + 28 + 25, 0), IntAt(OsdBlock(1) + 28 + 16, 8192),
          ByteAt(OsdBlock(1) + 224 + 25, 1), IntAt(OsdBlock(1) + 224 + 12, 7168), ByteAt(OsdBlock(1) + 252 + 25, 1),
          TextAt(OsdBlock(1) + 280, "CAM 2")}},
        {"CameraWithClearFogAndFishEye", kCamera, 0x200C, 0, 10464,
         {IntAt(9864, 3), IntAt(9868, 20000), IntAt(9872, 40000), IntAt(9876, 10000), ByteAt(2, 1), ByteAt(4, 1),
          IntAt(10424, 0), IntAt(10428, 1), IntAt(7364, 30), IntAt(7368, 5)}},
        {"CameraOfARecordersChannel", kRecorder, 0x200C, 3, 10464,
         {IntAt(9864, 3), IntAt(9868, 40000), IntAt(9872, 20000), IntAt(9876, 10000), ByteAt(2, 0), ByteAt(4, 0)}},
        {"AnotherCamera", kDoorCamera, 0x200C, 0, 10464, {IntAt(9868, 40000), ByteAt(2, 0), ByteAt(4, 0)}},
        {"SerialPort", kRecorder, 0x2019, -1, 3256,
         {TextAt(0, "General"), IntAt(36, 8), IntAt(40, 1), IntAt(44, 0), IntAt(48, 115200)}},
        {"AccessPoints", kRecorder, 0x2003, -1, 4484,
         {IntAt(0, 3), TextAt(4, "Shop-Office"), IntAt(4 + 36, 4), TextAt(4 + 76, "WEP"),
          TextAt(144 + 108, "WPA2PSK"), IntAt(284 + 36, 7)}},
        {"DdnsProviders", kRecorder, kService + 1001, -1, 324,
         {IntAt(0, 2), TextAt(4, "DynDNS"), TextAt(68, "NoIP")}},
        {"Ddns", kRecorder, kService + 2, -1, 1680,
         {ByteAt(0, 1), TextAt(66, "zdemo0000002.dyndns.example"), TextAt(204, "site"), ByteAt(336, 0),
          TextAt(336 + 66, "zdemo0000002.noip.example")}},
        {"Email", kRecorder, kService + 3, -1, 716,
         {ByteAt(0, 1), TextAt(4, "127.0.0.61"), IntAt(72, 25), TextAt(76, "alarms"),
          TextAt(273, "guard@shop.example"), TextAt(593, "Alarm from Demo 4-channel recorder")}},
        {"Ftp", kRecorder, kService + 12, -1, 472,
         {ByteAt(0, 1), TextAt(4, "127.0.0.62"), IntAt(72, 21), TextAt(76, "upload"), TextAt(208, "/records"),
          IntAt(468, 128)}},
        {"Das", kRecorder, kService + 22, -1, 264,
         {ByteAt(0, 1), TextAt(1, "127.0.0.63"), IntAt(68, 9500), TextAt(72, "das"), TextAt(200, "ZDEMO0000002")}},
        {"IpFilter", kRecorder, kService + 0, -1, 516,
         {ByteAt(0, 1), AddressAt(4, "127.0.0.201"), AddressAt(12, "127.0.0.203"), IntAt(16, 0), IntAt(260, 0)}},
        {"Ntp", kRecorder, kService + 5, -1, 216,
         {ByteAt(0, 1), TextAt(4, "127.0.0.64"), IntAt(72, 123), IntAt(208, 60), IntAt(212, 13)}},
        {"AlarmCentre", kRecorder, kService + 14, -1, 1380,
         {ByteAt(0, 1), TextAt(1, "HTTP"), TextAt(68, "127.0.0.65"), IntAt(136, 8090), ByteAt(272, 1),
          TextAt(276 + 1, "NONE"), TextAt(276 * 4 + 1, "NONE")}},
        {"Arsp", kRecorder, kService + 8, -1, 1720,
         {ByteAt(0, 1), TextAt(1, "NanRui"), TextAt(136, "127.0.0.66"), IntAt(204, 15000), TextAt(344 + 1, "None")}},
        {"Wireless3G", kRecorder, kService + 9, -1, 268,
         {ByteAt(0, 1), IntAt(4, 2), TextAt(8, "internet"), TextAt(72, "*99#"), AddressAt(264, "127.0.0.71")}},
        {"Mobile", kRecorder, kService + 10, -1, 208, {ByteAt(0, 1), IntAt(72, 34599)}},
        {"DomainServer", kRecorder, kService + 32, -1, 228,
         {ByteAt(0, 1), TextAt(8, "127.0.0.67"), IntAt(72, 8000), TextAt(76, "domain")}},
        {"Morlith", kRecorder, kService + 24, -1, 140,
         {ByteAt(0, 1), TextAt(1, "127.0.0.68"), IntAt(68, 7000), TextAt(72, "127.0.0.69"), IntAt(136, 7001)}},
        {"LocalSdk", kRecorder, kService + 23, -1, 144,
         {ByteAt(0, 1), TextAt(8, "SDK"), TextAt(40, "ZDEMO0000002"), AddressAt(136, "127.0.0.70"),
          IntAt(140, 9600)}},
        {"Keyboard", kRecorder, kKeyboard, -1, 2104,
         {ByteAt(0, 1), TextAt(1, "TCP"), TextAt(12, "NETIP"), IntAt(44, 1), IntAt(48, 2), TextAt(52, "TCP"),
          TextAt(84, "UDP"), IntAt(1076, 3), TextAt(1080, "NETIP"), TextAt(1144, "PELCOP")}},
        {"Encoding", kRecorder, 0x2009, -1, 1294324,
         {IntAt(626412, 0x7F), IntAt(1293204, 3), IntAt(1293208, 40), IntAt(1293204 + 24 * 3 + 4, 40),
          IntAt(1293204 + 24 * 4 + 4, 0)}},
        {"Exceptions", kRecorder, 0x200D, -1, 7828,
         {ByteAt(0, 1), ByteAt(1, 1), ByteAt(2, 1), ByteAt(3, 1), ByteAt(4, 0), ByteAt(5, 1), ByteAt(6, 1),
          ByteAt(7, 1), ByteAt(8, 1), ByteAt(9, 1), ByteAt(10, 1), ByteAt(11, 1), ByteAt(16, 1), ByteAt(1572, 1),
          ByteAt(3140, 1), ByteAt(4716, 1), ByteAt(6272, 1), IntAt(3144, 20), ByteAt(20 + 1469, 1),
          ByteAt(20 + 1470, 1), ByteAt(20 + 1472, 1), ByteAt(4720 + 1470, 0), IntAt(4720, 0xF),
          ByteAt(4720 + 1464, 1), ByteAt(6276 + 1476, 1), ByteAt(3148 + 1469, 1),
          ByteAt(3144 + 1469, 0)}},
        {"MotionRegionTaken", kRecorder, 0x200E, 1, 1720, {ByteAt(28, 1), IntAt(20, 18), ByteAt(1716, 1)}},
        {"AlarmInputOfTheDevice", kRecorder, 0x2011, 2, 51508,
         {ByteAt(0, 1), ByteAt(1, 0), ByteAt(2, 1), ByteAt(4, 1), ByteAt(5, 1), ByteAt(8, 1), ByteAt(9, 1),
          ByteAt(10, 1), ByteAt(11, 0), IntAt(12, 4), IntAt(16, 0), IntAt(20, 4), IntAt(24, 1), ByteAt(49948, 1),
          IntAt(49952, 1), IntAt(49956, 1 << 2), ByteAt(49956 + 1464, 1), IntAt(49956 + 16, 1),
          ByteAt(49956 + 1467, 1), ByteAt(49956 + 1469, 1), IntAt(49956 + 288, 1), IntAt(49956 + 288 + 16, 23),
          IntAt(49956 + 288 + 168 * 6 + 20, 59), ByteAt(CameraAlarm(0), 0)}},
        {"AlarmInputsOfTheCameras", kNetworkRecorder, 0x2011, 3, 51508,
         {IntAt(12, 0), IntAt(16, 4), IntAt(20, 0), IntAt(24, 0), ByteAt(49948, 0), ByteAt(CameraAlarm(3), 1),
          IntAt(CameraAlarm(3) + 8, 1 << 3), IntAt(CameraAlarm(3) + 8 + 16, 0), ByteAt(CameraAlarm(4), 0)}},
        {"AlarmOutputs", kRecorder, 0x2012, -1, 272, {IntAt(12, 1), IntAt(16, 0), IntAt(20, 0), IntAt(24, 0)}},
        {"Maintenance", kRecorder, 0x201A, -1, 100,
         {ByteAt(0, 1), IntAt(4, 2), IntAt(8, 3), IntAt(12, 30), ByteAt(16, 1), ByteAt(88, 1)}},
        {"UpgradeOffer", kRecorder, 0x201B, -1, 2988,
         {TextAt(0, "V1.0.0"), IntAt(64, 2026), IntAt(68, 1), IntAt(72, 15), IntAt(96, 1), ByteAt(100, 1),
          IntAt(104, 1), TextAt(108, "DVR-4CH_V2.0.0"), TextAt(236, "2026-03-01")}},
        {"ConfigurationFile", kRecorder, 29, -1, 65604,
         {IntAt(0, static_cast<int32_t>(sizeof kRecorderFile - 1)), TextAt(4, "Demo 4-channel recorder"),
          TextAt(68, kRecorderFile)}},
        {"Defaults", kRecorder, 0x2008, -1, 13, {ByteAt(0, 1), ByteAt(1, 1), ByteAt(2, 1), ByteAt(3, 0), ByteAt(12, 0)}},
        {"DigitalChannels", kNetworkRecorder, 0x2014, -1, 619688,
         {ByteAt(0, 0), ByteAt(1, 1), ByteAt(2, 1), ByteAt(3, 1), IntAt(4, 4), IntAt(8, 0), IntAt(12, 1),
          IntAt(36, 7), IntAt(40, 3), IntAt(619560, 2),
          // the maker's two cameras feed the first two channels
          ByteAt(DigitalBlock(0), 1), IntAt(DigitalBlock(0) + 4, 0), IntAt(DigitalBlock(0) + 12, 1),
          TextAt(DigitalSource(0, 0) + 1, "admin"), TextAt(DigitalSource(0, 0) + 129, "127.0.0.21"),
          IntAt(DigitalSource(0, 0) + 264, 9000), TextAt(DigitalSource(0, 0) + 276, "Demo IP camera"),
          IntAt(DigitalSource(0, 0) + 340, 0), TextAt(DigitalSource(1, 0) + 129, "127.0.0.24"),
          TextAt(DigitalSource(0, 1) + 129, ""),
          // then one switched off and one touring
          ByteAt(DigitalBlock(2), 0), TextAt(DigitalSource(2, 0) + 276, "UnEnable"), ByteAt(DigitalBlock(3), 1),
          IntAt(DigitalBlock(3) + 4, 1), IntAt(DigitalBlock(3) + 8, 30), ByteAt(DigitalSource(3, 1), 1),
          TextAt(DigitalSource(3, 1) + 276, "Tour Configured"), TextAt(DigitalSource(3, 1) + 129, "127.0.0.252"),
          ByteAt(DigitalBlock(4), 0)}},
        {"NoDigitalChannelsOnAnAnalogRecorder", kRecorder, 0x2014, -1, 619688, {IntAt(4, 0), IntAt(12, 0)}},
        {"RemoteChannelCapabilities", kNetworkRecorder, 0x2015, -1, 216,
         {TextAt(0, "NVR-4CH"), ByteAt(64, 1), ByteAt(65, 1), ByteAt(66, 1), ByteAt(67, 1), ByteAt(68, 1),
          ByteAt(69, 0), AddressAt(136, "127.0.0.1"), AddressAt(140, "255.0.0.0"), AddressAt(144, "127.0.0.1")}},
        {"FoundDevices", kNetworkRecorder, 0x2016, -1, 102404,
         {IntAt(0, 6), TextAt(FoundEntry(0), "Demo IP camera"), AddressAt(FoundEntry(0) + 64, "127.0.0.21"),
          AddressAt(FoundEntry(0) + 68, "255.0.0.0"), IntAt(FoundEntry(0) + 80, 9000),
          TextAt(FoundEntry(0) + 109, "02:5a:45:00:00:01"), IntAt(FoundEntry(0) + 240, 9000),
          IntAt(FoundEntry(0) + 256, 0), TextAt(FoundEntry(0) + 269, "02:5a:45:00:00:01"),
          IntAt(FoundEntry(1) + 256, 2), IntAt(FoundEntry(2) + 256, 0), IntAt(FoundEntry(4) + 256, 1),
          IntAt(FoundEntry(5) + 256, 128), IntAt(FoundEntry(5) + 240, 37777), TextAt(FoundEntry(6), "")}},
        {"LocalDevices", kNetworkRecorder, 0x2017, -1, 102404,
         {TextAt(0, "Demo IP camera"), AddressAt(64, "127.0.0.21"), IntAt(80, 9000), IntAt(96, 0),
          TextAt(109, "02:5a:45:00:00:01"), IntAt(144 + 96, 2), TextAt(144 * 5, "Demo Dahua camera"),
          IntAt(144 * 5 + 96, 1), TextAt(144 * 6, "")}},
        {"ChannelStates", kNetworkRecorder, 0x201D, -1, 6848,
         {TextAt(0, "Demo network recorder 1"), TextAt(64, "704x576"), TextAt(114, "704x576"),
          TextAt(164, "Connected"), TextAt(214 + 164, "Connected"), TextAt(428 + 114, "0x0"),
          TextAt(428 + 164, "NoConfig"), TextAt(642, "Demo network recorder 4"), TextAt(856, "")}},
        {"NoChannelStatesWithoutDigitalChannels", kRecorder, 0x201D, -1, 6848, {TextAt(0, "")}},
        {"Version", kRecorder, 0x2001, -1, 632,
         {TextAt(0, "V1.0.0"), IntAt(64, 4), IntAt(68, 0), IntAt(72, 4), IntAt(76, 1), IntAt(84, 2026),
          IntAt(116, 2), TextAt(184, "ZDEMO0000002")}},
        {"NetworkCommon", kRecorder, 0x2002, -1, 2568,
         {AddressAt(68, "127.0.0.22"), AddressAt(72, "255.0.0.0"), IntAt(84, 9000), TextAt(113, "02:5a:45:00:00:02")}},
        {"Rtsp", kRecorder, kService + 19, -1, 412, {ByteAt(0, 1), IntAt(72, 554)}},
        {"Upnp", kRecorder, kService + 11, -1, 16, {ByteAt(0, 1)}},
        {"Cloud", kRecorder, kService + 25, -1, 84, {ByteAt(0, 1)}},
        {"Disks", kRecorder, 0x2004, -1, 4968,
         {ByteAt(0, 1), ByteAt(1, 1), IntAt(4, 1), IntAt(12, 2), IntAt(16, 0), IntAt(24, 900000), IntAt(28, 412345),
          IntAt(168, 4), IntAt(176, 53869)}},
        {"RecordPlan", kRecorder, 0x2005, 0, 1372, {ByteAt(0, 1), ByteAt(1, 1), IntAt(8, 5), IntAt(16, 60)}},
        {"Masking", kRecorder, 0x200F, 2, 1580, {ByteAt(1, 1), IntAt(8, 4), IntAt(12, 0), IntAt(16, 1), IntAt(24, 3)}},
        {"VideoLoss", kRecorder, 0x2010, 3, 1576, {ByteAt(5, 1), ByteAt(20, 1)}},
        {"Users", kRecorder, 0x2013, -1, 466228,
         {IntAt(4100, 2), TextAt(4104 + 36, "admin"), IntAt(212304, 2), TextAt(212308 + 4164, "admin"),
          TextAt(212308 + 4232 + 4164, "viewer"), ByteAt(212308 + 4228, 1)}},
        {"ChannelNames", kRecorder, 0x201F, -1, 2048,
         {TextAt(0, "Demo 4-channel recorder 1"), TextAt(192, "Demo 4-channel recorder 4"), TextAt(256, "")}},
        {"ChannelModes", kNetworkRecorder, 0x201E, -1, 2064,
         {ByteAt(0, 1), IntAt(8, 3), ByteAt(12 + 3, 4), ByteAt(12 + 35, 0), ByteAt(12 + 6, 4), ByteAt(76 + 2, 8),
          ByteAt(140 + 10, 2), ByteAt(140 + 6, 2), ByteAt(140 + 38, 1), IntAt(2060, 0)}},
    };
    // Handing out a reference is sound because the table is static and outlives each caller.
    return cases;
}

// The parameter comes in through WithParamInterface because CDevEmuTest already brings the
// googletest fixture base. TestWithParam would add a second one and make the class ambiguous.
class DevEmuSeed : public CDevEmuTest, public ::testing::WithParamInterface<SSeedCase> {};

// Nothing is written before the read, so what comes back is the seed itself. The row is logged in
// to as admin, fetched by command and channel, measured, and then compared field by field.
TEST_P(DevEmuSeed, HoldsTheFieldsItsPageShows) {
    const SSeedCase& c = GetParam();
    const int session = LoginAdmin(c.device);
    QByteArray record;
    // Fatal, because after a failed read the record's content means nothing and each field would
    // only add a misleading failure.
    ASSERT_EQ(world->GetConfig(session, c.command, c.channel, record), EDevEmuError::Ok);
    // The offsets are laid out for exactly this length. ExpectFields would notice a field beyond
    // the end, but not a record that is too long or one whose tail is missing behind the last
    // listed field.
    ASSERT_EQ(record.size(), c.size);
    ExpectFields(record, c.fields);
}

// The last argument names each test after its row, for example
// Blocks/DevEmuSeed.HoldsTheFieldsItsPageShows/Ntp, so that a single record can be picked with a
// filter. Without it the tests would be numbered, and a new row in the middle would renumber those
// behind it.
INSTANTIATE_TEST_SUITE_P(Blocks, DevEmuSeed, ::testing::ValuesIn(SeedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Outputs beyond the first take the other modes in turn; the manual ones are on.
TEST_F(CDevEmuTest, AlarmOutputsTakeTheModesInTurn) {
    // Four outputs are needed here, because the demo recorder has just one and so shows only the
    // first mode. The JSON gives the device no id, and the login below reaches it as number 1.
    ASSERT_TRUE(world->LoadJson(R"({"devices":[{"address":"127.0.0.31","alarmOutputs":4,
        "users":[{"name":"admin","password":"admin"}]}]})"));
    const int session = LoginAdmin(1);
    QByteArray record;
    ASSERT_EQ(world->GetConfig(session, 0x2012, -1, record), EDevEmuError::Ok);
    // The count is at 12 and each output takes eight bytes from 16 on, the mode first and the on
    // state second. The modes run 0, 1, 2 and then 0 again at offsets 16, 24, 32 and 40. Only the
    // output with mode 1 is on, at 28. Offset 48 would be a fifth output and stays zero.
    ExpectFields(record, {IntAt(12, 4), IntAt(16, 0), IntAt(24, 1), IntAt(28, 1), IntAt(32, 2), IntAt(36, 0),
                          IntAt(40, 0), IntAt(44, 0), IntAt(48, 0)});
}

// A device whose texts are longer than the records' fields: every text is
// cut one byte short of its field's end, so that the next field stays as seeded.
TEST_F(CDevEmuTest, LongTextsStayWithinTheirFields) {
    // Each length must exceed the widest field the text is meant to fill, or nothing would be cut.
    // The name's 100 letters go into fields of 64 bytes.
    const std::string name(100, 'N');
    const std::string serial(150, 'S');
    // Both devices carry the long name, so the found device and the channel's source have an
    // overlong text to show whichever of the two they describe. The two digital channels give the
    // source and channel state records something to hold. The texts are pasted into the JSON
    // unescaped, so they must not contain quotes or backslashes.
    ASSERT_TRUE(world->LoadJson(QByteArray::fromStdString(
        R"({"devices":[{"id":1,"address":"127.0.0.31","deviceType":3,"analogChannels":0,"digitalChannels":2,
            "name":")" + name + R"(","serial":")" + serial + R"(","model":")" + std::string(150, 'M') + R"(",
            "users":[{"name":"admin","password":"admin"}]},
           {"id":2,"address":"127.0.0.32","deviceType":2,"name":")" + name + R"("}]})")));
    const int session = LoginAdmin(1);
    // The width counts the field's bytes with the terminator, so the longest text is one shorter.
    struct SLimit {
        int command, offset, width;
    };
    // Some of these texts are put together, such as the e-mail subject, which starts with "Alarm
    // from ", or a channel name, which ends in its number. The cut applies to the finished text:
    // with a name of 100 letters the channel's number falls away and 63 letters remain.
    const SLimit limits[] = {
        {29, 4, 64},                        // configuration file: name
        {0x201B, 108, 128},                 // offered upgrade
        {0x2015, 0, 64},                    // capabilities: model
        {0x2016, 4, 64},                    // found device: name
        {0x201D, 0, 64},                    // channel state: name
        {0x2014, DigitalSource(0, 0) + 276, 64},  // source: name
        {0x3000 + 3, 593, 64},              // e-mail subject
        {0x3000 + 22, 200, 64},             // DAS serial
        {0x3000 + 23, 40, 17},              // local SDK: the form's 16 characters
        {0x201F, 0, 64},                    // channel names
    };
    for (const SLimit& limit : limits) {
        // The command is printed in decimal when a check fails: 8219 stands for 0x201B, and 12291
        // for 0x3003.
        SCOPED_TRACE(limit.command);
        QByteArray record;
        ASSERT_EQ(world->GetConfig(session, limit.command, -1, record), EDevEmuError::Ok);
        // RecordText reads to the first zero byte, not to the field's end. A text that filled its
        // field completely would run on into whatever follows and come out longer than allowed.
        const std::string text = RecordText(reinterpret_cast<const uint8_t*>(record.constData()),
                                            static_cast<int>(record.size()), limit.offset);
        // Equality checks both sides. For a width of 64, fewer than 63 characters means that text
        // was lost, and 64 or more means that the terminator was overwritten.
        EXPECT_EQ(text.size(), static_cast<size_t>(limit.width - 1));
    }
}

}  // namespace seed_test
}  // namespace
