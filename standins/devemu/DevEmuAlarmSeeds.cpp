#include "DevEmuAlarmSeeds.h"

#include "DevEmuRecordBytes.h"

#include <algorithm>

namespace {
namespace AlarmSeeds {

constexpr int kMaxChannels = 32;

uint32_t ChannelBit(int channel) { return channel >= 0 && channel < kMaxChannels ? 1u << channel : 0u; }

// The linkage header of the video-detection records: every row offered,
// the device's channel and alarm-output counts.
void PutLinkageCaps(const SDevEmuDeviceConfig& d, CDevEmuRecordBytes& r) {
    for (int row = 0; row < 6; ++row) r.Byte(row, 1);
    r.Int(8, d.analogChannels);
    r.Int(12, d.digitalChannels);
    r.Int(16, d.alarmOutputs);
}

// Offsets within a linkage sub-record.
constexpr int kRecordMask = 0, kRecordDelay = 4, kAlarmOutMask = 16, kInterval = 24, kAlarmOutDelay = 28;
constexpr int kPeriods = 288, kRecordEnabled = 1464, kAlarmOutEnabled = 1467, kPtzEnabled = 1468;
constexpr int kShowMessage = 1469, kSendEmail = 1470, kBuzzer = 1472, kWriteLog = 1476;

struct SActions {
    bool showMessage, sendEmail, buzzer, writeLog;
};

void PutActions(CDevEmuRecordBytes& r, int linkage, const SActions& actions) {
    r.Byte(linkage + kShowMessage, actions.showMessage ? 1 : 0);
    r.Byte(linkage + kSendEmail, actions.sendEmail ? 1 : 0);
    r.Byte(linkage + kBuzzer, actions.buzzer ? 1 : 0);
    r.Byte(linkage + kWriteLog, actions.writeLog ? 1 : 0);
}

void PutRecordMask(CDevEmuRecordBytes& r, int linkage, uint32_t mask) {
    r.Int(linkage + kRecordMask, static_cast<int32_t>(mask));
    r.Byte(linkage + kRecordEnabled, mask != 0 ? 1 : 0);
}

// Armed every day from 00:00 to 23:59 in the first section.
void PutArmedAllWeek(CDevEmuRecordBytes& r, int periods) {
    for (int day = 0; day < 7; ++day) {
        const int section = periods + 168 * day;
        r.Int(section, 1);
        r.Int(section + 16, 23);
        r.Int(section + 20, 59);
    }
}

// An alarm that records the channel, switches the first alarm output, shows
// a message and writes the log, armed all week.
void PutInputLinkage(CDevEmuRecordBytes& r, int linkage, uint32_t recordMask, int alarmOutputs) {
    PutRecordMask(r, linkage, recordMask);
    r.Int(linkage + kRecordDelay, 10);
    const uint32_t alarmOut = alarmOutputs > 0 ? 1u : 0u;
    r.Int(linkage + kAlarmOutMask, static_cast<int32_t>(alarmOut));
    r.Byte(linkage + kAlarmOutEnabled, alarmOut != 0 ? 1 : 0);
    r.Int(linkage + kInterval, 30);
    r.Int(linkage + kAlarmOutDelay, 10);
    r.Byte(linkage + kPtzEnabled, 1);
    PutActions(r, linkage, {true, false, true, true});
    PutArmedAllWeek(r, linkage + kPeriods);
}

// Abnormal events: enable byte, then the linkage four bytes on (eight for
// low space, whose lower limit lies between).
struct SEvent {
    int at;
    int linkage;
    bool sendEmail;
};
constexpr SEvent kEvents[] = {
    {16, 20, true},             // storage device missing
    {1572, 1576, true},         // storage failure
    {3140, 3148, true},         // storage space low
    {4716, 4720, false},        // network cut
    {6272, 6276, false},        // address conflict
};
constexpr int kNetworkCut = 4716, kLowerLimit = 3144;

// Alarm input record: header, 32 camera blocks, the device's own block.
constexpr int kCameraBlocks = 28, kInputBlockSize = 1560, kLocalBlock = 49948, kBlockLinkage = 8;

}  // namespace AlarmSeeds
}  // namespace

// Motion detection on, middle sensitivity, every cell of an 18 x 22 grid
// watched, the grid taken by the region dialog.
void CDevEmuAlarmSeeds::Motion(const SDevEmuSeedContext& context, int, QByteArray& record) {
    using namespace AlarmSeeds;
    CDevEmuRecordBytes r(record);
    PutLinkageCaps(context.device, r);
    r.Int(20, 18);
    r.Int(24, 22);
    r.Byte(28, 1);
    r.Int(32, 3);
    for (int row = 0; row < 18; ++row) r.Int(36 + 4 * row, (1 << 22) - 1);
    r.Byte(1716, 1);
}

// Masking off, at the middle of its six sensitivity levels.
void CDevEmuAlarmSeeds::Masking(const SDevEmuSeedContext& context, int, QByteArray& record) {
    CDevEmuRecordBytes r(record);
    AlarmSeeds::PutLinkageCaps(context.device, r);
    r.Int(24, 3);
}

void CDevEmuAlarmSeeds::VideoLoss(const SDevEmuSeedContext& context, int, QByteArray& record) {
    CDevEmuRecordBytes r(record);
    AlarmSeeds::PutLinkageCaps(context.device, r);
    r.Byte(20, 1);
}

// Alarm column and SD box shown, five seconds before an event, hour-long files.
void CDevEmuAlarmSeeds::RecordPlan(const SDevEmuSeedContext&, int, QByteArray& record) {
    CDevEmuRecordBytes r(record);
    r.Byte(0, 1);
    r.Byte(1, 1);
    r.Int(8, 5);
    r.Int(16, 60);
}

// All five events offered and on, each with a message, the buzzer and the
// log; the storage events also mail; a cut network records every analog
// channel; low space below 20 percent.
void CDevEmuAlarmSeeds::Exceptions(const SDevEmuSeedContext& context, int, QByteArray& record) {
    using namespace AlarmSeeds;
    CDevEmuRecordBytes r(record);
    for (int byte : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11}) r.Byte(byte, 1);
    for (const SEvent& event : kEvents) {
        r.Byte(event.at, 1);
        PutActions(r, event.linkage, {true, event.sendEmail, true, true});
    }
    r.Int(kLowerLimit, 20);
    uint32_t analog = 0;
    for (int c = 0; c < context.device.analogChannels; ++c) analog |= ChannelBit(c);
    PutRecordMask(r, kNetworkCut + 4, analog);
}

// The device's own input (when it has inputs) records the channel of its
// number; each camera on a digital channel has its alarm input on, recording
// that channel.
void CDevEmuAlarmSeeds::AlarmInputs(const SDevEmuSeedContext& context, int channel, QByteArray& record) {
    using namespace AlarmSeeds;
    const SDevEmuDeviceConfig& d = context.device;
    CDevEmuRecordBytes r(record);
    for (int byte : {0, 2, 4, 5, 8, 9, 10}) r.Byte(byte, 1);
    r.Int(12, d.alarmInputs);
    r.Int(16, d.digitalChannels);
    r.Int(20, d.analogChannels);
    r.Int(24, d.alarmOutputs);
    if (d.alarmInputs > 0) {
        r.Byte(kLocalBlock, 1);
        r.Int(kLocalBlock + 4, 1);          // normally open
        const int recorded = channel < context.Channels() ? channel : 0;
        PutInputLinkage(r, kLocalBlock + kBlockLinkage, ChannelBit(recorded), d.alarmOutputs);
    }
    for (int i = 0; i < std::min(d.digitalChannels, kMaxChannels); ++i) {
        const int block = kCameraBlocks + kInputBlockSize * i;
        r.Byte(block, 1);
        PutInputLinkage(r, block + kBlockLinkage, ChannelBit(d.analogChannels + i), d.alarmOutputs);
    }
}

// The outputs in turn Auto, Manual and Closed; the manual ones switched on.
void CDevEmuAlarmSeeds::AlarmOutputs(const SDevEmuSeedContext& context, int, QByteArray& record) {
    using namespace AlarmSeeds;
    CDevEmuRecordBytes r(record);
    const int outputs = std::clamp(context.device.alarmOutputs, 0, kMaxChannels);
    r.Int(12, outputs);
    for (int i = 0; i < outputs; ++i) {
        const int mode = i % 3;
        r.Int(16 + 8 * i, mode);
        r.Int(20 + 8 * i, mode == 1 ? 1 : 0);
    }
}
