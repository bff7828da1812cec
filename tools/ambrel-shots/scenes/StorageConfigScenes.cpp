// Scenes of the Device Config page's storage functions over the real core and
// a world of the demo recorder and camera whose recorder holds two disks
// (one partition of the second in error) and, on channel 2, a record and a
// snapshot schedule of two sections every day: the disk page, its partition
// dialog over it, and the two schedule pages (on "All days"); the disk and
// record pages also in German.
#include "DeviceConfigSceneSupport.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "common/ProgramDir.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/storage/DiskConfig.h"
#include "deviceconfig/storage/DiskPartitionWidget.h"
#include "deviceconfig/storage/RecordConfig.h"
#include "deviceconfig/storage/SnapConfig.h"

#include <QFile>
#include <QtEndian>

namespace storage_config_scenes {

using namespace device_config_scenes;
// Shows storage pages with data from an emulated recorder. disks, recordSchedule and snapSchedule
// fill binary records at the offsets the page classes define, config wraps each as hex in JSON,
// and world joins them into a description of two devices. startHub writes that to a file and names
// it in the environment before it makes the hub; pageScene and partitionScene then pick a channel
// and open a page. Channels count from 0, and -1 stands for the device as a whole.
constexpr int kScheduleChannel = 1;  // shown as channel 2

// Writes four bytes, low byte first, whatever the machine's own order. The offset is not checked
// against the record's size, so offset + 4 must not pass its end.
void put(QByteArray& record, int offset, qint32 value)
{
  qToLittleEndian(value, record.data() + offset);
}

// Disk 1: a record and a snapshot partition with recordings; disk 2: one
// partition in error.
QByteArray disks()
{
  using D = CDiskConfig;
  // Filled with zeros first, so whatever is not set below reads as zero.
  QByteArray r(D::kRecordSize, '\0');
  // One-byte flags are set by index, because put would also overwrite the three bytes after them.
  r[D::kSnapshotSupported] = 1;
  r[D::kControlEnabled] = 1;
  put(r, D::kDiskCount, 2);
  // Sizes are in MB, and a status of 1 marks the partition in error. The rows must agree with the
  // partition counts written below: two for slot 0, one for slot 1.
  const struct {
    int slot, partition, type, total, free, status;
    bool recorded;
  } partitions[] = {{0, 0, D::ReadWrite, 1802240, 731136, 0, true},
                    {0, 1, D::Snapshot, 102400, 88064, 0, true},
                    {1, 0, D::ReadWrite, 953869, 953869, 1, false}};
  for (int slot = 0; slot < 2; ++slot) {
    const int disk = D::kDisks + D::kDiskBytes * slot;
    put(r, disk + D::kPhysicalNo, slot);
    put(r, disk + D::kPartitionCount, slot == 0 ? 2 : 1);
  }
  for (const auto& p : partitions) {
    // Partitions are nested in their disk: the second one of the first disk starts at kDisks +
    // kPartitions + kPartitionBytes.
    const int entry = D::kDisks + D::kDiskBytes * p.slot + D::kPartitions + D::kPartitionBytes * p.partition;
    put(r, entry + D::kType, p.type);
    put(r, entry + D::kTotalMB, p.total);
    put(r, entry + D::kFreeMB, p.free);
    put(r, entry + D::kStatus, p.status);
    // The partition in error has no recordings, so its start and end times stay zero.
    if (!p.recorded)
      continue;
    // Each time is eight 32-bit values, 32 bytes in all, with the last one at offset 28.
    const qint32 start[] = {2026, 11, 2, 0, 6, 30, 0, 0};
    const qint32 end[] = {2026, 12, 18, 0, 21, 45, 12, 0};
    for (int i = 0; i < 8; ++i) {
      put(r, entry + D::kRecordStart + 4 * i, start[i]);
      put(r, entry + D::kRecordEnd + 4 * i, end[i]);
    }
  }
  return r;
}

// Every day 08:00-12:00 general and detect, 13:00-24:00 general and alarm.
QByteArray schedule(int size, int mode, int sections, int masks)
{
  // Serves both schedule pages: the caller passes its record's size and the offsets of the mode,
  // the sections and the type masks, so the two records may place these differently but must share
  // the inner layout used here.
  QByteArray r(size, '\0');
  put(r, mode, CScheduleConfigBase::ModeAuto);
  for (int day = 0; day < CScheduleConfigBase::kDays; ++day) {
    // A day holds six sections of 28 bytes, which makes 168; only the first two are filled and the
    // other four stay zero.
    const int first = sections + 168 * day;
    // The last number is a sum of type bits: 1 for general, 2 for alarm, 4 for detect. The first
    // section therefore stores 5 and the second 3.
    const qint32 rows[2][5] = {{8, 0, 12, 0, 1 + 4}, {13, 0, 24, 0, 1 + 2}};
    for (int s = 0; s < 2; ++s) {
      put(r, first + 28 * s + CScheduleConfigBase::kStartHour, rows[s][0]);
      put(r, first + 28 * s + CScheduleConfigBase::kStartMinute, rows[s][1]);
      put(r, first + 28 * s + CScheduleConfigBase::kEndHour, rows[s][2]);
      put(r, first + 28 * s + CScheduleConfigBase::kEndMinute, rows[s][3]);
      // The masks lie in an array of their own, four bytes for each section. For day 2, section 1,
      // the times start at sections + 364 and the mask is at masks + 52.
      put(r, masks + 4 * (6 * day + s), rows[s][4]);
    }
  }
  return r;
}

QByteArray recordSchedule()
{
  QByteArray r = schedule(CRecordConfig::kRecordSize, CRecordConfig::kRecordMode, CRecordConfig::kSections,
                          CRecordConfig::kTypeMasks);
  // Like the redundancy and SD flags below, these are single bytes and so bypass put.
  for (int feature : {CRecordConfig::kAlarmColumnShown, CRecordConfig::kSdOptionShown, CRecordConfig::kUsbOptionShown})
    r[feature] = 1;
  put(r, CRecordConfig::kPreRecordSeconds, 5);
  put(r, CRecordConfig::kRecordLengthMinutes, 60);
  r[CRecordConfig::kRedundancy] = 1;
  r[CRecordConfig::kSdEnabled] = 1;
  return r;
}

QByteArray snapSchedule()
{
  QByteArray r = schedule(CSnapConfig::kRecordSize, CSnapConfig::kRecordMode, CSnapConfig::kSections,
                          CSnapConfig::kTypeMasks);
  put(r, CSnapConfig::kPreSnapshotCount, 2);
  return r;
}

QByteArray config(int command, int channel, const QByteArray& record)
{
  // The size counts the record's bytes, not the hex digits: a two-byte record gives size 2 and
  // four digits.
  return "{\"command\": " + QByteArray::number(command) + ", \"channel\": " + QByteArray::number(channel) +
         ", \"size\": " + QByteArray::number(record.size()) + ", \"hex\": \"" + record.toHex() + "\"}";
}

QByteArray world()
{
  const QByteArray users = R"("users": [{"name": "admin", "password": "admin"}])";
  const QByteArray camera = R"({"id": 1, "vendor": "maker", "name": "Demo IP camera", "picture": "scene", )"
                            R"("address": "127.0.0.21", "port": 9000, "deviceType": 2, "analogChannels": 1, )"
                            R"("alarmInputs": 1, "alarmOutputs": 1, )" +
                            users + "}";
  // Only the recorder carries stored records. The disk record is filed under -1, the schedules
  // under kScheduleChannel, the same channel the schedule scenes pick.
  const QByteArray recorder = R"({"id": 2, "vendor": "maker", "name": "Demo 4-channel recorder", "picture": "scene", )"
                              R"("address": "127.0.0.22", "port": 9000, "deviceType": 0, "analogChannels": 4, )"
                              R"("alarmInputs": 4, "alarmOutputs": 1, )" +
                              users + ", \"configs\": [" + config(0x2004, -1, disks()) + ", " +
                              config(0x2005, kScheduleChannel, recordSchedule()) + ", " +
                              config(0x2006, kScheduleChannel, snapSchedule()) + "]}";
  return "{\"devices\": [" + camera + ", " + recorder + "]}";
}

SHubScene startHub()
{
  const QString file = CProgramDir::FilePath(QStringLiteral("storage-scene-world.json"));
  QFile out(file);
  if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
    out.write(world());
  // Closed here so that the text is on disk before makeHub runs; left to the destructor, that
  // would happen only after the hub was made.
  out.close();
  // Read when the core loads the emulated devices' library, at the login.
  qputenv("DEVEMU_WORLD", QFile::encodeName(file));
  return makeHub();
}

// Picks the channel first, then opens the function's page, and returns the whole hub as the scene,
// not just the page.
QWidget* pageScene(int channel, int functionId)
{
  const SHubScene scene = startHub();
  pick(scene, channel);
  open(scene, functionId, pageOf(scene, functionId));
  return scene.hub;
}

// The dialog as the Partition button fills it for the first disk.
QWidget* partitionScene(const ShotContext&)
{
  const SHubScene scene = startHub();
  pick(scene, -1);
  auto* page = qobject_cast<CDiskConfig*>(pageOf(scene, ConfigFuncDisk));
  open(scene, ConfigFuncDisk, page);
  auto* dialog = new CDiskPartitionWidget;
  // These repeat the partition sizes of the first disk in disks(), adding up to 1904640 MB, and
  // must be changed together with them, or the dialog will disagree with the page behind it.
  dialog->recordSizeMB = 1802240;
  dialog->pictureSizeMB = 102400;
  dialog->totalSizeMB = 1802240 + 102400;
  return withWindowOver(scene.hub, dialog);
}

}  // namespace storage_config_scenes

AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-disks"),
                  [](const ShotContext&) { return storage_config_scenes::pageScene(-1, ConfigFuncDisk); });
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-partition"), storage_config_scenes::partitionScene);
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-record-schedule"), [](const ShotContext&) {
  return storage_config_scenes::pageScene(storage_config_scenes::kScheduleChannel, ConfigFuncRecord);
});
AMBREL_SHOT_SCENE(QStringLiteral("deviceconfig-snap-schedule"), [](const ShotContext&) {
  return storage_config_scenes::pageScene(storage_config_scenes::kScheduleChannel, ConfigFuncSnap);
});
// The third argument, the skin, is left blank just so that the language can follow as the fourth;
// the scene is otherwise the same as "deviceconfig-disks".
AMBREL_SHOT_SCENE(
    QStringLiteral("deviceconfig-disks-de"),
    [](const ShotContext&) { return storage_config_scenes::pageScene(-1, ConfigFuncDisk); }, QString(),
    QStringLiteral("de_DE"));
AMBREL_SHOT_SCENE(
    QStringLiteral("deviceconfig-record-schedule-de"),
    [](const ShotContext&) {
      return storage_config_scenes::pageScene(storage_config_scenes::kScheduleChannel, ConfigFuncRecord);
    },
    QString(), QStringLiteral("de_DE"));
