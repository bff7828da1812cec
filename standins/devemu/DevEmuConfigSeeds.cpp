#include "DevEmuConfigSeeds.h"

#include "DevEmuAlarmSeeds.h"
#include "DevEmuChannelSeeds.h"
#include "DevEmuMediaSeeds.h"
#include "DevEmuNetworkSeeds.h"
#include "DevEmuSystemSeeds.h"
#include "DevEmuUserSeeds.h"

#include <algorithm>

namespace {
namespace ConfigSeeds {

enum class EScope { Device, Channel, AlarmInput };

struct SBlock {
    int command;
    EScope scope;
    int size;
    void (*seed)(const SDevEmuSeedContext&, int channel, QByteArray&);
};

using Sys = CDevEmuSystemSeeds;
using Net = CDevEmuNetworkSeeds;
using Media = CDevEmuMediaSeeds;
using Alarm = CDevEmuAlarmSeeds;
using Chan = CDevEmuChannelSeeds;

constexpr int kService = 0x3000;
constexpr SBlock kBlocks[] = {
    {29, EScope::Device, 65604, Sys::ConfigFile},                 // configuration file
    {0x2000, EScope::Device, 139, Sys::Abilities},                // system functions
    {0x2001, EScope::Device, 632, Sys::Version},                  // version
    {0x2002, EScope::Device, 2568, Net::Common},                  // common network settings
    {0x2003, EScope::Device, 4484, Net::AccessPoints},            // access points seen
    {0x2004, EScope::Device, 4968, Sys::Disks},                   // disks
    {0x2005, EScope::Channel, 1372, Alarm::RecordPlan},           // record plan
    {0x2006, EScope::Channel, 1356, nullptr},                     // snapshot plan
    {0x2007, EScope::Device, 8812, Sys::General},                 // general
    {0x2008, EScope::Device, 13, Sys::Defaults},                  // defaults
    {0x2009, EScope::Device, 1294324, Media::Encoding},           // encoding
    {0x200A, EScope::Device, 702544, Media::Display},             // display
    {0x200B, EScope::Device, 11796, Media::Ptz},                  // PTZ
    {0x200C, EScope::Channel, 10464, Media::Camera},              // camera parameters
    {0x200D, EScope::Device, 7828, Alarm::Exceptions},            // exceptions
    {0x200E, EScope::Channel, 1720, Alarm::Motion},               // motion
    {0x200F, EScope::Channel, 1580, Alarm::Masking},              // masking
    {0x2010, EScope::Channel, 1576, Alarm::VideoLoss},            // video loss
    {0x2011, EScope::AlarmInput, 51508, Alarm::AlarmInputs},      // alarm inputs
    {0x2012, EScope::Device, 272, Alarm::AlarmOutputs},           // alarm outputs
    {0x2013, EScope::Device, 466228, CDevEmuUserSeeds::Users},    // users and groups
    {0x2014, EScope::Device, 619688, Chan::DigitalChannels},      // digital channels
    {0x2015, EScope::Device, 216, Chan::RemoteChannel},           // remote channel
    {0x2016, EScope::Device, 102404, Chan::FoundDevices},         // devices a recorder finds
    {0x2017, EScope::Device, 102404, Chan::LocalDevices},         // devices found on the local network
    {0x2019, EScope::Device, 3256, Sys::SerialPorts},             // serial ports
    {0x201A, EScope::Device, 100, Sys::Maintenance},              // automatic maintenance
    {0x201B, EScope::Device, 2988, Sys::Upgrade},                 // upgrade settings
    {0x201D, EScope::Device, 6848, Chan::ChannelStates},          // decoder channel states
    {0x201E, EScope::Device, 2064, Chan::ChannelModes},           // channel mode
    {0x201F, EScope::Device, 2048, Media::ChannelNames},          // channel names
    {kService + 0, EScope::Device, 516, Net::IpFilter},           // IP filter
    {kService + 2, EScope::Device, 1680, Net::Ddns},              // DDNS
    {kService + 3, EScope::Device, 716, Net::Email},              // e-mail
    {kService + 5, EScope::Device, 216, Net::Ntp},                // NTP
    {kService + 6, EScope::Device, 212, nullptr},                 // PPPoE
    {kService + 8, EScope::Device, 1720, Net::Arsp},              // ARSP
    {kService + 9, EScope::Device, 268, Net::Wireless3G},         // 3G
    {kService + 10, EScope::Device, 208, Net::Mobile},            // mobile
    {kService + 11, EScope::Device, 16, Net::Enabled},            // UPnP
    {kService + 12, EScope::Device, 472, Net::Ftp},               // FTP
    {kService + 13, EScope::Device, 420, nullptr},                // Wi-Fi
    {kService + 14, EScope::Device, 1380, Net::AlarmCentre},      // alarm centre
    {kService + 19, EScope::Device, 412, Net::Rtsp},              // RTSP
    {kService + 20, EScope::Device, 56, nullptr},                 // phone
    {kService + 21, EScope::Device, 140, nullptr},                // MMS
    {kService + 22, EScope::Device, 264, Net::Das},               // DAS
    {kService + 23, EScope::Device, 144, Net::LocalSdk},          // local SDK platform
    {kService + 24, EScope::Device, 140, Net::Morlith},           // Morlith platform
    {kService + 25, EScope::Device, 84, Net::Enabled},            // cloud
    {kService + 26, EScope::Device, 212, nullptr},                // VPN
    {kService + 28, EScope::Device, 4712, nullptr},               // SPVMN
    {kService + 29, EScope::Device, 232, Net::Pms},               // PMS
    {kService + 32, EScope::Device, 228, Net::DomainServer},      // domain server
    {kService + 1001, EScope::Device, 324, Net::DdnsProviders},   // DDNS providers
    {kService + (-1004 & 0xFFF), EScope::Device, 2104, Net::Keyboard},  // keyboard
};

const SBlock* Find(int command) {
    for (const SBlock& block : kBlocks)
        if (block.command == command) return &block;
    return nullptr;
}

// An alarm-input read names an input of the device or a channel, whose
// camera may have inputs of its own.
bool ChannelFits(EScope scope, int channel, const SDevEmuSeedContext& context) {
    switch (scope) {
    case EScope::Device: return channel == -1;
    case EScope::Channel: return channel >= 0 && channel < context.Channels();
    case EScope::AlarmInput: return channel >= 0 && channel < std::max(context.device.alarmInputs, context.Channels());
    }
    return false;
}

}  // namespace ConfigSeeds
}  // namespace

bool CDevEmuConfigSeeds::Seed(int command, int channel, const SDevEmuSeedContext& context, QByteArray& record) {
    using namespace ConfigSeeds;
    const SBlock* block = Find(command);
    if (!block || !ChannelFits(block->scope, channel, context)) return false;
    record = QByteArray(block->size, '\0');
    if (block->seed) block->seed(context, channel, record);
    return true;
}

bool CDevEmuConfigSeeds::PerChannel(int command) {
    const ConfigSeeds::SBlock* block = ConfigSeeds::Find(command);
    return block && block->scope != ConfigSeeds::EScope::Device;
}
