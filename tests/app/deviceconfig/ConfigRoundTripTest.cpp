// The framework's central test: every page, loaded over the real core and the
// device emulator and saved without an edit, writes back exactly the bytes
// the device served, on every device and channel of the table, over the
// records the emulator seeds and over pseudo-random records of every byte.
//
// A page joins with a row: the hub's function id (and the tab of a
// container), the emulated device and channel, and the emulator's block the
// save writes (its size, and where in the page's record the write begins,
// for types that save a part of their record).
#include "DeviceConfigTestSupport.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/framework/ConfigPageBase.h"
#include "deviceconfig/framework/ConfigTabContainer.h"
#include "deviceconfig/network/NetDASConfig.h"
#include "deviceconfig/network/NetDDNSConfig.h"
#include "deviceconfig/network/NetEmailConfig.h"
#include "deviceconfig/network/NetFTPConfig.h"
#include "deviceconfig/network/Net3GConfig.h"
#include "deviceconfig/network/NetARSPConfig.h"
#include "deviceconfig/network/NetAlarmCenterConfig.h"
#include "deviceconfig/network/NetDomainServerSetConfig.h"
#include "deviceconfig/network/NetIPFiliter.h"
#include "deviceconfig/network/NetKeyBoardConfig.h"
#include "deviceconfig/network/NetLocalSDKPlatformConfig.h"
#include "deviceconfig/network/NetMobileConfig.h"
#include "deviceconfig/network/NetMorlithConfig.h"
#include "deviceconfig/network/NetNTPConfig.h"
#include "deviceconfig/network/NetPMSConfig.h"
#include "deviceconfig/network/NetPPOEConfig.h"
#include "deviceconfig/network/NetPhoneConfig.h"
#include "deviceconfig/network/NetPhoneMultiMediaMsgConfig.h"
#include "deviceconfig/network/NetSPVMNConfig.h"
#include "deviceconfig/network/NetUPNPConfig.h"
#include "deviceconfig/network/NetVPNConfig.h"
#include "deviceconfig/network/NetWifiConfig.h"
#include "deviceconfig/network/NetRTSPConfig.h"
#include "deviceconfig/network/NetZentCloudConfig.h"

#include <QPointer>
#include <QTabWidget>

#include <random>
#include <set>
#include <tuple>

namespace {

struct SRoundTripRow {
  const char* name;
  int emulated;          // the emulated device
  int channel;           // the channel bound
  int functionId;        // the hub's page
  int tab;               // the container's tab; -1 for a page of its own
  int block;             // the emulator's block the save writes
  int blockSize;         // its bytes, for the pseudo-random records
  int writtenFrom = 0;   // the record's byte the write begins at
  int blockChannel = -1; // the block's channel on the device; -1 for a block of the whole device
  // A page that no hub page holds yet: made with the hub as its parent,
  // as its container will make it; functionId and tab are then -1.
  CConfigPageBase* (*host)(QWidget* hub) = nullptr;
  // Bytes the page rewrites on purpose (a value it corrects on load), left
  // out of the comparison.
  int skipFrom = 0;
  int skipBytes = 0;
};

template <typename Page>
CConfigPageBase* hosted(QWidget* hub)
{
  return new Page(hub);
}

// The hub's serial-port page, which no panel button shows.
CConfigPageBase* hubsUartPage(QWidget* hub)
{
  return qobject_cast<CConfigPageBase*>(qobject_cast<CDeviceConfigWidget*>(hub)->functionPage(ConfigFuncUart));
}

constexpr int kCamera = kEmuCamera;
constexpr int kRecorder = kEmuRecorder;
constexpr int kGeneral = kGeneralBlock;
constexpr int kPtz = kPtzBlock;
constexpr int kDisplay = 0x200A;  // the display record the overlay page saves

const SRoundTripRow kRows[] = {
    {"System, recorder", kRecorder, -1, ConfigFuncSystem, -1, kGeneral, 8812},
    {"System, camera", kCamera, 0, ConfigFuncSystem, -1, kGeneral, 8812},
    {"PTZ, recorder channel 0", kRecorder, 0, ConfigFuncPtz, -1, kPtz, 11796},
    {"PTZ, recorder channel 1", kRecorder, 1, ConfigFuncPtz, -1, kPtz, 11796},
    {"PTZ, recorder channel 2", kRecorder, 2, ConfigFuncPtz, -1, kPtz, 11796},
    {"PTZ, recorder channel 3", kRecorder, 3, ConfigFuncPtz, -1, kPtz, 11796},
    {"PTZ, camera", kCamera, 0, ConfigFuncPtz, -1, kPtz, 11796},
    {"Overlay, recorder channel 0", kRecorder, 0, ConfigFuncOverlay, -1, kDisplay, 702544},
    {"Overlay, recorder channel 1", kRecorder, 1, ConfigFuncOverlay, -1, kDisplay, 702544},
    {"Overlay, recorder channel 2", kRecorder, 2, ConfigFuncOverlay, -1, kDisplay, 702544},
    {"Overlay, recorder channel 3", kRecorder, 3, ConfigFuncOverlay, -1, kDisplay, 702544},
    {"Overlay, camera", kCamera, 0, ConfigFuncOverlay, -1, kDisplay, 702544},
    {"Camera, camera", kCamera, 0, ConfigFuncCameraParam, -1, 0x200C, 10464, 0, 0},
    {"Camera, recorder channel 1", kRecorder, 1, ConfigFuncCameraParam, -1, 0x200C, 10464, 0, 1},
    {"DAS, recorder", kRecorder, -1, -1, -1, 0x3016, 264, 0, -1, hosted<CNetDASConfig>},
    {"DDNS, recorder", kRecorder, -1, -1, -1, 0x3002, 1680, 324, -1, hosted<CNetDDNSConfig>},
    {"E-mail, recorder", kRecorder, -1, -1, -1, 0x3003, 716, 0, -1, hosted<CNetEmailConfig>},
    {"FTP, camera", kCamera, 0, -1, -1, 0x300C, 472, 0, -1, hosted<CNetFTPConfig>},
    {"UART, recorder", kRecorder, -1, -1, -1, 0x2019, 3256, 0, -1, hubsUartPage},
    {"IP filter, recorder", kRecorder, -1, -1, -1, 0x3000, 516, 0, -1, hosted<CNetIPFiliter>},
    {"NTP, recorder", kRecorder, -1, -1, -1, 0x3005, 216, 0, -1, hosted<CNetNTPConfig>},
    {"ARSP, recorder", kRecorder, -1, -1, -1, 0x3008, 1720, 0, -1, hosted<CNetARSPConfig>},
    {"3G, recorder", kRecorder, -1, -1, -1, 0x3009, 268, 0, -1, hosted<CNet3GConfig>},
    {"Mobile, recorder", kRecorder, -1, -1, -1, 0x300A, 208, 0, -1, hosted<CNetMobileConfig>},
    {"Alarm centre, recorder", kRecorder, -1, -1, -1, 0x300E, 1380, 0, -1, hosted<CNetAlarmCenterConfig>},
    {"Local SDK platform, camera", kCamera, 0, -1, -1, 0x3017, 144, 0, -1, hosted<CNetLocalSDKPlatformConfig>},
    {"Morlith, recorder", kRecorder, -1, -1, -1, 0x3018, 140, 0, -1, hosted<CNetMorlithConfig>},
    {"Domain server, recorder", kRecorder, -1, -1, -1, 0x3020, 228, 0, -1, hosted<CNetDomainServerSetConfig>},
    {"Keyboard, recorder", kRecorder, -1, -1, -1, 0x3C14, 2104, 0, -1, hosted<CNetKeyBoardConfig>},
    {"Exception, recorder", kRecorder, -1, ConfigFuncException, -1, 0x200D, 7828},
    {"Encode, recorder channel 1", kRecorder, 1, ConfigFuncEncode, 0, kEncodeBlock, 1294324},
    {"Encode, camera as a whole", kCamera, -1, ConfigFuncEncode, 0, kEncodeBlock, 1294324},
    {"Motion, recorder channel 1", kRecorder, 1, ConfigFuncVideoDetect, 0, 0x200E, 1720, 0, 1},
    {"Motion, camera", kCamera, 0, ConfigFuncVideoDetect, 0, 0x200E, 1720, 0, 0},
    // A record without outputs saves nothing: the pseudo-random records
    // these rows get (by their place in the table) hold a count above 0.
    {"Alarm output, recorder", kRecorder, -1, ConfigFuncAlarmOutput, -1, 0x2012, 272},
    {"Alarm output, camera", kCamera, -1, ConfigFuncAlarmOutput, -1, 0x2012, 272},
    {"Alarm input, recorder's own input 2", kRecorder, 2, ConfigFuncAlarmInput, -1, 0x2011, 51508, 0, 2},
    {"Alarm input, network recorder's camera 3", kEmuNetworkRecorder, 3, ConfigFuncAlarmInput, -1, 0x2011, 51508, 0,
     3},
    {"Digital channels, network recorder", kEmuNetworkRecorder, -1, ConfigFuncChannelManager, 0, 0x2014, 619688},
    {"Channel mode, network recorder", kEmuNetworkRecorder, -1, ConfigFuncChannelManager, 2, 0x201E, 2064},
    {"Disks, recorder", kRecorder, -1, ConfigFuncDisk, -1, 0x2004, 4968},
    {"Record schedule, recorder channel 1", kRecorder, 1, ConfigFuncRecord, -1, 0x2005, 1372, 0, 1},
    {"Record schedule, camera", kCamera, 0, ConfigFuncRecord, -1, 0x2005, 1372, 0, 0},
    // The picture count is held to 1 ... 3 as it loads.
    {"Snapshot schedule, recorder channel 2", kRecorder, 2, ConfigFuncSnap, -1, 0x2006, 1356, 0, 2, nullptr, 0, 4},
    {"Snapshot schedule, camera", kCamera, 0, ConfigFuncSnap, -1, 0x2006, 1356, 0, 0, nullptr, 0, 4},
    // The restore-defaults boxes are the operator's choice, whatever was served.
    {"Defaults, recorder", kRecorder, -1, ConfigFuncTool, 0, 0x2008, 13, 0, -1, nullptr, 3, 10},
    {"Defaults, camera", kCamera, 0, ConfigFuncTool, 0, 0x2008, 13, 0, -1, nullptr, 3, 10},
    {"Maintenance, recorder", kRecorder, -1, ConfigFuncTool, 2, 0x201A, 100},
    {"Maintenance, camera", kCamera, 0, ConfigFuncTool, 2, 0x201A, 100},
    {"TCP/IP, recorder", kRecorder, -1, ConfigFuncNetwork, 0, 0x2002, 2568},
    {"TCP/IP, camera", kCamera, 0, ConfigFuncNetwork, 0, 0x2002, 2568},
    {"RTSP, recorder", kRecorder, -1, -1, -1, 0x3013, 412, 2568, -1, hosted<CNetRTSPConfig>},
    {"Cloud, camera", kCamera, 0, -1, -1, 0x3019, 84, 0, -1, hosted<CNetZentCloudConfig>},
    {"PPPoE, recorder", kRecorder, -1, -1, -1, 0x3006, 212, 0, -1, hosted<CNetPPOEConfig>},
    {"UPnP, recorder", kRecorder, -1, -1, -1, 0x300B, 16, 0, -1, hosted<CNetUPNPConfig>},
    {"Wi-Fi, camera", kCamera, 0, -1, -1, 0x300D, 420, 0, -1, hosted<CNetWifiConfig>},
    {"PMS, recorder", kRecorder, -1, -1, -1, 0x301D, 232, 0, -1, hosted<CNetPMSConfig>},
    {"Phone, recorder", kRecorder, -1, -1, -1, 0x3014, 56, 0, -1, hosted<CNetPhoneConfig>},
    {"MMS, recorder", kRecorder, -1, -1, -1, 0x3015, 140, 0, -1, hosted<CNetPhoneMultiMediaMsgConfig>},
    {"SPVMN, recorder", kRecorder, -1, -1, -1, 0x301C, 4712, 0, -1, hosted<CNetSPVMNConfig>},
    {"VPN, recorder", kRecorder, -1, -1, -1, 0x301A, 212, 0, -1, hosted<CNetVPNConfig>},
};

// A record of size bytes that no seed would make: every byte drawn.
QByteArray randomRecord(int size, unsigned seed)
{
  std::mt19937 random(seed);
  QByteArray bytes(size, '\0');
  for (char& byte : bytes)
    byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

CConfigPageBase* pageOf(CDeviceConfigWidget* hub, const SRoundTripRow& row)
{
  // One hosted page of a kind per hub, made on first use.
  static QMap<QPair<CDeviceConfigWidget*, void*>, QPointer<CConfigPageBase>> hostedPages;
  if (row.host) {
    QPointer<CConfigPageBase>& made = hostedPages[{hub, reinterpret_cast<void*>(row.host)}];
    if (!made)
      made = row.host(hub);
    return made;
  }
  QWidget* page = hub->functionPage(row.functionId);
  if (row.tab < 0)
    return qobject_cast<CConfigPageBase*>(page);
  auto* container = qobject_cast<CConfigTabContainer*>(page);
  return container ? qobject_cast<CConfigPageBase*>(container->tabWidget()->widget(row.tab)) : nullptr;
}

}  // namespace

class CConfigRoundTripTest : public CDeviceConfigTest {
protected:
  void roundTripEveryRow()
  {
    for (const SRoundTripRow& row : kRows) {
      SCOPED_TRACE(row.name);
      roundTrip(row);
    }
  }

  void roundTrip(const SRoundTripRow& row)
  {
    bind(device(row.emulated), row.channel);
    CConfigPageBase* page = pageOf(hub(), row);
    ASSERT_NE(page, nullptr);
    const int loads = page->loadCount();
    hub()->onReturnMainPanel();
    if (row.host) {
      page->hide();
      page->show();
    } else {
      hub()->onFunctionSelected(row.functionId);
    }
    if (row.tab >= 0)
      qobject_cast<CConfigTabContainer*>(hub()->functionPage(row.functionId))->tabWidget()->setCurrentIndex(row.tab);
    ASSERT_TRUE(waitLoaded(page, loads));
    ASSERT_TRUE(page->canSave());
    const QByteArray served(page->buffer(), page->recordSize());

    const size_t mark = writeMark();
    // A container that asks before it saves a tab is answered "Yes".
    CMessageBoxAnswerer yes(0, CMessageBoxAnswerer::EveryBox);
    if (row.tab >= 0)
      qobject_cast<CConfigTabContainer*>(hub()->functionPage(row.functionId))->onApply();
    else
      page->onApply();
    SDevEmuConfigWrite write;
    ASSERT_TRUE(waitWrite(row.emulated, row.block, mark, &write));
    const auto compared = [&row](QByteArray bytes) {
      if (row.skipBytes > 0 && row.skipFrom + row.skipBytes <= bytes.size())
        bytes.replace(row.skipFrom, row.skipBytes, QByteArray(row.skipBytes, '\0'));
      return bytes;
    };
    EXPECT_EQ(differences(compared(served.mid(row.writtenFrom, int(write.data.size()))), compared(write.data)),
              QString());
  }
};

TEST_F(CConfigRoundTripTest, AnUneditedSaveWritesBackExactlyTheBytesTheDeviceServed)
{
  roundTripEveryRow();
}

// The same over records of pseudo-random bytes: counts beyond every limit,
// texts without a terminator, values no list holds. Nothing reads or
// writes out of bounds (the sanitizers watch) and the bytes still come back.
class CConfigRandomRoundTripTest : public CConfigRoundTripTest {
protected:
  QMap<int, QByteArray> worldConfigs() const override
  {
    QMap<int, QByteArray> configs;
    std::set<std::tuple<int, int, int>> done;
    unsigned seed = 53;
    for (const SRoundTripRow& row : kRows) {
      if (!done.insert({row.emulated, row.block, row.blockChannel}).second)
        continue;
      const QByteArray entry = QByteArray(R"({"command": )") + QByteArray::number(row.block) +
                               R"(, "channel": )" + QByteArray::number(row.blockChannel) + R"(, "size": )" + QByteArray::number(row.blockSize) + R"(, "hex": ")" +
                               randomRecord(row.blockSize, ++seed).toHex() + R"("})";
      QByteArray& list = configs[row.emulated];
      list += (list.isEmpty() ? "" : ", ") + entry;
    }
    return configs;
  }
};

TEST_F(CConfigRandomRoundTripTest, RecordsOfRandomBytesComeBackByteForByte)
{
  roundTripEveryRow();
}
