// The configuration library through its two callbacks, which hand its blocks
// to a session of the device emulator's demo recorder.
#include "DevEmuTimescale.h"
#include "DevEmuWorld.h"
#include "DevEmuWorldFile.h"
#include "Tunebox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kDeviceId = 7;
constexpr int32_t kPmsCommand = 0x3000 + 29;

CDevEmuWorld& World() { return CDevEmuWorld::Instance(); }

int32_t getBlock(int32_t command, int32_t channel, void* buffer, int32_t size, intptr_t user, int32_t* returned)
{
  QByteArray block;
  if (World().GetConfig(static_cast<int>(user), command, channel, block) != EDevEmuError::Ok)
    return -25;
  *returned = static_cast<int32_t>(block.size());
  std::memcpy(buffer, block.constData(), static_cast<size_t>(std::min<int>(block.size(), size)));
  return 1;
}

int32_t setBlock(int32_t command, int32_t channel, void* buffer, int32_t size, intptr_t user, int32_t)
{
  const QByteArray block(static_cast<const char*>(buffer), size);
  return World().SetConfig(static_cast<int>(user), command, channel, block) == EDevEmuError::Ok ? 1 : -40;
}

std::string textAt(const std::vector<uint8_t>& record, size_t offset)
{
  const char* begin = reinterpret_cast<const char*>(record.data() + offset);
  return std::string(begin, strnlen(begin, 32));
}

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
    Tunebox_init(reinterpret_cast<void*>(&getBlock), reinterpret_cast<void*>(&setBlock), m_session, kDeviceId);
  }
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
  std::vector<uint8_t> block(232, 0);
  block[0] = 9;
  ASSERT_EQ(setBlock(kPmsCommand, -1, block.data(), 232, m_session, 0), 1);
  std::vector<uint8_t> settings(228, 0x33);
  ASSERT_EQ(Tunebox_SaveNetServiceConfigInfo(settings.data(), 29, kDeviceId), 1);
  std::vector<uint8_t> back(232, 0);
  ASSERT_EQ(Tunebox_GetNetServiceConfigInfo(back.data(), 29, kDeviceId), 1);
  EXPECT_EQ(back[0], 9);
  EXPECT_EQ(back[4], 0x33);
  EXPECT_EQ(back[231], 0x33);
  EXPECT_EQ(Tunebox_GetNetServiceConfigInfo(back.data(), 4242, kDeviceId), TUNEBOX_ERR_BAD_ARGUMENT);
}

TEST_F(TuneboxTest, GroupsAndUsersAreRenamedAndPasswordsChangedOnlyWithTheOldOne)
{
  TuneboxGroupInfo group{};
  std::memcpy(group.Bytes + 36, "night", 5);
  ASSERT_EQ(Tunebox_AddGroupInfo(group, kDeviceId), 1);
  EXPECT_EQ(Tunebox_AddGroupInfo(group, kDeviceId), TUNEBOX_ERR_ENTRY_EXISTS);
  TuneboxUserInfo user{};
  std::memcpy(user.Bytes + 4100, "night", 5);
  std::memcpy(user.Bytes + 4164, "watch", 5);
  std::memcpy(user.Bytes + 4196, "old", 3);
  ASSERT_EQ(Tunebox_AddUserInfo(user, kDeviceId), 1);

  TuneboxModifyGroup rename{};
  std::memcpy(rename.Bytes, "night", 5);
  std::memcpy(rename.Bytes + 32, group.Bytes, sizeof group.Bytes);
  std::memcpy(rename.Bytes + 32 + 36, "late", 5);
  ASSERT_EQ(Tunebox_ModifyGroupInfo(rename, kDeviceId), 1);

  TuneboxModifyPassword wrong{};
  std::memcpy(wrong.Bytes, "watch", 5);
  std::memcpy(wrong.Bytes + 32, "guess", 5);
  std::memcpy(wrong.Bytes + 64, "new", 3);
  EXPECT_EQ(Tunebox_ModifyPassword(wrong, kDeviceId), -7);
  TuneboxModifyPassword right = wrong;
  std::memset(right.Bytes + 32, 0, 32);
  std::memcpy(right.Bytes + 32, "old", 3);
  ASSERT_EQ(Tunebox_ModifyPassword(right, kDeviceId), 1);

  const std::vector<uint8_t> users = Users();
  int32_t count = 0;
  std::memcpy(&count, users.data() + 212304, 4);
  const size_t last = 212308 + 4232 * static_cast<size_t>(count - 1);
  EXPECT_EQ(textAt(users, last + 4164), "watch");
  EXPECT_EQ(textAt(users, last + 4100), "late") << "the user follows the group's new name";
  EXPECT_EQ(textAt(users, last + 4196), "new");

  EXPECT_EQ(Tunebox_DeleteGroupInfo("night", kDeviceId), TUNEBOX_ERR_NO_SUCH_ENTRY);
  EXPECT_EQ(Tunebox_DeleteGroupInfo("late", kDeviceId), 1);
  EXPECT_EQ(Tunebox_DeleteUserInfo(nullptr, kDeviceId), TUNEBOX_ERR_BAD_ARGUMENT);
}

TEST_F(TuneboxTest, AUserListOfSixtyIsFull)
{
  int32_t count = 0;
  std::memcpy(&count, Users().data() + 212304, 4);
  int added = 0;
  for (int n = count; n < 60; ++n) {
    TuneboxUserInfo user{};
    const std::string name = "user" + std::to_string(n);
    std::memcpy(user.Bytes + 4164, name.data(), name.size());
    added += Tunebox_AddUserInfo(user, kDeviceId) == 1 ? 1 : 0;
  }
  EXPECT_EQ(added, 60 - count);
  TuneboxUserInfo extra{};
  std::memcpy(extra.Bytes + 4164, "one-too-many", 12);
  EXPECT_EQ(Tunebox_AddUserInfo(extra, kDeviceId), TUNEBOX_ERR_FULL);
}

}  // namespace
