// The world file: what a device description becomes, which files are
// refused, and the demo world.
#include "DevEmuWorld.h"
#include "DevEmuWorldFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <set>

namespace {

// Sets values for the whole device under streams, and lists only two entries for its three
// channels, so the test can tell inherited values from a channel's own.
const char kWorld[] = R"({
  "lanSearchFailure": true,
  "cloud": {"accounts": []},
  "devices": [
    {"id": 7, "name": "Gate", "address": "127.0.0.31", "port": 9100, "serial": "SN7",
     "mac": "02:00:00:00:00:07", "deviceType": 2, "analogChannels": 2, "digitalChannels": 1,
     "alarmInputs": 3, "alarmOutputs": 1, "lockAfter": 3, "lockMs": 500,
     "users": [{"name": "admin", "password": "pw"}],
     "streams": {"main": {"width": 640, "height": 480, "fps": 15, "gop": 30, "codec": "h265"},
                 "audio": "pcma"},
     "channels": [{}, {"sub": {"fps": 5}}],
     "records": [{"channel": 1, "days": 2, "everyMinutes": 10, "lengthMinutes": 5, "kinds": "MA"}],
     "configs": [{"command": 51, "channel": 0, "size": 8, "hex": "0102"}],
     "upgrade": {"result": "fail", "atPerMille": 400, "newVersion": "V9"},
     "faults": {"offline": true, "loginError": "locked", "configSaveResult": -40, "dropEveryMs": 3000}}
  ]
})";

TEST(DevEmuWorldFileTest, ReadsEveryPartOfADevice) {
    SDevEmuWorldSettings world;
    QString error;
    // A failed parse prints the parser's own message, and stops before devices[0] is read.
    ASSERT_TRUE(CDevEmuWorldFile::Parse(kWorld, world, &error)) << error.toStdString();
    EXPECT_TRUE(world.lanSearchFailure);
    ASSERT_EQ(world.devices.size(), 1u);
    const SDevEmuDeviceConfig& d = world.devices[0];
    EXPECT_EQ(d.id, 7);
    EXPECT_EQ(d.address, "127.0.0.31");
    EXPECT_EQ(d.port, 9100);
    EXPECT_EQ(d.lockAfter, 3);
    // Two analog and one digital channel make three, although the file describes only two.
    ASSERT_EQ(d.channels.size(), 3u);
    // The first channel's entry is empty, so it takes the main stream of the device.
    EXPECT_EQ(d.channels[0].main.codec, EDevEmuCodec::H265);
    EXPECT_EQ(d.channels[0].main.fps, 15);
    // This channel overrides one value of its sub stream.
    EXPECT_EQ(d.channels[1].sub.fps, 5);
    // The third channel has no entry at all and still gets the device's audio.
    EXPECT_EQ(d.channels[2].audio, EDevEmuAudio::Pcma);
    ASSERT_EQ(d.recordRules.size(), 1u);
    EXPECT_EQ(d.recordRules[0].kinds, "MA");
    // Entries are found by command and channel. at() throws when there is none, which fails the
    // test.
    const QByteArray config = d.configs.at({51, 0});
    // The two bytes given are filled up with zeros to the stated size of 8. The length is passed
    // because the text would otherwise end at the first zero.
    EXPECT_EQ(config, QByteArray("\x01\x02\0\0\0\0\0\0", 8));
    EXPECT_EQ(d.upgrade.result, EDevEmuUpgradeResult::Fail);
    EXPECT_EQ(d.upgrade.atPerMille, 400);
    EXPECT_TRUE(d.faults.offline);
    // The file has no separate switch: naming a loginError is enough to force it.
    EXPECT_TRUE(d.faults.forceLoginError);
    EXPECT_EQ(d.faults.loginError, EDevEmuError::UserLocked);
    // Here the file gives a number, -40, where loginError is given as a word.
    EXPECT_EQ(d.faults.configSaveResult, EDevEmuError::SaveFailed);
    EXPECT_EQ(d.faults.dropEveryMs, 3000);
}

struct SRefusedCase {
    const char* name;
    const char* json;
};

class DevEmuWorldFileRefusal : public ::testing::TestWithParam<SRefusedCase> {};

TEST_P(DevEmuWorldFileRefusal, KeepsTheWorldUnchanged) {
    // Starts from a filled world, so a parser that cleared it before finding the error would be
    // caught.
    SDevEmuWorldSettings world = CDevEmuWorldFile::Demo();
    QString error;
    EXPECT_FALSE(CDevEmuWorldFile::Parse(GetParam().json, world, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(world.devices.size(), CDevEmuWorldFile::Demo().devices.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DevEmuWorldFileRefusal,
    ::testing::Values(
        SRefusedCase{"NotJson", "{devices"},
        SRefusedCase{"AddressOffTheHost", R"({"devices":[{"address":"192.168.1.10"}]})"},
        SRefusedCase{"HostName", R"({"devices":[{"address":"localhost"}]})"},
        SRefusedCase{"SameAddressAndPort",
                     R"({"devices":[{"address":"127.0.0.5"},{"address":"127.0.0.5"}]})"},
        SRefusedCase{"OddPictureSize",
                     R"({"devices":[{"address":"127.0.0.5","streams":{"main":{"width":351}}}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The demo fills a newcomer's first screen: each device has the type the
// client shows it by (0 recorder, 2 camera, 3 network recorder).
TEST(DevEmuWorldFileTest, DemoHoldsRecordersAndCamerasOfThreeVendorsInTwoGroups) {
    const SDevEmuWorldSettings world = CDevEmuWorldFile::Demo();
    // Counts cameras per vendor; looking up a vendor for the first time starts it at 0.
    std::map<QString, int> cameras;
    std::set<QString> groups;
    int recorders = 0, networkRecorders = 0;
    for (const SDevEmuDeviceConfig& d : world.devices) {
        EXPECT_TRUE(CDevEmuWorldFile::IsLoopback(d.address)) << d.address.toStdString();
        EXPECT_FALSE(d.users.empty());
        EXPECT_FALSE(d.mac.isEmpty());
        EXPECT_FALSE(d.recordRules.empty());
        EXPECT_FALSE(d.group.isEmpty()) << d.name.toStdString();
        EXPECT_EQ(d.picture, EDevEmuPicture::Scene) << d.name.toStdString();
        // The channel list must match the two counts, since both describe the same channels.
        EXPECT_EQ(static_cast<int>(d.channels.size()), d.analogChannels + d.digitalChannels);
        for (const SDevEmuChannel& c : d.channels)
            EXPECT_EQ(c.main.codec, EDevEmuCodec::H264) << d.name.toStdString();
        groups.insert(d.group);
        switch (d.deviceType) {
        case 0:
            ++recorders;
            EXPECT_EQ(d.analogChannels, 4);
            break;
        case 2:
            ++cameras[d.vendor];
            // A camera has exactly one channel, and it may be of either kind.
            EXPECT_EQ(d.analogChannels + d.digitalChannels, 1);
            break;
        case 3:
            ++networkRecorders;
            EXPECT_EQ(d.digitalChannels, 4);
            break;
        default:
            // Reports the unknown type and goes on, so the remaining devices are still checked.
            ADD_FAILURE() << d.name.toStdString() << " has type " << d.deviceType;
        }
    }
    EXPECT_EQ(recorders, 1);
    EXPECT_EQ(networkRecorders, 1);
    // Five cameras and two recorders make seven devices. The whole map is compared, so a camera of
    // another vendor fails as well.
    EXPECT_EQ(cameras, (std::map<QString, int>{{"maker", 3}, {"hikvision", 1}, {"dahua", 1}}));
    EXPECT_EQ(groups.size(), 2u);
    EXPECT_EQ(world.devices[0].channels[0].audio, EDevEmuAudio::Pcmu);
}

// Compares the fields one by one. A field added to the stream description goes unchecked until it
// is added here.
bool SameStream(const SDevEmuStreamSpec& a, const SDevEmuStreamSpec& b) {
    return a.width == b.width && a.height == b.height && a.fps == b.fps && a.gop == b.gop && a.codec == b.codec;
}

// scripts/run.sh gives a newcomer the demo world as a file to edit; it must
// start out as the world a program gets without one.
TEST(DevEmuWorldFileTest, TheDemoWorldFileIsTheBuiltInDemo) {
    // The build must define this macro as a string literal holding the path of the file.
    SDevEmuWorldSettings file;
    QString error;
    ASSERT_TRUE(CDevEmuWorldFile::Load(QStringLiteral(DEVEMU_DEMO_WORLD_FILE), file, &error)) << error.toStdString();
    const SDevEmuWorldSettings demo = CDevEmuWorldFile::Demo();
    // Has to stop on a difference, because the loop indexes both lists by the length of one.
    ASSERT_EQ(file.devices.size(), demo.devices.size());
    EXPECT_EQ(file.lanSearchFailure, demo.lanSearchFailure);
    for (size_t i = 0; i < demo.devices.size(); ++i) {
        const SDevEmuDeviceConfig& f = file.devices[i];
        const SDevEmuDeviceConfig& d = demo.devices[i];
        // Adds the device's name to every failure below, which would otherwise not tell which
        // device differs.
        SCOPED_TRACE(d.name.toStdString());
        EXPECT_EQ(f.id, d.id);
        EXPECT_EQ(f.vendor, d.vendor);
        EXPECT_EQ(f.name, d.name);
        EXPECT_EQ(f.picture, d.picture);
        EXPECT_EQ(f.group, d.group);
        EXPECT_EQ(f.address, d.address);
        EXPECT_EQ(f.port, d.port);
        EXPECT_EQ(f.mask, d.mask);
        EXPECT_EQ(f.gateway, d.gateway);
        EXPECT_EQ(f.serial, d.serial);
        EXPECT_EQ(f.mac, d.mac);
        EXPECT_EQ(f.version, d.version);
        // Compares the model as it is shown and not the field, as a device without a model still
        // gets one from ModelOf.
        EXPECT_EQ(CDevEmuWorldFile::ModelOf(f), CDevEmuWorldFile::ModelOf(d));
        EXPECT_EQ(f.deviceType, d.deviceType);
        EXPECT_EQ(f.analogChannels, d.analogChannels);
        EXPECT_EQ(f.digitalChannels, d.digitalChannels);
        EXPECT_EQ(f.alarmInputs, d.alarmInputs);
        EXPECT_EQ(f.alarmOutputs, d.alarmOutputs);
        EXPECT_EQ(f.answersLanSearch, d.answersLanSearch);
        // This and the size checks for channels and record rules are ASSERTs, since the loops
        // after them read both lists with one index.
        ASSERT_EQ(f.users.size(), d.users.size());
        for (size_t u = 0; u < d.users.size(); ++u) {
            EXPECT_EQ(f.users[u].name, d.users[u].name);
            EXPECT_EQ(f.users[u].password, d.users[u].password);
        }
        ASSERT_EQ(f.channels.size(), d.channels.size());
        for (size_t c = 0; c < d.channels.size(); ++c) {
            EXPECT_TRUE(SameStream(f.channels[c].main, d.channels[c].main)) << "channel " << c;
            EXPECT_TRUE(SameStream(f.channels[c].sub, d.channels[c].sub)) << "channel " << c;
            EXPECT_EQ(f.channels[c].audio, d.channels[c].audio) << "channel " << c;
        }
        ASSERT_EQ(f.recordRules.size(), d.recordRules.size());
        for (size_t r = 0; r < d.recordRules.size(); ++r) {
            EXPECT_EQ(f.recordRules[r].channel, d.recordRules[r].channel);
            EXPECT_EQ(f.recordRules[r].days, d.recordRules[r].days);
            EXPECT_EQ(f.recordRules[r].everyMinutes, d.recordRules[r].everyMinutes);
            EXPECT_EQ(f.recordRules[r].lengthMinutes, d.recordRules[r].lengthMinutes);
            EXPECT_EQ(f.recordRules[r].kinds, d.recordRules[r].kinds);
            EXPECT_EQ(f.recordRules[r].fileSize, d.recordRules[r].fileSize);
        }
    }
}

// Whole records up to the largest a device holds, patches from an offset
// within it, the model and the configuration delay.
TEST(DevEmuWorldFileTest, ReadsConfigurationEntriesTheModelAndTheDelay) {
    SDevEmuWorldSettings world;
    QString error;
    // An entry with "at" becomes a patch, one without it a whole record, and 1294324 bytes is the
    // limit for both. A record of that size stays and one of 1294325 goes. Four bytes at 1294320
    // end exactly on the limit, while at 1294321 they pass it. The entry with a negative offset
    // and the patch with too large a size are dropped too.
    ASSERT_TRUE(CDevEmuWorldFile::Parse(R"({"devices":[
        {"address":"127.0.0.5","model":"NVR-X","faults":{"configDelayMs":250},"configs":[
          {"command":8201,"size":1294324,"hex":"07"},
          {"command":8202,"size":1294325},
          {"command":8199,"at":220,"hex":"c4ffffff"},
          {"command":8199,"at":224,"hex":"01"},
          {"command":8204,"channel":3,"at":1294320,"hex":"01020304"},
          {"command":8204,"channel":3,"at":1294321,"hex":"01020304"},
          {"command":51,"at":-1,"hex":"01"},
          {"command":52,"at":2,"hex":"01","size":1294325}]},
        {"address":"127.0.0.6","deviceType":3,"analogChannels":0,"digitalChannels":8}]})",
                                        world, &error))
        << error.toStdString();
    // Dropped entries do not make the parse fail; both devices are still read.
    ASSERT_EQ(world.devices.size(), 2u);
    const SDevEmuDeviceConfig& d = world.devices[0];
    EXPECT_EQ(d.model, "NVR-X");
    EXPECT_EQ(d.faults.configDelayMs, 250);
    ASSERT_EQ(d.configs.size(), 1u) << "the entry beyond the largest record is skipped";
    // An entry that names no channel is stored under channel -1. The record has its full size
    // although the file gives just one byte of it.
    EXPECT_EQ(d.configs.at({8201, -1}).size(), 1294324);
    EXPECT_EQ(d.configs.at({8201, -1}).at(0), 7);
    // One key for command 8199 and one for 8204 on channel 3; commands 51 and 52 left nothing
    // behind.
    ASSERT_EQ(d.configPatches.size(), 2u);
    const auto& general = d.configPatches.at({8199, -1});
    // Patches of one command stay separate and in the order of the file, even though the first
    // covers 220 to 223 and the second starts right after it at 224.
    ASSERT_EQ(general.size(), 2u);
    EXPECT_EQ(general[0].offset, 220);
    EXPECT_EQ(general[0].bytes, QByteArray("\xc4\xff\xff\xff", 4));
    EXPECT_EQ(general[1].offset, 224);
    ASSERT_EQ(d.configPatches.at({8204, 3}).size(), 1u) << "a patch reaching past the largest record is skipped";
    EXPECT_EQ(d.configPatches.at({8204, 3})[0].offset, 1294320);
    // This device gives no model, so the name comes out of its settings: type 3 with eight digital
    // channels.
    EXPECT_EQ(CDevEmuWorldFile::ModelOf(world.devices[1]), "NVR-8CH");
}

TEST(DevEmuWorldFileTest, ADevicesGroupComesFromItsFile) {
    SDevEmuWorldSettings world;
    // The error text is optional, so null is passed for it.
    ASSERT_TRUE(CDevEmuWorldFile::Parse(
        R"({"devices":[{"address":"127.0.0.5","group":"Gate house"},{"address":"127.0.0.6"}]})", world, nullptr));
    ASSERT_EQ(world.devices.size(), 2u);
    EXPECT_EQ(world.devices[0].group, QStringLiteral("Gate house"));
    // A device without a group is accepted and its group stays empty.
    EXPECT_TRUE(world.devices[1].group.isEmpty());
}

// Scenes are asked for by name; anything else, or nothing, keeps the plain
// marker the tests read.
TEST(DevEmuWorldFileTest, ADevicesPictureComesFromItsFile) {
    SDevEmuWorldSettings world;
    ASSERT_TRUE(CDevEmuWorldFile::Parse(R"({"devices":[{"address":"127.0.0.5","picture":"scene"},)"
                                        R"({"address":"127.0.0.6","picture":"marker"},)"
                                        R"({"address":"127.0.0.7","picture":"Scene"},{"address":"127.0.0.8"}]})",
                                        world, nullptr));
    ASSERT_EQ(world.devices.size(), 4u);
    EXPECT_EQ(world.devices[0].picture, EDevEmuPicture::Scene);
    EXPECT_EQ(world.devices[1].picture, EDevEmuPicture::Marker);
    // The word must match in case too: "Scene" with a capital counts as anything else does.
    EXPECT_EQ(world.devices[2].picture, EDevEmuPicture::Marker);
    EXPECT_EQ(world.devices[3].picture, EDevEmuPicture::Marker);
}

TEST(DevEmuWorldFileTest, LoadsAFile) {
    // The folder and the file in it are deleted when dir goes out of scope.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("world.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kWorld);
    // Closing writes out what is still buffered, so Load finds the complete text.
    file.close();
    SDevEmuWorldSettings world;
    EXPECT_TRUE(CDevEmuWorldFile::Load(file.fileName(), world, nullptr));
    EXPECT_EQ(world.devices.size(), 1u);
    // A missing file answers false, also when no place for the error text is given.
    EXPECT_FALSE(CDevEmuWorldFile::Load(dir.filePath(QStringLiteral("absent.json")), world, nullptr));
}

TEST(DevEmuWorldFileTest, TheProcessWorldComesFromDevemuWorld) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("world.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kWorld);
    file.close();
    // Set before Instance() is called, because the world of the process has to find its file
    // through it.
    qputenv("DEVEMU_WORLD", file.fileName().toLocal8Bit());
    const auto devices = CDevEmuWorld::Instance().Devices();
    // Removed before the checks, since a failed ASSERT leaves the test at once and the variable
    // would stay set for later ones.
    qunsetenv("DEVEMU_WORLD");
    ASSERT_EQ(devices.size(), 1u);
    // Id 7 is the device in kWorld, so this world came from the file.
    EXPECT_EQ(devices[0].id, 7);
}

}  // namespace
