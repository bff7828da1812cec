// The configuration library through its two callbacks, which hand its blocks
// to a session of the device emulator's demo recorder.
#include "DevEmuTimescale.h"
#include "DevEmuWorld.h"
#include "DevEmuWorldFile.h"
#include "Tunebox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kDeviceId = 7;
// The tests use this command to reach the device's block directly, and pass the bare service
// number 29 to the library for the same block.
constexpr int32_t kPmsCommand = 0x3000 + 29;

CDevEmuWorld& World() { return CDevEmuWorld::Instance(); }

// The user value carries the session number given to Tunebox_init. The full block size is reported
// even when the copy is cut to the buffer: a block of 232 bytes read into 100 copies 100 and
// returns 232 in `returned`. On an error neither the buffer nor `returned` is touched.
int32_t getBlock(int32_t command, int32_t channel, void* buffer, int32_t size, intptr_t user, int32_t* returned)
{
  QByteArray block;
  if (World().GetConfig(static_cast<int>(user), command, channel, block) != EDevEmuError::Ok)
    return -25;
  *returned = static_cast<int32_t>(block.size());
  std::memcpy(buffer, block.constData(), static_cast<size_t>(std::min<int>(block.size(), size)));
  return 1;
}

// The bytes are copied into the QByteArray, so the caller may reuse its buffer once this returns.
// The last parameter is there for the callback's signature and is ignored.
int32_t setBlock(int32_t command, int32_t channel, void* buffer, int32_t size, intptr_t user, int32_t)
{
  const QByteArray block(static_cast<const char*>(buffer), size);
  return World().SetConfig(static_cast<int>(user), command, channel, block) == EDevEmuError::Ok ? 1 : -40;
}

// A text that fills its 32 bytes has no terminator, so the length is bounded to keep out of the
// next field.
std::string textAt(const std::vector<uint8_t>& record, size_t offset)
{
  const char* begin = reinterpret_cast<const char*>(record.data() + offset);
  return std::string(begin, strnlen(begin, 32));
}

// Gives each test a freshly loaded demo world and a logged-in session behind the library, so users
// and settings changed by one test do not reach the next.
class TuneboxTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    CDevEmuTimescale::SetFactor(0.01);
    World().Load(CDevEmuWorldFile::Demo());
    SDevEmuLoginRequest request;
    request.address = QStringLiteral("127.0.0.22");
    request.port = 9000;
    request.user = QStringLiteral("admin");
    request.password = QStringLiteral("admin");
    SDevEmuLoginInfo info;
    ASSERT_EQ(World().Login(request, m_session, info), EDevEmuError::Ok);
    // The login has to come first, because the session it returns is what the callbacks later
    // receive as their user value.
    Tunebox_init(reinterpret_cast<void*>(&getBlock), reinterpret_cast<void*>(&setBlock), m_session, kDeviceId);
  }
  // Undoes SetUp in reverse: the library lets go of the session before it is logged out, and the
  // shared world is then emptied. The result of the first call is not checked, since a test may
  // already have detached the device, and then it answers 0.
  void TearDown() override
  {
    Tunebox_UnInit(kDeviceId);
    World().Logout(m_session);
    World().Load(SDevEmuWorldSettings());
    CDevEmuTimescale::SetFactor(0);
  }

  std::vector<uint8_t> Users()
  {
    std::vector<uint8_t> users(TUNEBOX_USER_MANAGE_SIZE, 0);
    EXPECT_EQ(Tunebox_GetUserManagerConfigInfo(users.data(), kDeviceId), 1);
    return users;
  }

  int m_session = 0;
};

TEST_F(TuneboxTest, CallsForADeviceWithoutSessionFailAndLeaveTheRecord)
{
  // The fill of 0xCC makes a write by the refused call visible; a zeroed record could hide one.
  std::vector<uint8_t> record(TUNEBOX_ALARM_OUT_SIZE, 0xCC);
  EXPECT_EQ(Tunebox_GetAlarmOutConfigInfo(record.data(), kDeviceId + 1), TUNEBOX_ERR_BAD_ARGUMENT);
  EXPECT_EQ(record, std::vector<uint8_t>(TUNEBOX_ALARM_OUT_SIZE, 0xCC));
  EXPECT_EQ(Tunebox_GetAlarmOutConfigInfo(record.data(), kDeviceId), 1);
  EXPECT_EQ(Tunebox_UnInit(kDeviceId), 1);
  EXPECT_EQ(Tunebox_GetAlarmOutConfigInfo(record.data(), kDeviceId), TUNEBOX_ERR_BAD_ARGUMENT);
  EXPECT_EQ(Tunebox_UnInit(kDeviceId), 0);
  EXPECT_EQ(Tunebox_GetAlarmOutConfigInfo(nullptr, kDeviceId), TUNEBOX_ERR_BAD_ARGUMENT);
}

TEST_F(TuneboxTest, APhoneServiceSaveKeepsTheDevicesFirstWord)
{
  // The device's block is 232 bytes, a word of 4 followed by the 228 that the library's caller
  // saves. The 9 goes straight to the device, so the library has to carry it over from there when
  // it saves.
  std::vector<uint8_t> block(232, 0);
  block[0] = 9;
  ASSERT_EQ(setBlock(kPmsCommand, -1, block.data(), 232, m_session, 0), 1);
  std::vector<uint8_t> settings(228, 0x33);
  ASSERT_EQ(Tunebox_SaveNetServiceConfigInfo(settings.data(), 29, kDeviceId), 1);
  std::vector<uint8_t> back(232, 0);
  ASSERT_EQ(Tunebox_GetNetServiceConfigInfo(back.data(), 29, kDeviceId), 1);
  // Byte 0 is still the device's own, while bytes 4 and 231 are the first and last of the saved
  // 228.
  EXPECT_EQ(back[0], 9);
  EXPECT_EQ(back[4], 0x33);
  EXPECT_EQ(back[231], 0x33);
  EXPECT_EQ(Tunebox_GetNetServiceConfigInfo(back.data(), 4242, kDeviceId), TUNEBOX_ERR_BAD_ARGUMENT);
}

TEST_F(TuneboxTest, GroupsAndUsersAreRenamedAndPasswordsChangedOnlyWithTheOldOne)
{
  TuneboxGroupInfo group{};
  // The group's name sits at 36 in its record. In a user record the group's name is at 4100, the
  // user's at 4164 and the password at 4196.
  std::memcpy(group.Bytes + 36, "night", 5);
  ASSERT_EQ(Tunebox_AddGroupInfo(group, kDeviceId), 1);
  EXPECT_EQ(Tunebox_AddGroupInfo(group, kDeviceId), -1007);
  TuneboxUserInfo user{};
  std::memcpy(user.Bytes + 4100, "night", 5);
  std::memcpy(user.Bytes + 4164, "watch", 5);
  std::memcpy(user.Bytes + 4196, "old", 3);
  ASSERT_EQ(Tunebox_AddUserInfo(user, kDeviceId), 1);

  // A rename holds the old name in the first 32 bytes and the whole new record after it, so the
  // record's own name is at 32 + 36.
  TuneboxModifyGroup rename{};
  std::memcpy(rename.Bytes, "night", 5);
  std::memcpy(rename.Bytes + 32, group.Bytes, sizeof group.Bytes);
  // Five bytes take in the terminator of "late" and cover the five letters of "night"; with four
  // the name would read "latet".
  std::memcpy(rename.Bytes + 32 + 36, "late", 5);
  ASSERT_EQ(Tunebox_ModifyGroupInfo(rename, kDeviceId), 1);

  TuneboxModifyPassword wrong{};
  std::memcpy(wrong.Bytes, "watch", 5);
  std::memcpy(wrong.Bytes + 32, "guess", 5);
  std::memcpy(wrong.Bytes + 64, "new", 3);
  EXPECT_EQ(Tunebox_ModifyPassword(wrong, kDeviceId), -1009);
  TuneboxModifyPassword right = wrong;
  // The field still holds "guess", and "old" written over it would read "oldss", so it is cleared
  // first.
  std::memset(right.Bytes + 32, 0, 32);
  std::memcpy(right.Bytes + 32, "old", 3);
  ASSERT_EQ(Tunebox_ModifyPassword(right, kDeviceId), 1);

  const std::vector<uint8_t> users = Users();
  int32_t count = 0;
  // The count stands at 212304 and the user records of 4232 bytes follow it at 212308. A new user
  // is expected at the end: with a count of 3 the last record starts at 212308 + 2 * 4232 =
  // 220772. The count is at least 1 here because a user was added above.
  std::memcpy(&count, users.data() + 212304, 4);
  const size_t last = 212308 + 4232 * static_cast<size_t>(count - 1);
  EXPECT_EQ(textAt(users, last + 4164), "watch");
  EXPECT_EQ(textAt(users, last + 4100), "late") << "the user follows the group's new name";
  EXPECT_EQ(textAt(users, last + 4196), "new");

  // The old name is gone, so it is answered as a missing group. The renamed one can go only after
  // its last user, which sets the order of the calls below.
  EXPECT_EQ(Tunebox_DeleteGroupInfo("night", kDeviceId), -1010);
  EXPECT_EQ(Tunebox_DeleteGroupInfo("late", kDeviceId), -1013) << "the user still belongs to it";
  EXPECT_EQ(Tunebox_DeleteUserInfo("watch", kDeviceId), 1);
  EXPECT_EQ(Tunebox_DeleteGroupInfo("late", kDeviceId), 1);
  EXPECT_EQ(Tunebox_DeleteUserInfo(nullptr, kDeviceId), TUNEBOX_ERR_BAD_ARGUMENT);
}

TEST_F(TuneboxTest, AUserListOfSixtyIsFull)
{
  int32_t count = 0;
  // The temporary vector lives until the end of this statement, so its data is still valid during
  // the copy.
  std::memcpy(&count, Users().data() + 212304, 4);
  int added = 0;
  // Starts from the users the demo world already has: if there were 2, n would run from 2 to 59
  // and 58 additions would have to succeed. The number in each name keeps them from being refused
  // as duplicates.
  for (int n = count; n < 60; ++n) {
    TuneboxUserInfo user{};
    const std::string name = "user" + std::to_string(n);
    std::memcpy(user.Bytes + 4164, name.data(), name.size());
    added += Tunebox_AddUserInfo(user, kDeviceId) == 1 ? 1 : 0;
  }
  EXPECT_EQ(added, 60 - count);
  TuneboxUserInfo extra{};
  // The name is new, so the refusal can come from the full list and not from a name that exists.
  std::memcpy(extra.Bytes + 4164, "one-too-many", 12);
  EXPECT_EQ(Tunebox_AddUserInfo(extra, kDeviceId), -1) << "a full list";
}

// Copies the texts without their terminators, which the zeroed record supplies. No length is
// checked, so each text must stay under 32 characters or it runs into the next field. The byte at
// 4228, right after the password, marks a reserved account.
TuneboxUserInfo userNamed(const char* name, const char* group, const char* password, bool reserved = false)
{
  TuneboxUserInfo user{};
  std::memcpy(user.Bytes + 4100, group, std::strlen(group));
  std::memcpy(user.Bytes + 4164, name, std::strlen(name));
  std::memcpy(user.Bytes + 4196, password, std::strlen(password));
  user.Bytes[4228] = reserved ? 1 : 0;
  return user;
}

TuneboxGroupInfo groupNamed(const char* name)
{
  TuneboxGroupInfo group{};
  std::memcpy(group.Bytes + 36, name, std::strlen(name));
  return group;
}

// The old name, then the new user record.
TuneboxModifyUser userChange(const char* from, const TuneboxUserInfo& to)
{
  TuneboxModifyUser change{};
  std::memcpy(change.Bytes, from, std::strlen(from));
  std::memcpy(change.Bytes + 32, to.Bytes, sizeof to.Bytes);
  return change;
}

// Uses the same layout as userChange, the old name and then the record at 32. A name that stays
// the same must be given twice.
TuneboxModifyGroup groupChange(const char* from, const TuneboxGroupInfo& to)
{
  TuneboxModifyGroup change{};
  std::memcpy(change.Bytes, from, std::strlen(from));
  std::memcpy(change.Bytes + 32, to.Bytes, sizeof to.Bytes);
  return change;
}

// Three texts of 32 bytes each: the user, the old password and the new one. The same limit of 31
// characters applies as for userNamed.
TuneboxModifyPassword passwordChange(const char* user, const char* old, const char* replacement)
{
  TuneboxModifyPassword change{};
  std::memcpy(change.Bytes, user, std::strlen(user));
  std::memcpy(change.Bytes + 32, old, std::strlen(old));
  std::memcpy(change.Bytes + 64, replacement, std::strlen(replacement));
  return change;
}

// What the user pages read from each refusal: the library's own codes.
TEST_F(TuneboxTest, EachRefusedUserOrGroupChangeAnswersTheLibrarysCodeAndChangesNothing)
{
  // Two groups and two ordinary users give the renames a name to collide with; "keeper" is the
  // reserved account, and "spare" stays without users until the end of the test.
  ASSERT_EQ(Tunebox_AddGroupInfo(groupNamed("crew"), kDeviceId), 1);
  ASSERT_EQ(Tunebox_AddGroupInfo(groupNamed("spare"), kDeviceId), 1);
  ASSERT_EQ(Tunebox_AddUserInfo(userNamed("guard", "crew", "pw"), kDeviceId), 1);
  ASSERT_EQ(Tunebox_AddUserInfo(userNamed("porter", "crew", "pw"), kDeviceId), 1);
  ASSERT_EQ(Tunebox_AddUserInfo(userNamed("keeper", "crew", "pw", true), kDeviceId), 1);

  struct Case {
    const char* shows;
    // Holds the call rather than its result, so that it runs inside the loop, after the record has
    // been read for comparison.
    std::function<int32_t()> change;
    int32_t result;
  } cases[] = {
      {"a user name that exists", [] { return Tunebox_AddUserInfo(userNamed("guard", "crew", "x"), kDeviceId); },
       -1006},
      {"a user renamed to a name that exists",
       [] { return Tunebox_ModifyUserInfo(userChange("guard", userNamed("porter", "crew", "pw")), kDeviceId); },
       -1006},
      {"a group name that exists", [] { return Tunebox_AddGroupInfo(groupNamed("crew"), kDeviceId); }, -1007},
      {"a group renamed to a name that exists",
       [] { return Tunebox_ModifyGroupInfo(groupChange("spare", groupNamed("crew")), kDeviceId); }, -1007},
      {"a missing user changed",
       [] { return Tunebox_ModifyUserInfo(userChange("nobody", userNamed("nobody", "crew", "pw")), kDeviceId); },
       -1008},
      {"a missing user's password",
       [] { return Tunebox_ModifyPassword(passwordChange("nobody", "pw", "new"), kDeviceId); }, -1008},
      {"a missing user deleted", [] { return Tunebox_DeleteUserInfo("nobody", kDeviceId); }, -1008},
      {"a wrong old password",
       [] { return Tunebox_ModifyPassword(passwordChange("guard", "guess", "new"), kDeviceId); }, -1009},
      {"a missing group changed",
       [] { return Tunebox_ModifyGroupInfo(groupChange("nowhere", groupNamed("nowhere")), kDeviceId); }, -1010},
      {"a missing group deleted", [] { return Tunebox_DeleteGroupInfo("nowhere", kDeviceId); }, -1010},
      {"the reserved account deleted", [] { return Tunebox_DeleteUserInfo("keeper", kDeviceId); }, -1011},
      {"the reserved account renamed",
       [] { return Tunebox_ModifyUserInfo(userChange("keeper", userNamed("warden", "crew", "pw", true)), kDeviceId); },
       -1011},
      {"a group that users belong to deleted", [] { return Tunebox_DeleteGroupInfo("crew", kDeviceId); }, -1013},
  };
  // Read once after the setup. Since no case may change anything, each is compared with this same
  // record, and the cases do not depend on their order.
  const std::vector<uint8_t> before = Users();
  for (const Case& c : cases) {
    EXPECT_EQ(c.change(), c.result) << c.shows;
    EXPECT_TRUE(Users() == before) << c.shows << ": the user record changed";
  }
  // The reserved account keeps its name, not its other settings.
  EXPECT_EQ(Tunebox_ModifyUserInfo(userChange("keeper", userNamed("keeper", "spare", "new", true)), kDeviceId), 1);
  // The refusal shows that the change above took effect: "spare" had no users before "keeper"
  // moved into it.
  EXPECT_EQ(Tunebox_DeleteGroupInfo("spare", kDeviceId), -1013);
}

}  // namespace

namespace {

// A channel's 396 bytes are three streams of 132. Channel 2, stream 0 is at 1275920 + 792 =
// 1276712.
constexpr size_t kStreamBlock = 1275920;   // channel c, stream s at + 396 c + 132 s
constexpr int32_t kUnknownResolution = 30;

void setStream(std::vector<uint8_t>& encode, int channel, int stream, int32_t resolution, int32_t fps,
               int32_t quality)
{
  const size_t block = kStreamBlock + 396 * static_cast<size_t>(channel) + 132 * static_cast<size_t>(stream);
  // The record holds the quality at 12 before the frame rate at 16, the reverse of the parameter
  // order. The other bytes of the stream's block are left as they are.
  const int32_t values[3] = {resolution, quality, fps};
  std::memcpy(encode.data() + block + 4, &values[0], 4);
  std::memcpy(encode.data() + block + 12, &values[1], 4);
  std::memcpy(encode.data() + block + 16, &values[2], 4);
}

// The rates scale with the stream's pixels (the main stream against D1, the
// others against CIF) and its frame rate against 25; the answer is the rate
// the stream's quality picks.
TEST_F(TuneboxTest, TheBitRatesFollowTheStreamsPixelsFrameRateAndQualityAsTheRecordHoldsThem)
{
  // The 1080p rates are D1's times 1920 * 1080 / (704 * 576), cut to whole numbers: 1024 becomes
  // 5236. CIF at 10 frames is 10 / 25 of its base, so 128 becomes 51. A frame rate of 0 or 99
  // counts as 25, and an unknown size on the main stream counts as D1.
  struct Case {
    const char* shows;
    int channel, stream;
    int32_t resolution, fps, quality;
    std::vector<int32_t> rates;
    // The quality counts from 1 into the six rates, so 4 picks 3072 in the first case. Values
    // outside 1 to 6 take the nearest end: 0 gives the first rate and 9 the sixth.
    int32_t answer;
  } cases[] = {
      {"a D1 main stream at 25", 0, 0, 0, 25, 4, {1024, 1536, 2048, 3072, 4096, 6144}, 3072},
      {"a 1080p main stream", 2, 0, 14, 25, 3, {5236, 7854, 10472, 15709, 20945, 31418}, 10472},
      {"a CIF extra stream at 10 frames", 1, 1, 3, 10, 6, {51, 102, 153, 204, 307, 409}, 409},
      {"a QCIF extra stream, no frame rate, quality 0", 3, 1, 4, 0, 0, {32, 64, 96, 128, 192, 256}, 32},
      {"an unknown size above 60 frames, quality 9", 0, 0, kUnknownResolution, 99, 9,
       {1024, 1536, 2048, 3072, 4096, 6144}, 6144},
  };
  std::vector<uint8_t> encode(TUNEBOX_ENCODE_SIZE, 0);
  for (const Case& c : cases) {
    setStream(encode, c.channel, c.stream, c.resolution, c.fps, c.quality);
    // Both calls must agree. The same earlier format is passed in every case, so the answer has to
    // come from the encode record and not from that format.
    for (bool frameChange : {false, true}) {
      // 77 marks the values not written: the call fills the first 6 and must leave the remaining
      // 26.
      std::vector<int32_t> table(TUNEBOX_BIT_RATE_VALUES, 77);
      const TuneboxVideoFormat before{{7, 0, 0, 4, 25, 512, 4}};
      const int32_t answer =
          frameChange ? Tunebox_FrameChange(encode.data(), c.channel, before, c.stream, table.data(), kDeviceId)
                      : Tunebox_GetCodeStreamValue(encode.data(), c.channel, c.stream, table.data(), kDeviceId);
      EXPECT_EQ(answer, c.answer) << c.shows << (frameChange ? ", frame change" : "");
      EXPECT_EQ(std::vector<int32_t>(table.begin(), table.begin() + 6), c.rates) << c.shows;
      EXPECT_EQ(std::vector<int32_t>(table.begin() + 6, table.end()), std::vector<int32_t>(26, 77))
          << c.shows << ": the other values stay as given";
    }
  }
  std::vector<int32_t> table(TUNEBOX_BIT_RATE_VALUES, 77);
  // Each pair is one step outside the valid range, channels 0 to 31 and streams 0 to 2. The offset
  // is computed from these numbers, so they have to be refused before the record is read, and the
  // table must stay untouched.
  for (const auto& [channel, stream] : {std::pair{32, 0}, std::pair{-1, 0}, std::pair{0, 3}, std::pair{0, -1}}) {
    EXPECT_EQ(Tunebox_GetCodeStreamValue(encode.data(), channel, stream, table.data(), kDeviceId), -1)
        << channel << "/" << stream;
    EXPECT_EQ(table, std::vector<int32_t>(TUNEBOX_BIT_RATE_VALUES, 77));
  }
  EXPECT_EQ(Tunebox_GetCodeStreamValue(nullptr, 0, 0, table.data(), kDeviceId), -1);
  EXPECT_EQ(Tunebox_GetCodeStreamValue(encode.data(), 0, 0, nullptr, kDeviceId), -1);
}

}  // namespace
