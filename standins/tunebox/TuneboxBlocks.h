// The device's raw configuration blocks: the command and size of each, and
// their exchange through the session's callbacks. A block is read into a
// scratch area first, so the caller's record changes only when the device's
// whole block arrived.
#pragma once

#include "Tunebox.h"

#include <vector>

enum ETuneboxCommand : int32_t {
    TuneboxImportExport = 29,        // the device's configuration file; the write is slow
    TuneboxSystemFunction = 0x2000,
    TuneboxSystemVersion,
    TuneboxNetCommon,                // NET_CONFIG_INFO up to its RTSP block
    TuneboxWifiDevices,
    TuneboxDisk,
    TuneboxRecord,
    TuneboxSnapshot,
    TuneboxGeneral,
    TuneboxDefaultSet,
    TuneboxEncode,
    TuneboxDisplay,
    TuneboxPtz,
    TuneboxCameraParam,
    TuneboxAbnormalAlarm,
    TuneboxMotionAlarm,
    TuneboxShelterAlarm,
    TuneboxVideoLossAlarm,
    TuneboxAlarmIn,
    TuneboxAlarmOut,
    TuneboxUserManage,
    TuneboxDigitalChannel,
    TuneboxDigitalRemoteChannel,
    TuneboxDeviceList,
    TuneboxLocalDeviceList,
    TuneboxIpSet,
    TuneboxUart,
    TuneboxAutoMaintain,
    TuneboxUpgradeConfig,
    TuneboxDecoderStatus = 0x201D,
    TuneboxChannelMode,
    TuneboxChannelNames,
    TuneboxNetServiceBase = 0x3000   // + the service number (12 bits)
};

class CTuneboxBlocks {
public:
    // The command of a network service and its record size; false for a
    // service the library does not know.
    static bool Service(int32_t service, int32_t& command, int32_t& size);
    // 1, or the callback's failure (no device: -3), or the wrong-length code.
    static int32_t Read(uint32_t deviceId, int32_t command, int32_t channel, void* record, int32_t size);
    static int32_t Read(uint32_t deviceId, int32_t command, int32_t channel, std::vector<uint8_t>& block,
                        int32_t size);
    // 1, or the set callback's result unchanged.
    static int32_t Write(uint32_t deviceId, int32_t command, int32_t channel, const void* record, int32_t size);
};
