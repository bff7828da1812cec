// The records cross the library boundary by value, so a GUI built elsewhere
// must find every field at the same byte. One row per field.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "TarskRecords.h"

// Compares the layout the C++ compiler gives the public records with offsets and widths written
// out by hand, then checks the two overlaid project forms, the default values and the device
// record as C sees it. FIELD turns each row of kFields into a measured and an expected pair, and
// the parameterized suite runs one test per row. This function is defined in RecordsFromC.c, so it
// needs C linkage to be found by the linker.
extern "C" int tarskRecordsSizeFromC(void);

namespace {

// The first offset and width are what the compiler produced, the second pair what the boundary
// demands. The names point at string literals, so rows can be copied freely.
struct FieldRow {
  const char* record;
  const char* field;
  size_t offset;
  size_t width;
  size_t expectedOffset;
  size_t expectedWidth;
};

// The member is used both as a string and in offsetof and sizeof, so no record object is needed.
// It must be a plain identifier, because the string becomes part of a test name.
#define FIELD(Record, member, off, width) \
  FieldRow{#Record, #member, offsetof(Record, member), sizeof(Record::member), off, width}

// Within a record the rows run in offset order without a gap, reserved bytes included: the tour's
// Windows start at 72 and take 64 * 16 = 1024 bytes, so WindowMode must sit at 1096. A new member
// needs its own row, as nothing here finds members by itself.
const FieldRow kFields[] = {
    FIELD(Tarsk_DeviceInfo, ID, 0, 4),
    FIELD(Tarsk_DeviceInfo, GroupID, 4, 4),
    FIELD(Tarsk_DeviceInfo, Name, 8, 64),
    FIELD(Tarsk_DeviceInfo, Address, 72, 64),
    FIELD(Tarsk_DeviceInfo, UserName, 136, 64),
    FIELD(Tarsk_DeviceInfo, Password, 200, 64),
    FIELD(Tarsk_DeviceInfo, MAC, 264, 32),
    FIELD(Tarsk_DeviceInfo, CloudID, 296, 64),
    FIELD(Tarsk_DeviceInfo, Port, 360, 4),
    FIELD(Tarsk_DeviceInfo, AnalogChan, 364, 4),
    FIELD(Tarsk_DeviceInfo, DigitalChan, 368, 4),
    FIELD(Tarsk_DeviceInfo, AlarmInputChan, 372, 4),
    FIELD(Tarsk_DeviceInfo, AlarmChan, 376, 4),
    FIELD(Tarsk_DeviceInfo, status, 380, 4),
    FIELD(Tarsk_DeviceInfo, LoginType, 384, 4),
    FIELD(Tarsk_DeviceInfo, LoginHandle, 388, 4),
    FIELD(Tarsk_DeviceInfo, DeviceType, 392, 4),
    FIELD(Tarsk_DeviceInfo, Vendor, 396, 4),
    FIELD(Tarsk_DeviceInfo, Reserved400, 400, 4),
    FIELD(Tarsk_DeviceInfo, FromCloudAccount, 404, 4),
    FIELD(Tarsk_DeviceInfo, UpgradeLoginHandle, 408, 4),
    FIELD(Tarsk_DeviceInfo, RefCount, 412, 4),
    FIELD(Tarsk_DeviceInfo, Removed, 416, 4),

    FIELD(Tarsk_LanDeviceInfo, Name, 0, 64),
    FIELD(Tarsk_LanDeviceInfo, IP, 64, 16),
    FIELD(Tarsk_LanDeviceInfo, Mask, 80, 16),
    FIELD(Tarsk_LanDeviceInfo, Gateway, 96, 16),
    FIELD(Tarsk_LanDeviceInfo, SerialNo, 112, 64),
    FIELD(Tarsk_LanDeviceInfo, MAC, 176, 32),
    FIELD(Tarsk_LanDeviceInfo, Port, 208, 4),
    FIELD(Tarsk_LanDeviceInfo, SearchPort2, 212, 4),
    FIELD(Tarsk_LanDeviceInfo, SearchPort3, 216, 4),
    FIELD(Tarsk_LanDeviceInfo, SearchValue220, 220, 4),
    FIELD(Tarsk_LanDeviceInfo, SearchValue224, 224, 4),
    FIELD(Tarsk_LanDeviceInfo, Reserved228, 228, 4),
    FIELD(Tarsk_LanDeviceInfo, SearchValue232, 232, 4),
    FIELD(Tarsk_LanDeviceInfo, SearchValue236, 236, 4),
    FIELD(Tarsk_LanDeviceInfo, SearchFlag240, 240, 1),
    FIELD(Tarsk_LanDeviceInfo, Reserved241, 241, 3),
    FIELD(Tarsk_LanDeviceInfo, Vendor, 244, 4),
    FIELD(Tarsk_LanDeviceInfo, DeviceType, 248, 4),
    FIELD(Tarsk_LanDeviceInfo, Reserved252, 252, 12),

    FIELD(Tarsk_DeviceGroupInfo, ID, 0, 4),
    FIELD(Tarsk_DeviceGroupInfo, Name, 4, 64),

    FIELD(Tarsk_UserInfo, ID, 0, 4),
    FIELD(Tarsk_UserInfo, Name, 4, 64),
    FIELD(Tarsk_UserInfo, Password, 68, 64),
    FIELD(Tarsk_UserInfo, Source, 132, 4),
    FIELD(Tarsk_UserInfo, Type, 136, 4),
    FIELD(Tarsk_UserInfo, Right, 140, 4),

    FIELD(Tarsk_ProjectWindow, Valid, 0, 1),
    FIELD(Tarsk_ProjectWindow, Reserved, 1, 3),
    FIELD(Tarsk_ProjectWindow, DeviceId, 4, 4),
    FIELD(Tarsk_ProjectWindow, Channel, 8, 4),
    FIELD(Tarsk_ProjectWindow, Stream, 12, 4),

    FIELD(Tarsk_TourProject, Index, 0, 4),
    FIELD(Tarsk_TourProject, Name, 4, 64),
    FIELD(Tarsk_TourProject, StayTime, 68, 4),
    FIELD(Tarsk_TourProject, Windows, 72, 64 * 16),
    FIELD(Tarsk_TourProject, WindowMode, 1096, 4),

    FIELD(Tarsk_ViewProject, ID, 0, 4),
    FIELD(Tarsk_ViewProject, Name, 4, 64),
    FIELD(Tarsk_ViewProject, Unused68, 68, 4),
    FIELD(Tarsk_ViewProject, WindowMode, 72, 4),
    FIELD(Tarsk_ViewProject, Windows, 76, 64 * 16),

    FIELD(Tarsk_RecordInfo, DeviceId, 0, 4),
    FIELD(Tarsk_RecordInfo, Channel, 4, 4),
    FIELD(Tarsk_RecordInfo, WindowNumber, 8, 4),
    FIELD(Tarsk_RecordInfo, Source, 12, 4),
    FIELD(Tarsk_RecordInfo, RecordType, 16, 4),
    FIELD(Tarsk_RecordInfo, DeviceValue, 20, 4),
    FIELD(Tarsk_RecordInfo, FileSize, 24, 4),
    FIELD(Tarsk_RecordInfo, Vendor, 28, 4),
    FIELD(Tarsk_RecordInfo, FileName, 32, 112),
    FIELD(Tarsk_RecordInfo, BeginTime, 144, 8),
    FIELD(Tarsk_RecordInfo, EndTime, 152, 8),

    FIELD(Tarsk_LogInfo, LogType, 0, 4),
    FIELD(Tarsk_LogInfo, SubType, 4, 4),
    FIELD(Tarsk_LogInfo, Year, 8, 4),
    FIELD(Tarsk_LogInfo, Month, 12, 4),
    FIELD(Tarsk_LogInfo, Day, 16, 4),
    FIELD(Tarsk_LogInfo, Reserved20, 20, 4),
    FIELD(Tarsk_LogInfo, Hour, 24, 4),
    FIELD(Tarsk_LogInfo, Minute, 28, 4),
    FIELD(Tarsk_LogInfo, Second, 32, 4),
    FIELD(Tarsk_LogInfo, Reserved36, 36, 4),
    FIELD(Tarsk_LogInfo, DeviceId, 40, 4),
    FIELD(Tarsk_LogInfo, Channel, 44, 4),
    FIELD(Tarsk_LogInfo, FirstText, 48, 64),
    FIELD(Tarsk_LogInfo, RowId, 112, 4),
    FIELD(Tarsk_LogInfo, Text, 116, 64),
    FIELD(Tarsk_LogInfo, Status, 180, 4),

    FIELD(Tarsk_RecordPlan, WindowNumber, 0, 4),
    FIELD(Tarsk_RecordPlan, Enable, 4, 1),
    FIELD(Tarsk_RecordPlan, Reserved5, 5, 1),
    FIELD(Tarsk_RecordPlan, DaysOfWeek, 6, 2),
    FIELD(Tarsk_RecordPlan, Begin, 8, 4),
    FIELD(Tarsk_RecordPlan, End, 12, 4),
    FIELD(Tarsk_RecordPlan, bDaysWeek, 16, 1),
    FIELD(Tarsk_RecordPlan, bMon, 17, 1),
    FIELD(Tarsk_RecordPlan, bTue, 18, 1),
    FIELD(Tarsk_RecordPlan, bWedn, 19, 1),
    FIELD(Tarsk_RecordPlan, bThur, 20, 1),
    FIELD(Tarsk_RecordPlan, bFri, 21, 1),
    FIELD(Tarsk_RecordPlan, bSat, 22, 1),
    FIELD(Tarsk_RecordPlan, bSun, 23, 1),

    FIELD(Tarsk_DownloadTimeInfo, DeviceId, 0, 4),
    FIELD(Tarsk_DownloadTimeInfo, Channel, 4, 4),
    FIELD(Tarsk_DownloadTimeInfo, RecordType, 8, 4),
    FIELD(Tarsk_DownloadTimeInfo, Reserved12, 12, 4),
    FIELD(Tarsk_DownloadTimeInfo, BeginTime, 16, 8),
    FIELD(Tarsk_DownloadTimeInfo, EndTime, 24, 8),
    FIELD(Tarsk_DownloadTimeInfo, FileName, 32, 108),

    // The alarm entry's first eight bytes keep their places; its sound file
    // is a fixed text in place of a library string object.
    FIELD(Tarsk_AlarmTypeSettings, Type, 0, 4),
    FIELD(Tarsk_AlarmTypeSettings, Enable, 4, 1),
    FIELD(Tarsk_AlarmTypeSettings, Sound, 5, 1),
    FIELD(Tarsk_AlarmTypeSettings, MaxWnd, 6, 1),
    FIELD(Tarsk_AlarmTypeSettings, Reserved7, 7, 1),
    FIELD(Tarsk_AlarmTypeSettings, SoundFile, 8, TARSK_SOUND_FILE_SIZE),
    FIELD(Tarsk_AlarmSettings, DeviceId, 0, 4),
    FIELD(Tarsk_AlarmSettings, Channel, 4, 4),
    FIELD(Tarsk_AlarmSettings, Types, 8, 7 * sizeof(Tarsk_AlarmTypeSettings)),
};

#undef FIELD

// Holds no state: the row passed as parameter is all a test needs.
class RecordLayout : public ::testing::TestWithParam<FieldRow> {};

// Widening a field fails the width of its own row and the offset of the rows pushed back behind
// it, so the first failing row of a record shows where the layout moved.
TEST_P(RecordLayout, FieldSitsAtItsByte)
{
  const FieldRow& row = GetParam();
  EXPECT_EQ(row.offset, row.expectedOffset);
  EXPECT_EQ(row.width, row.expectedWidth);
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// a field listed twice for one record is rejected. The Port row of the device record becomes
// Tarsk_DeviceInfo_Port.
std::string RowName(const ::testing::TestParamInfo<FieldRow>& info)
{
  return std::string(info.param.record) + "_" + info.param.field;
}

INSTANTIATE_TEST_SUITE_P(Records, RecordLayout, ::testing::ValuesIn(kFields), RowName);

// The two project forms share the id, the name and the window table, at two
// different places; a record written in one form must not be read in the other.
TEST(ProjectForms, ShareIdAndNameOnly)
{
  Tarsk_ProjectInfo project;
  // The zeroes matter for the last check, which reads three bytes that no assignment below
  // touches.
  std::memset(&project, 0, sizeof(project));
  project.Tour.Index = 7;
  // Six bytes are the five letters and the terminator that the string comparison relies on.
  std::memcpy(project.Tour.Name, "night", 6);
  // Valid is the single byte at 72, where the view keeps its four-byte WindowMode. With bytes 73
  // to 75 zero, a little-endian machine reads the mode as 1.
  project.Tour.Windows[0].Valid = 1;
  EXPECT_EQ(project.View.ID, 7);
  EXPECT_STREQ(project.View.Name, "night");
  EXPECT_EQ(project.View.WindowMode, 1);  // the tour's first window flag lands on the view's mode
}

// Values are widened to int32_t so that one-, two- and four-byte fields fit in one table.
struct DefaultCase {
  const char* name;
  int32_t value;
  int32_t expected;
};

// Each record is filled with 0x5A before its init function runs, so a checked field that the
// function leaves alone shows up as 90 in one byte or 1515870810 in four, instead of passing as a
// lucky zero.
TEST(DefaultRecords, HoldTheirDefaults)
{
  Tarsk_DeviceInfo device;
  std::memset(&device, 0x5A, sizeof(device));
  initDeviceInfo(&device);
  Tarsk_LanDeviceInfo lan;
  std::memset(&lan, 0x5A, sizeof(lan));
  initLanDeviceInfo(&lan);
  Tarsk_RecordPlan plan;
  std::memset(&plan, 0x5A, sizeof(plan));
  initRecordPlan(&plan);
  Tarsk_AlarmSettings alarm;
  std::memset(&alarm, 0x5A, sizeof(alarm));
  // Device 3 and channel 2 differ from each other and from zero, so swapped or dropped arguments
  // would show.
  initAlarmSettings(&alarm, 3, 2);

  // The plan's end, 86399, is 24 * 3600 - 1, the last second of a day. Alarm type 6 is the last of
  // the seven entries, so its values show that the defaults reach the end of the array.
  const DefaultCase cases[] = {
      {"device port", device.Port, 34567},
      {"device type", device.DeviceType, 2},
      {"device reference count", device.RefCount, 1},
      {"device id", device.ID, 0},
      {"device removed flag", device.Removed, 0},
      {"lan port", lan.Port, 34567},
      {"lan vendor", lan.Vendor, 0},
      {"plan days of week", plan.DaysOfWeek, 1},
      {"plan end", plan.End, 86399},
      {"plan enable", plan.Enable, 0},
      {"alarm device", alarm.DeviceId, 3},
      {"alarm channel", alarm.Channel, 2},
      {"alarm type 6 kind", alarm.Types[6].Type, 6},
      {"alarm type 6 sound", alarm.Types[6].Sound, 1},
      {"alarm type 6 enable", alarm.Types[6].Enable, 0},
      {"alarm type 6 sound file", alarm.Types[6].SoundFile[0], 0},
  };
  // The loop goes on after a mismatch, and the name tells which default was wrong.
  for (const DefaultCase& c : cases)
    EXPECT_EQ(c.value, c.expected) << c.name;
  // The fill holds no zero byte, so this passes only if the terminator was written too.
  EXPECT_STREQ(device.UserName, "admin");
  EXPECT_EQ(device.Name[0], 0);
}

// The C function returns its sizeof plus Port minus 34567. The result is 420 when the C size is
// 420, matching Removed at 416 plus its 4 bytes, and initDeviceInfo called from C has stored the
// default port.
TEST(RecordsFromC, SeeTheSameLayout)
{
  EXPECT_EQ(tarskRecordsSizeFromC(), 420);
}

}  // namespace
