// The logged-in user as the real core reports it: nobody before a login, then
// the built-in administrator with every right, or an operator who holds
// exactly the bits of its mask. Each test runs in a process of its own.
#include "CoreSession.h"
#include "gateway/FunctionId.h"
#include "gateway/UserRights.h"

#include "TarskClient.h"

#include <gtest/gtest.h>

// Asks the static functions of CUserRights about whoever is logged in to the real core; the tests
// pass no user in. The first test asks before any login and again after the administrator's, so
// its two halves cannot change places. The second adds an operator while the administrator is
// logged in, then logs in as that operator, and the answers have to follow the new user without
// any further call.
TEST(CUserRightsCore, NobodyIsLoggedInBeforeALoginThenTheAdministratorHoldsEveryBit)
{
  const Tarsk_UserInfo nobody = CUserRights::loggedInUser();
  EXPECT_EQ(nobody.ID, 0);
  EXPECT_EQ(nobody.Type, 0) << "the record before a login is all zero";
  EXPECT_TRUE(CUserRights::loggedInUserName().isEmpty());
  EXPECT_FALSE(CUserRights::isAdministrator()) << "nobody is not the administrator";
  EXPECT_FALSE(CUserRights::mayOpenFunction(FuncUserManager));

  ASSERT_TRUE(CCoreSession::logInAdmin());
  EXPECT_EQ(CUserRights::loggedInUserName(), QStringLiteral("admin"));
  EXPECT_TRUE(CUserRights::isAdministrator());
  EXPECT_TRUE(CUserRights::isLocalAccount());
  EXPECT_EQ(CUserRights::loggedInAccountKind(), 0);
  for (int bit = 0; bit < CUserRights::kRightCount; ++bit)
    EXPECT_TRUE(CUserRights::hasRight(UserRight(bit))) << "bit " << bit;
  EXPECT_TRUE(CUserRights::hasRight(RightNone));
  EXPECT_TRUE(CUserRights::mayOpenFunction(FuncUserManager));
  EXPECT_TRUE(CUserRights::mayOpenFunction(FuncBackup));
}

TEST(CUserRightsCore, AnOperatorHoldsExactlyTheBitsOfItsMask)
{
  ASSERT_TRUE(CCoreSession::logInAdmin());
  // The rights are bit positions and not masks, so each is shifted: bits 2, 9 and 8 give 4 + 512 +
  // 256 = 772.
  const int mask = (1 << RightPTZ) | (1 << RightRecord) | (1 << RightClientConfig);
  ASSERT_GT(Tarsk_Client_AddUser("watcher", "pw", mask), 0);
  ASSERT_EQ(Tarsk_Client_UserLogin("watcher", "pw", 0, nullptr), 1);

  EXPECT_EQ(CUserRights::loggedInUserName(), QStringLiteral("watcher"));
  EXPECT_FALSE(CUserRights::isAdministrator());
  // Missing bits are checked as strictly as held ones: for bit 3, (772 >> 3) & 1 is 0, so the
  // right must be refused.
  for (int bit = 0; bit < CUserRights::kRightCount; ++bit)
    EXPECT_EQ(CUserRights::hasRight(UserRight(bit)), ((mask >> bit) & 1) != 0) << "bit " << bit;
  EXPECT_TRUE(CUserRights::mayRun(CUserRights::ShowPtzPanel));
  EXPECT_TRUE(CUserRights::mayRun(CUserRights::ManualRecord));
  // Rebooting needs DeviceConfig, bit 3, and removing a group needs DeviceManger, bit 4; the mask
  // holds neither.
  EXPECT_FALSE(CUserRights::mayRun(CUserRights::RebootDevice));
  EXPECT_FALSE(CUserRights::mayRun(CUserRights::RemoveGroup));
  EXPECT_FALSE(CUserRights::mayOpenFunction(FuncUserManager)) << "the mask never makes an administrator";
  EXPECT_TRUE(CUserRights::mayOpenFunction(FuncBackup)) << "a local account with ClientConfig";
  EXPECT_FALSE(CUserRights::mayOpenFunction(FuncPlayback));
  // A function without a rule is open to every user, whatever the mask.
  EXPECT_TRUE(CUserRights::mayOpenFunction(FuncTourConfig));
}
