/*
 * Converts times, found files, LAN-search answers and address changes between the core's records
 * and those of the SDK. The functions share no state, and records returned by value start zeroed.
 * Calendar times pass through KorrinTimeFromTime one way and TimeFromKorrinTime the other, both in
 * local time. IP addresses change between dotted text and 32-bit values in network byte order.
 */
#include "connectors/ZentRecords.h"

#include "util/MacSerial.h"
#include "util/TextHelpers.h"
#include "util/TimeHelpers.h"

#include <arpa/inet.h>

#include <QByteArray>

#include <cstring>

namespace {

// Reads at most bound bytes, so a field filled to its last byte is not overrun; the QByteArray
// adds the terminator that C functions need.
QByteArray boundedText(const char* text, size_t bound)
{
  return QByteArray(text, static_cast<int>(qstrnlen(text, bound)));
}

void dottedAddress(uint32_t networkOrder, char* out, size_t size)
{
  in_addr address{};
  address.s_addr = networkOrder;
  if (inet_ntop(AF_INET, &address, out, static_cast<socklen_t>(size)) == nullptr)
    out[0] = '\0';
}

uint32_t networkAddress(const char* text, size_t bound)
{
  // The record's texts need not be terminated; inet_addr answers INADDR_NONE
  // for anything that is not an address, as the devices expect.
  return inet_addr(boundedText(text, bound).constData());
}

}  // namespace

KorrinTime KorrinTimeFromTime(time_t t, bool withCalendarFlags)
{
  KorrinTime time{};
  std::tm local{};
  // A time that cannot be converted gives an all-zero record, with month 0 and day 0.
  if (!localTime64(static_cast<int64_t>(t), &local))
    return time;
  // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  time.Year = local.tm_year + 1900;
  time.Month = local.tm_mon + 1;
  time.Day = local.tm_mday;
  time.Hour = local.tm_hour;
  time.Minute = local.tm_min;
  time.Second = local.tm_sec;
  if (withCalendarFlags) {
    time.WeekDay = local.tm_wday;
    // A negative tm_isdst means unknown and is stored as 0, like standard time.
    time.IsDst = local.tm_isdst > 0 ? 1 : 0;
  }
  return time;
}

time_t TimeFromKorrinTime(const KorrinTime& time)
{
  // WeekDay and IsDst are not passed on. The fixed 0 at index 3 keeps hour, minute and second at
  // indexes 4 to 6.
  const int fields[7] = {time.Year, time.Month, time.Day, 0, time.Hour, time.Minute, time.Second};
  return static_cast<time_t>(fieldsToTime(fields));
}

KorrinDateTime KorrinDateTimeFromTime(time_t t)
{
  const KorrinTime time = KorrinTimeFromTime(t, false);
  return KorrinDateTime{time.Year, time.Month, time.Day, time.Hour, time.Minute, time.Second};
}

int32_t RecordKindFromFileName(const char* name, size_t bound)
{
  struct Marker {
    const char* text;
    int32_t kind;
  };
  static const Marker kMarkers[] = {{"[R]", 3}, {"[M]", 2}, {"[H]", 4}, {"[A]", 1}};
  const QByteArray text = boundedText(name, bound);
  // Table order decides, not the position in the name: "x[M][R]" gives 3 because "[R]" is tried
  // first.
  for (const Marker& marker : kMarkers) {
    if (text.contains(marker.text))
      return marker.kind;
  }
  return 3;
}

RecordSearchEntry SearchEntryFromFile(const KorrinFileRecord& file)
{
  RecordSearchEntry entry{};
  entry.Channel = file.Channel;
  entry.FileSize = file.FileSize;
  entry.RecordKind = RecordKindFromFileName(file.FileName, sizeof file.FileName);
  copyFixedText(entry.FileName, file.FileName);
  // The assertion compares sizes only, so the order of the fields in both time types must also be
  // kept equal for the byte copy to hold.
  static_assert(sizeof(entry.Begin) == sizeof(file.Begin), "device and SDK times share a layout");
  std::memcpy(&entry.Begin, &file.Begin, sizeof entry.Begin);
  std::memcpy(&entry.End, &file.End, sizeof entry.End);
  entry.DeviceValue = file.StartCluster;
  return entry;
}

KorrinFileRecord FileFromRecordEntry(const RecordFileEntry& entry)
{
  KorrinFileRecord file{};
  file.Channel = entry.Channel;
  file.FileSize = entry.FileSize;
  copyFixedText(file.FileName, entry.FileName);
  file.Begin = KorrinTimeFromTime(static_cast<time_t>(entry.BeginTime), true);
  file.End = KorrinTimeFromTime(static_cast<time_t>(entry.EndTime), true);
  return file;
}

KorrinTimeCondition TimeConditionFor(int32_t channel, time_t begin, time_t end)
{
  KorrinTimeCondition condition{};
  condition.Channel = channel;
  condition.Begin = KorrinDateTimeFromTime(begin);
  condition.End = KorrinDateTimeFromTime(end);
  return condition;
}

void LanDeviceFromEntry(const KorrinLanDevice& entry, Tarsk_LanDeviceInfo* device)
{
  copyFixedText(device->Name, entry.DeviceName);
  dottedAddress(entry.Address, device->IP, sizeof device->IP);
  dottedAddress(entry.SubnetMask, device->Mask, sizeof device->Mask);
  dottedAddress(entry.Gateway, device->Gateway, sizeof device->Gateway);
  copyFixedText(device->MAC, entry.MacAddress);
  if (qstrnlen(entry.SerialNumber, sizeof entry.SerialNumber) > 0) {
    copyFixedText(device->SerialNo, entry.SerialNumber);
  } else {
    const QByteArray serial = SerialFromMac(boundedText(entry.MacAddress, sizeof entry.MacAddress));
    // One byte is kept for the terminator: an array of 48 bytes would take at most 47 characters
    // of the derived serial.
    const int length = qMin(serial.size(), static_cast<int>(sizeof device->SerialNo) - 1);
    std::memcpy(device->SerialNo, serial.constData(), static_cast<size_t>(length));
    device->SerialNo[length] = '\0';
  }
  // NetworkConfigFromChange reads the ports, channel count, bitrate and download flag back by the
  // same pairing, so a change here must be made there too.
  device->Port = entry.TcpPort;
  device->SearchPort2 = entry.UdpPort;
  device->SearchPort3 = entry.HttpPort;
  device->SearchValue220 = entry.SslPort;
  device->SearchValue224 = entry.ChannelCount;
  device->SearchValue232 = entry.MaxBitrate;
  device->SearchValue236 = entry.TransferPlan;
  device->SearchFlag240 = entry.UseHsDownload;
  device->Vendor = DeviceVendorZent;
  device->DeviceType = 0;
}

KorrinNetworkConfig NetworkConfigFromChange(const IpChangeRecord& change)
{
  const Tarsk_LanDeviceInfo& device = change.Device;
  KorrinNetworkConfig config{};
  copyFixedText(config.DeviceName, device.Name);
  config.Address = networkAddress(device.IP, sizeof device.IP);
  config.SubnetMask = networkAddress(device.Mask, sizeof device.Mask);
  config.Gateway = networkAddress(device.Gateway, sizeof device.Gateway);
  config.HttpPort = device.SearchPort3;
  config.TcpPort = device.Port;
  config.SslPort = device.SearchValue220;
  config.UdpPort = device.SearchPort2;
  config.ChannelCount = device.SearchValue224;
  int32_t value228 = 0;
  // The bytes are copied because reading them through an int32_t pointer could break alignment and
  // aliasing rules.
  std::memcpy(&value228, device.Reserved228, sizeof value228);
  config.DeviceType = value228;
  config.MaxBitrate = device.SearchValue232;
  config.UseHsDownload = device.SearchFlag240;
  copyFixedText(config.MacAddress, device.MAC);
  copyFixedText(config.UserName, change.UserName);
  copyFixedText(config.Password, change.Password);
  copyFixedText(config.Extra, change.Extra);
  config.ChangeFlag = change.Flag;
  return config;
}
