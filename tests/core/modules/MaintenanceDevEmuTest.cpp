// Device maintenance end to end through the exports: the device log query
// and the firmware upgrade run by the configuration module over the maker's
// connector, the Korrin stand-in and the device emulator, the batch driven
// by the dispatcher's progress events, and upgrades that stall until the
// core's upgrade time-out ends them. The entry texts and the progress
// reading are checked on their own tables beside them.
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cstring>
#include <set>
#include <vector>

#include "DevEmuModuleTest.h"
#include "DevEmuWorldFile.h"
#include "EmulatorReachability.h"
#include "media/DecodeChannelManager.h"
#include "modules/DeviceLogEntryText.h"
#include "modules/DeviceUpgrade.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "util/Reachability.h"
#include "util/TimeHelpers.h"

namespace {

// Enough for three pages of at most 128 entries: 128, 128 and 44.
constexpr int kLogEntries = 300;
constexpr int64_t kLogStart = 1700000000;  // the seeded entries lie a minute apart from here
constexpr int kFirmwareBytes = 1000;
// Long beside the emulator's report steps even on a loaded machine, so that
// only the stalled upgrade ever reaches it.
constexpr int kShortUpgradeTimeoutSeconds = 3;

// The seeded log: a few entries of known forms first, then numbered ones.
std::vector<SDevEmuLogEntry> SeededLog()
{
  // Entries 0 to 3 have forms whose texts the query test knows, entry 4 is overlong, and the rest
  // carry their own index, so that a row shows which entry it came from.
  std::vector<SDevEmuLogEntry> log;
  // The last of these heads holds printf directives. They have to come back unchanged, which shows
  // that entry text is not used as a format.
  const char* const heads[][2] = {
      {"LogIn", "admin,host,207"},
      {"EventStop", "MotionDetect 02"},
      {"EventStop", "NetAbort"},
      {"Mystery", "%s%n%s,%x%n"},
  };
  for (int i = 0; i < kLogEntries; ++i) {
    SDevEmuLogEntry entry;
    entry.time = kLogStart + i * 60;
    if (i < 4) {
      entry.type = QLatin1String(heads[i][0]);
      entry.data = QLatin1String(heads[i][1]);
    } else if (i == 4) {
      entry.type = QStringLiteral("SaveConfig");
      entry.data = QString(67, QLatin1Char('x'));  // fills the device's field to its end
    } else {
      entry.type = QStringLiteral("Note");
      // The part after the comma becomes the record's Text, so entry 128 reads as "128".
      entry.data = QStringLiteral("entry,%1").arg(i);
    }
    log.push_back(entry);
  }
  return log;
}

// Turns the bytes that Record copied back into a log record. An event with text of another size
// gives an all-zero record. The bytes are copied and not cast because a string's buffer promises
// no alignment for the structure.
Tarsk_LogInfo RecordOf(const SeenEvent& e)
{
  Tarsk_LogInfo record{};
  if (e.text.size() == sizeof record)
    std::memcpy(&record, e.text.data(), sizeof record);
  return record;
}

// Brings up the emulated world, the library with its own event callback, and a firmware file. The
// helpers read two sides: the library's events through m_log and the emulator's logins and
// upgrades through World(), so that a test can compare what was reported with what happened.
class MaintenanceDevEmuTest : public DevEmuModuleTest {
protected:
  void SetUp() override
  {
    // A fatal failure inside a helper only leaves that helper; the wrapper makes it end SetUp as
    // well.
    ASSERT_NO_FATAL_FAILURE(SetUpWorld(1.0, QuickWorld(EDevEmuUpgradeResult::Ok, 0), &m_reachability));
    // The callback is registered here, after the world is up.
    ASSERT_EQ(Tarsk_Client_Init(0, &MaintenanceDevEmuTest::Record, 1), 0);
    m_firmware = (Home() + QStringLiteral("/firmware.bin")).toLocal8Bit();
    // The file closes when SetUp returns, so its 1000 bytes are on disk before a test starts an
    // upgrade.
    QFile file(QString::fromLocal8Bit(m_firmware));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(kFirmwareBytes, 'F'));
  }

  // Every event with its values; a log record and the end-of-batch texts are
  // copied during the call, when their pointers are valid.
  static int32_t TARSK_CALL Record(int32_t cls, int32_t code, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4,
                                   intptr_t v5, intptr_t v6, intptr_t)
  {
    SeenEvent e{cls, code, {v1, v2, v3, v4, v5, v6}, {}};
    // Here v4 points to a binary record, so it is copied by its size; a copy up to the first zero
    // byte would cut it short.
    if (cls == 1 && code == 10 && v4)
      e.text.assign(reinterpret_cast<const char*>(v4), sizeof(Tarsk_LogInfo));
    // Device -1 marks the end of a batch. The bar keeps the two texts apart, so two empty ones are
    // stored as "|", which differs from an event without texts.
    if (cls == 4 && code == 6 && v1 == -1 && v4 && v5)
      e.text = std::string(reinterpret_cast<const char*>(v4)) + "|" + reinterpret_cast<const char*>(v5);
    // The callback is static and finds the log through a static pointer, which may be null when no
    // test is listening.
    if (s_log)
      s_log->Add(e);
    return 0;
  }

  static QByteArray Address(int emulated) { return "127.0.0." + QByteArray::number(20 + emulated); }
  static QByteArray Name(int emulated) { return "dev" + QByteArray::number(emulated); }

  // The demo world with the seeded log on the camera and quick upgrades.
  static SDevEmuWorldSettings QuickWorld(EDevEmuUpgradeResult result, int atPerMille)
  {
    SDevEmuWorldSettings world = CDevEmuWorldFile::Demo();
    for (SDevEmuDeviceConfig& device : world.devices) {
      // The outcome is set alike for all devices. The point at which it strikes is in thousandths,
      // so 400 stands for 40 %.
      device.upgrade.result = result;
      device.upgrade.atPerMille = atPerMille;
      device.upgrade.durationMs = 400;
      device.upgrade.rebootMs = 200;
    }
    // Only the first device gets the log, and the query helper asks for device 1 by name.
    world.devices[0].log = SeededLog();
    return world;
  }
  // Replaces the running world. The tests call it before they add a device, so that no login is
  // open in the world being replaced.
  static void LoadWorld(EDevEmuUpgradeResult result, int atPerMille) { World().Load(QuickWorld(result, atPerMille)); }
  // Good upgrades everywhere but on the device emulated, which stalls at 30 %.
  static void LoadWorldStallingOn(int emulated)
  {
    SDevEmuWorldSettings world = QuickWorld(EDevEmuUpgradeResult::Ok, 0);
    for (SDevEmuDeviceConfig& device : world.devices)
      if (device.id == emulated) {
        // The outcome is overridden for this one device after all of them were set to succeed.
        device.upgrade.result = EDevEmuUpgradeResult::Stall;
        device.upgrade.atPerMille = 300;
      }
    World().Load(world);
  }
  // The program directory's setting that ends an upgrade without reports.
  void SetUpgradeTimeout(int seconds)
  {
    // Opened for appending so that settings already in the file stay. The leading line break keeps
    // the group header on a line of its own even if the file does not end with one.
    QFile file(Home() + QStringLiteral("/config.ini"));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\n[Upgrade]\nProgressTimeoutSeconds=" + QByteArray::number(seconds) + "\n");
  }

  // Goes through the export, so the device is also logged in. The tests treat an id above 0 as
  // success.
  int32_t AddDevice(int emulated)
  {
    return Tarsk_Client_AddDeviceByIP(Address(emulated).constData(), 9000, "admin", "admin", 0,
                                      Name(emulated).constData(), 0);
  }
  // Into the store only: nothing logs it in.
  int32_t AddDeviceQuietly(int emulated)
  {
    // The zeroed record, with copies one byte shorter than each field, keeps all four texts
    // terminated.
    Tarsk_DeviceInfo record{};
    std::strncpy(record.Name, Name(emulated).constData(), sizeof(record.Name) - 1);
    std::strncpy(record.Address, Address(emulated).constData(), sizeof(record.Address) - 1);
    std::strncpy(record.UserName, "admin", sizeof(record.UserName) - 1);
    std::strncpy(record.Password, "admin", sizeof(record.Password) - 1);
    record.Port = 9000;
    record.DeviceType = 2;
    record.RefCount = 1;
    // The store reports success with 1 and puts the new id into the record passed to it. A failure
    // becomes -1, which the tests' check for an id above 0 catches.
    return CDeviceInfoManager::GetInstance()->AddDevice(record) == 1 ? record.ID : -1;
  }
  bool WaitLoggedIn(int32_t id)
  {
    // State 2 is the logged-in state; a device that is not logged in has 0.
    return WaitUntil([id] { return CDataHub::GetInstance()->GetDeviceLoginState(id) == 2; }, kEmulatorWaitMs);
  }
  // Counts the logins the emulator holds open for the device at this moment, the device's own and
  // an upgrade's alike.
  static int LoginsOf(int emulated)
  {
    int n = 0;
    for (const auto& login : World().OpenLogins())
      n += login.deviceId == emulated;
    return n;
  }
  // The sessions say more than their number: if the device's own login were closed and an
  // upgrade's stayed, LoginsOf would still give 1, but the set would differ.
  static std::set<int> SessionsOf(int emulated)
  {
    std::set<int> sessions;
    for (const auto& login : World().OpenLogins())
      if (login.deviceId == emulated)
        sessions.insert(login.session);
    return sessions;
  }
  // Attempts add up over the life of the world, so the tests note the count beforehand and compare
  // the growth.
  static int AttemptsOf(int emulated)
  {
    int n = 0;
    for (const auto& attempt : World().LoginAttempts())
      n += attempt.deviceId == emulated;
    return n;
  }

  // ---- log query
  void Query(int32_t operation)
  {
    // Cleared first, so that the records and paging states read afterwards belong to this step
    // alone.
    m_log.Clear();
    // Each time goes in as a low and a high word; the high words are 0 because this range fits 32
    // bits. The end lies one second before a 301st entry would, so all 300 are inside. Operation 0
    // starts a query, 2 goes to the next page and 1 to the previous one.
    EXPECT_EQ(Tarsk_Client_QueryDeviceLogInfo(QString::fromLatin1(Name(1)), 0, 0, static_cast<int32_t>(kLogStart),
                                              0, static_cast<int32_t>(kLogStart + kLogEntries * 60 - 1), 0,
                                              operation),
              0);
  }
  std::vector<Tarsk_LogInfo> Records()
  {
    std::vector<Tarsk_LogInfo> out;
    for (const SeenEvent& e : m_log.Snapshot())
      if (e.eventClass == 1 && e.code == 10)
        out.push_back(RecordOf(e));
    return out;
  }
  // Collects, for each paging event, whether there is a previous page and whether there is a next
  // one: {0, 1} on the first page, {1, 1} in the middle and {1, 0} at the end.
  std::vector<std::pair<intptr_t, intptr_t>> Paging()
  {
    std::vector<std::pair<intptr_t, intptr_t>> out;
    for (const SeenEvent& e : m_log.Snapshot())
      if (e.eventClass == 1 && e.code == 11)
        out.emplace_back(e.v[1], e.v[2]);
    return out;
  }
  // Counts the records that carry the given page size in their third value; on a page of 44, all
  // 44 should say 44.
  int CountOfRecords(intptr_t count)
  {
    int n = 0;
    for (const SeenEvent& e : m_log.Snapshot())
      n += e.eventClass == 1 && e.code == 10 && e.v[2] == count;
    return n;
  }

  // ---- upgrade
  struct SProgress {
    // The six values of a progress event in the order they arrive. As the tests read them, state 2
    // is the start, 4 a percentage, 1 success and 0 failure.
    int32_t device, mode, progress, state, error, upgrade;
  };
  std::vector<SProgress> Progress()
  {
    std::vector<SProgress> out;
    for (const SeenEvent& e : m_log.Snapshot())
      if (e.eventClass == 4 && e.code == 6)
        out.push_back({static_cast<int32_t>(e.v[0]), static_cast<int32_t>(e.v[1]), static_cast<int32_t>(e.v[2]),
                       static_cast<int32_t>(e.v[3]), static_cast<int32_t>(e.v[4]), static_cast<int32_t>(e.v[5])});
    return out;
  }
  bool WaitUpgradeOver(int32_t device)
  {
    // Success and failure both end the wait, so the caller still has to check which of them came.
    return m_log.WaitFor(
        [device](const SeenEvent& e) {
          return e.eventClass == 4 && e.code == 6 && e.v[0] == device && (e.v[3] == 0 || e.v[3] == 1);
        },
        kEmulatorWaitMs);
  }
  // Gives the position of the first matching event, or -1. Since -1 is less than any position, a
  // comparison of two results says nothing about order unless the earlier one is known to exist.
  static int IndexOf(const std::vector<SProgress>& all, int32_t device, int32_t state)
  {
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].device == device && all[i].state == state)
        return static_cast<int>(i);
    return -1;
  }

  CEmulatorReachability m_reachability;
  QByteArray m_firmware;
};

// ---- entry texts -----------------------------------------------------------

struct SEntryCase {
  // type and data are what the device logged; the other fields are the reading expected of them.
  const char* type;
  const char* data;
  int32_t subType;
  int32_t status;
  const char* first;
  const char* text;
};

TEST(DeviceLogEntryTextTest, EntryTypesReadAsTheirSubTypeStatusAndTexts)
{
  // Where a comma splits the data, the part before it usually becomes FirstText and the part after
  // it Text. A LogIn entry replaces the host by a phrase when a known code follows, as 207 or 203
  // here. The SetDriverType row fills only its first %s with "Disk1"; the %d and the second %s
  // stay as they are.
  const SEntryCase cases[] = {
      {"EventStop", "MotionDetect 02", 4, 15, "", " 02"},
      {"EventStop", "NetAbort", 4, 21, "", ""},
      {"EventStart", "Motion", 4, 3, "", ""},  // compared over the shorter length
      {"EventLatch", "Nothing known", 4, 0, "", ""},
      {"LogIn", "admin,host,207", 6, 0, "admin", "haslanded!"},
      {"LogIn", "admin,host", 6, 0, "admin", "host"},
      {"LogIn", "admin,host,203", 6, 0, "admin", "islocked!"},
      {"LogOut", "admin,host", 6, 1, "admin", "LogOut"},
      {"Mystery", "alpha,beta", 8, 0, "alpha", "beta"},
      {"mystery", "%s%n", 8, 0, "", "%s%n"},
      {"ShutDown", "Normal[12]", 1, 0, "", "Normal"},
      {"ShutDown", "Abnormal[3]", 1, 0, "", "Abnormal"},
      {"ShutDown", "one,two", 1, 0, "one", "two"},
      {"ModifyTime", "whatever", 1, 2, "", "TimeChanged"},
      {"Reboot", "by user", 1, 6, "", "by user"},
      {"NatServer", "Update host ip 1.2.3.4", 1, 10, "&Update host ip", ""},
      {"SaveConfig", "Encode:Main", 2, 0, "Encode", ":Main"},
      {"SaveConfig", "Encode", 2, 0, "", "Encode"},
      {"SetDriverType", "Disk1,%s is %d now %s", 3, 0, "%s is %d now %s", "Disk1 is %d now %s"},
      {"SetDriverType", "Disk1", 3, 0, "", ""},
      {"Record", "Timing,ch1", 5, 1, "", "ch1"},
      {"Record", "Other,ch1", 5, 0, "", "ch1"},
      {"FileAccessError", "Read", 7, 0, "", "ReadFileFailed"},
      {"FileSearch", "2016-05-04 10:11:12, 3, A", 7, 1, "", "SearchAlarm"},
      {"FileSearch", "late,soon", 7, 1, "late", "soon"},
      {"FileAccess", "PlayBack,file", 7, 2, "PlayBack", "PlayBack"},
      {"FileAccess", "Copy", 7, 2, "", "Copy"},
  };
  for (const SEntryCase& c : cases) {
    // Names the row in a failure message, since all rows share the same expectations.
    SCOPED_TRACE(std::string(c.type) + " " + c.data);
    const SDeviceLogTexts texts = CDeviceLogEntryText::Read(QLatin1String(c.type), QLatin1String(c.data));
    EXPECT_EQ(texts.SubType, c.subType);
    EXPECT_EQ(texts.Status, c.status);
    EXPECT_EQ(texts.FirstText, QLatin1String(c.first));
    EXPECT_EQ(texts.Text, QLatin1String(c.text));
  }
}

// ---- progress reading ------------------------------------------------------

struct SProgressCase {
  // sdkState, total and sent are the connector's report; the rest is the note expected from it.
  int32_t sdkState, total, sent;
  bool send;
  int32_t progress, state, error;
  bool closeHeld, ended;
};

TEST(DeviceUpgradeProgressTest, ProgressReportsBecomeTheirStatesWithPercentagesInSixtyFourBits)
{
  // Normally the percentage is sent x 100 / total, so 250 of 1000 gives 25. Negative values are
  // markers: with a total of -1 or -2, sent is passed on as it is, and a sent of -1 or -2 selects
  // a state. With a total of 0, a negative sent becomes the error. Among the reports passed on,
  // those with state 0 or 1 end the upgrade; closeHeld is set on the failures, except where sent
  // is -2.
  const SProgressCase cases[] = {
      {1, 1000, 1000, true, 100, 1, 0, false, true},
      {2, 1000, 250, true, 25, 4, 0, false, false},
      {2, 2000000000, 1500000000, true, 75, 4, 0, false, false},  // sent x 100 passes 32 bits
      {2, -1, 700, true, 700, 5, 0, false, false},
      {2, -2, 700, true, 700, 3, 0, false, false},
      {2, 1000, -1, true, 100, 6, 0, false, false},
      {2, 1000, -2, true, 0, 0, 0, false, true},
      {2, 0, -40, true, 0, 0, -40, true, true},
      {2, -3, 5, false, 0, 0, 0, false, false},
      {3, 500, -2, true, 0, 0, 0, false, true},
      {3, 0, -40, true, 0, 0, -40, true, true},
      {3, 500, 100, true, 0, 0, 0, true, true},
      {7, 500, 100, false, 0, 0, 0, false, false},
  };
  for (const SProgressCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sdkState << " " << c.total << " " << c.sent);
    const CDeviceUpgrade::SProgressNote note = CDeviceUpgrade::ReadProgress(c.sdkState, c.total, c.sent);
    EXPECT_EQ(note.send, c.send);
    // A report that is not passed on has no further values worth comparing.
    if (!c.send)
      continue;
    EXPECT_EQ(note.progress, c.progress);
    EXPECT_EQ(note.state, c.state);
    EXPECT_EQ(note.error, c.error);
    EXPECT_EQ(note.closeHeld, c.closeHeld);
    EXPECT_EQ(note.ended, c.ended);
  }
}

// ---- log query -------------------------------------------------------------

TEST_F(MaintenanceDevEmuTest, ThreeHundredEntriesComeInPagesOf128WithTheirPagingStates)
{
  const int32_t id = AddDevice(1);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(WaitLoggedIn(id));

  Query(0);
  // The paging event follows the records of its page, so once it is here the page is complete.
  ASSERT_TRUE(m_log.WaitForCount(1, 11, 1, kEmulatorWaitMs));
  std::vector<Tarsk_LogInfo> page = Records();
  ASSERT_EQ(page.size(), 128u);
  EXPECT_EQ(CountOfRecords(128), 128);
  // No page before this one, and one after it.
  EXPECT_EQ(Paging(), (std::vector<std::pair<intptr_t, intptr_t>>{{0, 1}}));
  EXPECT_EQ(page[0].LogType, 0);
  EXPECT_EQ(page[0].RowId, 0);
  EXPECT_EQ(page[0].DeviceId, id);
  EXPECT_EQ(page[0].SubType, 6);
  EXPECT_STREQ(page[0].FirstText, "admin");
  EXPECT_STREQ(page[0].Text, "haslanded!");
  // Rows 1 to 3 repeat the seeded heads and agree with the table of entry texts above.
  EXPECT_EQ(page[1].Status, 15);
  EXPECT_STREQ(page[1].Text, " 02");
  EXPECT_EQ(page[2].Status, 21);
  // Split at the first comma, with all directives left as plain characters.
  EXPECT_STREQ(page[3].FirstText, "%s%n%s");
  EXPECT_STREQ(page[3].Text, "%x%n");
  // The 67 characters written come back as 63 and a terminator. The field's size bounds the count,
  // so a missing terminator would give a wrong number and not a read past the field.
  EXPECT_EQ(qstrnlen(page[4].Text, sizeof page[4].Text), 63u);
  EXPECT_EQ(QByteArray(page[4].Text), QByteArray(63, 'x'));
  // Year is at index 0, month at 1, day at 2, hour at 4 and minute at 5.
  int fields[7] = {};
  ASSERT_TRUE(timeToFields(kLogStart + 5 * 60, fields));
  EXPECT_EQ(page[5].Year, fields[0]);
  EXPECT_EQ(page[5].Minute, fields[5]);
  // Entries count from 0, so the last of the first 128 is 127.
  EXPECT_STREQ(page[127].Text, "127");

  Query(2);  // the device's second page
  ASSERT_TRUE(m_log.WaitForCount(1, 11, 1, kEmulatorWaitMs));
  page = Records();
  ASSERT_EQ(page.size(), 128u);
  EXPECT_STREQ(page[0].Text, "128");
  // LogType is 0 on pages fetched from the device, and 1 on the page replayed by going back
  // further down.
  EXPECT_EQ(page[0].LogType, 0);
  EXPECT_EQ(Paging(), (std::vector<std::pair<intptr_t, intptr_t>>{{1, 1}}));

  Query(2);  // the last 44 entries end the log
  ASSERT_TRUE(m_log.WaitForCount(1, 11, 1, kEmulatorWaitMs));
  page = Records();
  // 300 entries less two pages of 128 leave 44, numbered 256 to 299.
  ASSERT_EQ(page.size(), 44u);
  EXPECT_EQ(CountOfRecords(44), 44);
  EXPECT_STREQ(page[0].Text, "256");
  EXPECT_STREQ(page[43].Text, "299");
  // There is a previous page but no next one, which ends the log.
  EXPECT_EQ(Paging(), (std::vector<std::pair<intptr_t, intptr_t>>{{1, 0}}));

  Query(1);  // kept page 1 replayed
  ASSERT_TRUE(m_log.WaitForCount(1, 11, 1, kEmulatorWaitMs));
  page = Records();
  ASSERT_EQ(page.size(), 128u);
  EXPECT_STREQ(page[0].Text, "128");
  EXPECT_EQ(page[0].LogType, 1);
  EXPECT_EQ(page[0].RowId, 128);
  EXPECT_EQ(Paging(), (std::vector<std::pair<intptr_t, intptr_t>>{{1, 1}}));

  Query(1);  // kept page 0 replayed: no previous page any more
  ASSERT_TRUE(m_log.WaitForCount(1, 11, 1, kEmulatorWaitMs));
  page = Records();
  ASSERT_EQ(page.size(), 128u);
  EXPECT_STREQ(page[0].Text, "haslanded!");
  EXPECT_EQ(Paging(), (std::vector<std::pair<intptr_t, intptr_t>>{{0, 1}}));

  // Previous on the first page sends nothing: the next step's events are the only ones.
  const int attempts = AttemptsOf(1);
  // This step clears the log and the call after it does not, so an event wrongly raised here would
  // still be there and upset the counts below.
  Query(1);
  // Made without the helper, which would clear the log. The times are all 0, yet the next page
  // still arrives, since the step moves within the query already held.
  EXPECT_EQ(Tarsk_Client_QueryDeviceLogInfo(QString::fromLatin1(Name(1)), 0, 0, 0, 0, 0, 0, 2), 0);
  ASSERT_TRUE(m_log.WaitForCount(1, 11, 1, kEmulatorWaitMs));
  page = Records();
  ASSERT_EQ(page.size(), 128u);
  EXPECT_STREQ(page[0].Text, "128");
  EXPECT_EQ(Paging(), (std::vector<std::pair<intptr_t, intptr_t>>{{1, 1}}));

  Query(2);  // onto the kept last page: the end is reported after it
  // Two paging events are awaited: the first comes with the page and the second reports the end.
  ASSERT_TRUE(m_log.WaitForCount(1, 11, 2, kEmulatorWaitMs));
  page = Records();
  ASSERT_EQ(page.size(), 44u);
  EXPECT_EQ(page[0].RowId, 44);
  EXPECT_EQ(Paging(), (std::vector<std::pair<intptr_t, intptr_t>>{{1, 1}, {1, 0}}));
  EXPECT_EQ(AttemptsOf(1), attempts);  // paging through kept pages opened no login
}

// ---- upgrade ---------------------------------------------------------------

TEST_F(MaintenanceDevEmuTest, UpgradeThatFailsAtFortyPercentReportsItAndEndsItsOwnLogin)
{
  // 400 thousandths, so the device fails at 40 %.
  LoadWorld(EDevEmuUpgradeResult::Fail, 400);
  const int32_t id = AddDevice(1);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(WaitLoggedIn(id));
  ASSERT_EQ(LoginsOf(1), 1);
  // Taken after the device's own login, so that exactly one more attempt can be put down to the
  // upgrade.
  const int attempts = AttemptsOf(1);

  ASSERT_EQ(Tarsk_Client_StartDeviceUpgrade(id, m_firmware.constData(), m_firmware.size(), 0), 1);
  ASSERT_TRUE(WaitUpgradeOver(id));
  const std::vector<SProgress> all = Progress();
  // At least the start, one percentage and the end; the checks on the first and last events rely
  // on there being events at all.
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all.front().state, 2);
  // At the start there is no upgrade handle yet, hence -1; the final event carries a real one.
  EXPECT_EQ(all.front().error, -1);
  EXPECT_EQ(all.front().upgrade, -1);
  int32_t last = -1;
  // The events between the first and the last have to be percentages that rise strictly, so a
  // repeated or falling value fails. Writing i + 1 < size avoids subtracting from an unsigned
  // size.
  for (size_t i = 1; i + 1 < all.size(); ++i) {
    EXPECT_EQ(all[i].state, 4);
    EXPECT_GT(all[i].progress, last);
    last = all[i].progress;
  }
  EXPECT_EQ(last, 35);  // the last step before the failure at 40
  const SProgress& end = all.back();
  EXPECT_EQ(end.device, id);
  EXPECT_EQ(end.mode, 0);
  EXPECT_EQ(end.state, 0);
  EXPECT_EQ(end.progress, 0);
  // A failure told by the device carries its error, unlike the time-out further down, which
  // reports 0.
  EXPECT_NE(end.error, 0);
  EXPECT_GT(end.upgrade, 0);
  EXPECT_EQ(AttemptsOf(1), attempts + 1);  // the upgrade's own login

  // These are waited for because the upgrade's login may still be closing when the failure is
  // reported.
  EXPECT_TRUE(WaitUntil([] { return LoginsOf(1) == 1; }, kEmulatorWaitMs));
  EXPECT_TRUE(WaitUntil([id] { return CDataHub::GetInstance()->GetDevice(id)->UpgradeLoginHandle == 0; }, kEmulatorWaitMs));
  EXPECT_TRUE(WaitUntil([] { return World().OpenUpgrades() == 0; }, kEmulatorWaitMs));
  EXPECT_EQ(CDataHub::GetInstance()->GetDeviceLoginState(id), 2);  // the device's own login stays
}

TEST_F(MaintenanceDevEmuTest, OnlineModeUpgradesAndARefusedModeFailsBothEndingTheirOwnLogin)
{
  const int32_t id = AddDevice(1);
  ASSERT_TRUE(WaitLoggedIn(id));
  struct SCase {
    int32_t mode;
    int32_t finalState;
    bool started;
  };
  // Mode 3 is refused and so fails without a start event; mode 1 is the online upgrade and
  // succeeds.
  const SCase cases[] = {{3, 0, false}, {1, 1, true}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.mode);
    // Without this the second round would find the end of the first in the log and stop waiting
    // too early.
    m_log.Clear();
    ASSERT_TRUE(WaitLoggedIn(id));
    const int attempts = AttemptsOf(1);
    // Online takes no file.
    ASSERT_EQ(Tarsk_Client_StartDeviceUpgrade(id, c.mode == 1 ? "" : m_firmware.constData(), 0, c.mode), 1);
    ASSERT_TRUE(WaitUpgradeOver(id));
    const std::vector<SProgress> all = Progress();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back().mode, c.mode);
    EXPECT_EQ(all.back().state, c.finalState);
    // The start has to be the very first event. For the refused mode IndexOf gives -1, so the
    // comparison is false, as expected.
    EXPECT_EQ(IndexOf(all, id, 2) == 0, c.started);
    if (!c.started) {
      // A refusal is a single failure event, with no upgrade handle behind it.
      EXPECT_EQ(all.size(), 1u);
      EXPECT_EQ(all[0].upgrade, -1);
    }
    // Even the refused mode logs in first, so both rounds add one attempt.
    EXPECT_EQ(AttemptsOf(1), attempts + 1);
    EXPECT_TRUE(WaitUntil([id] { return CDataHub::GetInstance()->GetDevice(id)->UpgradeLoginHandle == 0; },
                          kEmulatorWaitMs));
  }
  // The refused mode's login ended at once; the online one's with the upgrade.
  EXPECT_TRUE(WaitUntil([] { return LoginsOf(1) <= 1; }, kEmulatorWaitMs));
  EXPECT_TRUE(WaitUntil([] { return World().OpenUpgrades() == 0; }, kEmulatorWaitMs));
}

TEST_F(MaintenanceDevEmuTest, BatchOfThreeWithTheMiddleOneNotLoggedInRunsInOrderAndEnds)
{
  const int32_t first = AddDevice(1);
  // In the store but never logged in, so the batch can find it and yet not upgrade it.
  const int32_t middle = AddDeviceQuietly(2);
  const int32_t last = AddDevice(3);
  ASSERT_GT(first, 0);
  ASSERT_GT(middle, 0);
  ASSERT_GT(last, 0);
  ASSERT_TRUE(WaitLoggedIn(first));
  ASSERT_TRUE(WaitLoggedIn(last));
  const int32_t ids[] = {first, middle, last};
  ASSERT_EQ(Tarsk_Client_StartDeviceBatchUpgrade(m_firmware.constData(), m_firmware.size(), ids, 3), 1);
  // Device -1 is the end of the whole batch; the ends of single devices do not satisfy this wait.
  ASSERT_TRUE(m_log.WaitFor([](const SeenEvent& e) { return e.eventClass == 4 && e.code == 6 && e.v[0] == -1; },
                            kEmulatorWaitMs));

  const std::vector<SProgress> all = Progress();
  const int firstStarted = IndexOf(all, first, 2);
  const int firstDone = IndexOf(all, first, 1);
  const int middleFailed = IndexOf(all, middle, 0);
  const int lastStarted = IndexOf(all, last, 2);
  const int lastDone = IndexOf(all, last, 1);
  ASSERT_GE(firstStarted, 0);
  // The chain shows one device at a time: the middle one fails only after the first is done, and
  // the last starts only after that failure.
  EXPECT_LT(firstStarted, firstDone);
  EXPECT_LT(firstDone, middleFailed);
  EXPECT_LT(middleFailed, lastStarted);
  EXPECT_LT(lastStarted, lastDone);
  // A device that is not logged in fails without having started, with error -1.
  EXPECT_EQ(IndexOf(all, middle, 2), -1);
  EXPECT_EQ(all[middleFailed].error, -1);
  for (const SProgress& p : all)
    EXPECT_EQ(p.mode, 2);
  const SProgress& end = all.back();
  EXPECT_EQ(end.device, -1);
  EXPECT_EQ(end.progress, 0);
  EXPECT_EQ(end.upgrade, -1);
  // The batch's end stands directly after the last device's success and is the final event, so
  // nothing was reported after it.
  EXPECT_EQ(static_cast<int>(all.size()) - 1, lastDone + 1);
  bool texts = false;
  // Both end-of-batch texts were empty, which Record stores as a single bar.
  for (const SeenEvent& e : m_log.Snapshot())
    if (e.eventClass == 4 && e.code == 6 && e.v[0] == -1)
      texts = e.text == "|";
  EXPECT_TRUE(texts);
  // At least one percentage of the first device came after its start.
  EXPECT_EQ(IndexOf(all, first, 4) > firstStarted, true);
}

TEST_F(MaintenanceDevEmuTest, UpgradeThatStallsFailsAtTheTimeoutWithItsOwnLoginClosed)
{
  // Written before the upgrade is started, so that the short time-out applies to it.
  ASSERT_NO_FATAL_FAILURE(SetUpgradeTimeout(kShortUpgradeTimeoutSeconds));
  LoadWorld(EDevEmuUpgradeResult::Stall, 300);
  const int32_t id = AddDevice(1);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(WaitLoggedIn(id));
  const int attempts = AttemptsOf(1);
  // The session the device holds for itself, to be found unchanged and alone after the time-out.
  const std::set<int> devicesOwn = SessionsOf(1);
  ASSERT_EQ(devicesOwn.size(), 1u);

  ASSERT_EQ(Tarsk_Client_StartDeviceUpgrade(id, m_firmware.constData(), m_firmware.size(), 0), 1);
  ASSERT_TRUE(WaitUpgradeOver(id));

  const std::vector<SProgress> all = Progress();
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all.front().state, 2);
  // The event before the end is the last percentage, so nothing else was reported while the
  // upgrade stood still.
  EXPECT_EQ(all[all.size() - 2].state, 4);
  EXPECT_EQ(all[all.size() - 2].progress, 30);  // where the device stopped reporting
  const SProgress& end = all.back();
  EXPECT_EQ(end.device, id);
  EXPECT_EQ(end.mode, 0);
  EXPECT_EQ(end.state, 0);
  EXPECT_EQ(end.progress, 0);
  // The core ended this upgrade itself and has no device error to pass on, so the error is 0.
  EXPECT_EQ(end.error, 0);
  EXPECT_GT(end.upgrade, 0);
  EXPECT_EQ(IndexOf(all, id, 1), -1);

  // The upgrade opened a login of its own and closed it before the failure was reported.
  EXPECT_EQ(AttemptsOf(1), attempts + 1);
  // Read without waiting, unlike in the test of a failing device: on a time-out the clean-up comes
  // before the report, and a wait here would hide a change of that order.
  EXPECT_EQ(SessionsOf(1), devicesOwn);
  EXPECT_EQ(CDataHub::GetInstance()->GetDevice(id)->UpgradeLoginHandle, 0);
  EXPECT_EQ(World().OpenUpgrades(), 0);
  EXPECT_EQ(CDataHub::GetInstance()->GetDeviceLoginState(id), 2);  // the device's own login stays
}

TEST_F(MaintenanceDevEmuTest, BatchOfThreeWithTheMiddleOneStallingGoesOnAfterTheTimeoutAndEnds)
{
  ASSERT_NO_FATAL_FAILURE(SetUpgradeTimeout(kShortUpgradeTimeoutSeconds));
  LoadWorldStallingOn(2);
  // A braced list is evaluated from left to right, so the devices are added, and later upgraded,
  // in the order 1, 2, 3.
  const int32_t ids[] = {AddDevice(1), AddDevice(2), AddDevice(3)};
  for (int32_t id : ids) {
    ASSERT_GT(id, 0);
    ASSERT_TRUE(WaitLoggedIn(id));
  }
  const int32_t first = ids[0], middle = ids[1], last = ids[2];
  const std::set<int> middlesOwn = SessionsOf(2);
  ASSERT_EQ(middlesOwn.size(), 1u);
  ASSERT_EQ(Tarsk_Client_StartDeviceBatchUpgrade(m_firmware.constData(), m_firmware.size(), ids, 3), 1);
  ASSERT_TRUE(m_log.WaitFor([](const SeenEvent& e) { return e.eventClass == 4 && e.code == 6 && e.v[0] == -1; },
                            kEmulatorWaitMs));

  const std::vector<SProgress> all = Progress();
  const int firstDone = IndexOf(all, first, 1);
  const int middleStarted = IndexOf(all, middle, 2);
  const int middleFailed = IndexOf(all, middle, 0);
  const int lastStarted = IndexOf(all, last, 2);
  const int lastDone = IndexOf(all, last, 1);
  ASSERT_GE(firstDone, 0);
  // Unlike the device that is not logged in, this one does start, and the batch stays with it
  // until the time-out before it goes on.
  EXPECT_LT(firstDone, middleStarted);
  EXPECT_LT(middleStarted, middleFailed);
  EXPECT_LT(middleFailed, lastStarted);
  EXPECT_LT(lastStarted, lastDone);
  EXPECT_EQ(IndexOf(all, middle, 1), -1);
  EXPECT_EQ(IndexOf(all, first, 0), -1);
  EXPECT_EQ(IndexOf(all, last, 0), -1);
  // The checks above let the test run on, so this one stops it before a position of -1 is used as
  // an index.
  ASSERT_GE(middleFailed, 0);
  EXPECT_EQ(all[middleFailed].mode, 2);
  EXPECT_EQ(all[middleFailed].error, 0);
  EXPECT_GT(all[middleFailed].upgrade, 0);
  // Nothing of the stalled device after its failure, and one end of the batch.
  for (size_t i = static_cast<size_t>(middleFailed) + 1; i < all.size(); ++i)
    EXPECT_NE(all[i].device, middle);
  EXPECT_EQ(all.back().device, -1);
  // The last device's success and the end of the batch are the final two events.
  EXPECT_EQ(static_cast<int>(all.size()) - 1, lastDone + 1);

  EXPECT_EQ(SessionsOf(2), middlesOwn);  // the stalled upgrade's login is gone, the device's own stays
  EXPECT_EQ(CDataHub::GetInstance()->GetDevice(middle)->UpgradeLoginHandle, 0);
}

TEST_F(MaintenanceDevEmuTest, EmptyBatchEndsAtOnceAndTooLongAPathIsRefused)
{
  // A null list is accepted when the count is 0; with a count of 1 it is refused further down.
  EXPECT_EQ(Tarsk_Client_StartDeviceBatchUpgrade(m_firmware.constData(), m_firmware.size(), nullptr, 0), 1);
  const std::vector<SProgress> all = Progress();  // raised on the caller's thread
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].device, -1);
  EXPECT_EQ(all[0].mode, 2);

  // A path of 512 characters is too long for single and batch upgrades alike, and the batch
  // refuses it even when there are no devices to upgrade.
  const QByteArray tooLong(512, 'p');
  EXPECT_EQ(Tarsk_Client_StartDeviceUpgrade(1, tooLong.constData(), tooLong.size(), 0), -1);
  EXPECT_EQ(Tarsk_Client_StartDeviceBatchUpgrade(tooLong.constData(), tooLong.size(), nullptr, 0), -1);
  const int32_t ids[] = {1};
  EXPECT_EQ(Tarsk_Client_StartDeviceBatchUpgrade(m_firmware.constData(), m_firmware.size(), nullptr, 1), -1);
  EXPECT_EQ(Tarsk_Client_StartDeviceBatchUpgrade(tooLong.constData(), tooLong.size(), ids, 1), -1);
  // The refused calls raised nothing: the one event is still the end of the empty batch.
  EXPECT_EQ(Progress().size(), 1u);

  // A device the list does not hold fails and the batch still ends.
  const int32_t unknown[] = {9999};
  m_log.Clear();
  EXPECT_EQ(Tarsk_Client_StartDeviceBatchUpgrade(m_firmware.constData(), m_firmware.size(), unknown, 1), 1);
  ASSERT_TRUE(m_log.WaitFor([](const SeenEvent& e) { return e.eventClass == 4 && e.code == 6 && e.v[0] == -1; },
                            kEmulatorWaitMs));
  const std::vector<SProgress> ended = Progress();
  // One failure for the unknown device, then the end of the batch.
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_EQ(ended[0].device, 9999);
  EXPECT_EQ(ended[0].mode, 2);
  EXPECT_EQ(ended[0].state, 0);
  // An unknown device reports error 0, where one that is listed but not logged in reports -1.
  EXPECT_EQ(ended[0].error, 0);
}


// Times after January 2038 no longer fit 32 bits: the export takes each as
// its low and high word, and the query asks the device for the whole time.
// Read from the low word alone, the range would lie in 1903 and find nothing.
TEST_F(MaintenanceDevEmuTest, ALogQueryAfter2038AsksForTheWholeTimes)
{
  // Taken as local time, like the fields compared below.
  const int64_t from = QDateTime(QDate(2040, 3, 1), QTime(8, 0)).toSecsSinceEpoch();
  SDevEmuWorldSettings world = QuickWorld(EDevEmuUpgradeResult::Ok, 0);
  // The usual seeded entries are dropped, so the five added next are the whole log.
  world.devices[0].log.clear();
  // One entry before the range, three in it, one after it.
  for (int64_t offset : {-86400 * 400LL, 0LL, 60LL, 120LL, 86400LL * 2})
    world.devices[0].log.push_back({from + offset, QStringLiteral("Note"), QStringLiteral("entry,%1").arg(offset), 0});
  World().Load(world);
  const int32_t id = AddDevice(1);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(WaitLoggedIn(id));

  // The range is one day long with its last second included, so the entry two days on falls
  // outside it.
  const int64_t to = from + 86400 - 1;
  // Guards the premise: should the range ever fit 32 bits, the test would prove nothing.
  ASSERT_GT(to, int64_t{INT32_MAX});
  m_log.Clear();
  // The low word turns negative as a signed 32-bit value while the high word is 0. Only when the
  // low word is joined back as unsigned bits does the original time come out.
  EXPECT_EQ(Tarsk_Client_QueryDeviceLogInfo(QString::fromLatin1(Name(1)), 0, 0, static_cast<int32_t>(from),
                                            static_cast<int32_t>(from >> 32), static_cast<int32_t>(to),
                                            static_cast<int32_t>(to >> 32), 0),
            0);
  ASSERT_TRUE(m_log.WaitForCount(1, 10, 3, kEmulatorWaitMs));
  const std::vector<Tarsk_LogInfo> page = Records();
  ASSERT_EQ(page.size(), 3u);
  // Each entry's text is its offset in seconds from the start of the range, so these three name
  // the entries inside it.
  const char* const texts[] = {"0", "60", "120"};
  for (size_t i = 0; i < page.size(); ++i) {
    SCOPED_TRACE(i);
    int fields[7] = {};
    // The entries lie 60 seconds apart, so row i is expected at from + 60 x i.
    ASSERT_TRUE(timeToFields(from + 60 * static_cast<int64_t>(i), fields));
    EXPECT_EQ(page[i].Year, 2040);
    EXPECT_EQ(page[i].Month, fields[1]);
    EXPECT_EQ(page[i].Day, fields[2]);
    EXPECT_EQ(page[i].Hour, fields[4]);
    EXPECT_EQ(page[i].Minute, fields[5]);
    EXPECT_STREQ(page[i].Text, texts[i]);
  }
}

}  // namespace
