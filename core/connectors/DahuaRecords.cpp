/*
 * Translates between the SDK's records and the connector's. Its centre is the composed file name:
 * FillSearchEntry writes a found file's position and times into a name through BuildFileName, and
 * ReadFileName later rebuilds an SDK record from that text. The functions keep no state, so the
 * name alone has to carry what a download needs.
 */
#include "connectors/DahuaRecords.h"

#include "util/TextHelpers.h"
#include "util/TimeHelpers.h"

#include <QByteArray>

#include <cstdio>
#include <cstring>

namespace {

// Used for both printing and scanning, so a change affects both directions and names already
// handed out. Channel 2 on 5 March 2024, 08:00 to 08:30, drive 1, cluster 0x1a2b, flags 0, 1 and 2
// gives "/idea0/2024-03-05/002/08.00.00-08.30.00[1 1a2b][0 1][2].h264".
const char kFileNameFormat[] = "/idea0/%04d-%02d-%02d/%03d/%02d.%02d.%02d-%02d.%02d.%02d[%x %x][%x %x][%x].h264";
// The comparison includes this length: 5 characters are refused and 6 pass. The shortest dotted
// IPv4 text has 7.
constexpr size_t kShortestAddress = 5;

DeviceDateTime toDeviceDateTime(const DahuaTime& time)
{
  DeviceDateTime out{};
  out.Year = time.Year;
  out.Month = time.Month;
  out.Day = time.Day;
  out.Hour = time.Hour;
  out.Minute = time.Minute;
  out.Second = time.Second;
  return out;
}

}  // namespace

DahuaTime CDahuaRecords::ToDahuaTime(time_t time)
{
  int fields[7] = {};
  timeToFields(static_cast<int64_t>(time), fields);
  // Index 3 of the seven fields has no place in DahuaTime and is skipped; FromDahuaTime passes 0
  // there.
  return {fields[0], fields[1], fields[2], fields[4], fields[5], fields[6]};
}

time_t CDahuaRecords::FromDahuaTime(const DahuaTime& time)
{
  const int fields[7] = {time.Year, time.Month, time.Day, 0, time.Hour, time.Minute, time.Second};
  return static_cast<time_t>(fieldsToTime(fields));
}

void CDahuaRecords::BuildFileName(const DahuaRecordFile& file, char* name, size_t size)
{
  if (name == nullptr || size == 0)
    return;
  std::snprintf(name, size, kFileNameFormat, file.Begin.Year, file.Begin.Month, file.Begin.Day, file.Channel,
                file.Begin.Hour, file.Begin.Minute, file.Begin.Second, file.End.Hour, file.End.Minute, file.End.Second,
                file.DriveNo, file.StartCluster, unsigned{file.Flags[0]}, unsigned{file.Flags[1]},
                unsigned{file.Flags[2]});
}

void CDahuaRecords::ReadFileName(const char* name, size_t bound, DahuaRecordFile* file)
{
  if (file == nullptr)
    return;
  // Zeroed, and filled with at most 255 bytes, so the text handed to sscanf is terminated even if
  // the name is not.
  char text[256] = {};
  if (name != nullptr)
    std::memcpy(text, name, qstrnlen(name, bound < sizeof text ? bound : sizeof text - 1));
  // sscanf stops at the first field that does not match; the rest stay zero.
  DahuaTime begin{}, end{};
  int channel = 0;
  // Scanned as unsigned int because %x writes that type; a pointer to the record's one-byte flags
  // would be overrun.
  unsigned drive = 0, cluster = 0, flags[3] = {};
  std::sscanf(text, kFileNameFormat, &begin.Year, &begin.Month, &begin.Day, &channel, &begin.Hour, &begin.Minute,
              &begin.Second, &end.Hour, &end.Minute, &end.Second, &drive, &cluster, &flags[0], &flags[1], &flags[2]);
  // The name gives only a time of day for the end, so the end takes the date of the begin.
  end.Year = begin.Year;
  end.Month = begin.Month;
  end.Day = begin.Day;
  file->Channel = channel;
  file->Begin = begin;
  file->End = end;
  file->DriveNo = drive;
  file->StartCluster = cluster;
  for (int i = 0; i < 3; ++i)
    file->Flags[i] = static_cast<uint8_t>(flags[i]);
}

void CDahuaRecords::FillSearchEntry(const DahuaRecordFile& file, RecordSearchEntry* entry)
{
  std::memset(entry, 0, sizeof *entry);
  entry->Channel = file.Channel;
  entry->FileSize = static_cast<int32_t>(file.FileSize);
  BuildFileName(file, entry->FileName, sizeof entry->FileName);
  entry->Begin = toDeviceDateTime(file.Begin);
  entry->End = toDeviceDateTime(file.End);
}

bool CDahuaRecords::FillLanDevice(const DahuaLanDevice& answer, Tarsk_LanDeviceInfo* device)
{
  // Checked before anything is written, so a refused answer leaves the caller's device untouched.
  if (qstrnlen(answer.Address, sizeof answer.Address) <= kShortestAddress)
    return false;
  std::memset(device, 0, sizeof *device);
  device->Vendor = DeviceVendorDahua;
  device->DeviceType = 0;
  copyFixedText(device->IP, answer.Address);
  copyFixedText(device->Mask, answer.Mask);
  copyFixedText(device->Gateway, answer.Gateway);
  device->Port = answer.Port;
  copyFixedText(device->MAC, answer.Mac);
  copyFixedText(device->SerialNo, answer.Mac);
  return true;
}
