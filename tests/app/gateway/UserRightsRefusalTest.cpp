// The refusal the operator sees when a right is missing, over the real core:
// a toast "No Power!" and nothing run; a held right runs without one.
#include "GatewayTestSupport.h"

#include "gateway/UserRights.h"
#include "widgets/FancyMessageBox.h"

class CUserRightsRefusalTest : public CGatewayTest {};

TEST_F(CUserRightsRefusalTest, AMissingRightIsRefusedWithTheToastAndAHeldOneRunsSilently)
{
  const int mask = 1 << RightPTZ;
  ASSERT_GE(gateway()->addUser(QStringLiteral("ptz_only"), QStringLiteral("pw"), mask), 1);
  ASSERT_EQ(gateway()->userLogin(QStringLiteral("ptz_only"), QStringLiteral("pw"), 0, QString()), 1);
  FancyMessageBox* toast = FancyMessageBox::instance();
  toast->setText(QString());

  EXPECT_TRUE(CUserRights::demand(CUserRights::ShowPtzPanel));
  EXPECT_TRUE(toast->text().isEmpty());

  const CUserRights::Command refused[] = {CUserRights::ManualRecord, CUserRights::RebootDevice,
                                          CUserRights::SyncDeviceTime, CUserRights::SyncGroupTime,
                                          CUserRights::RemoveGroup};
  for (const CUserRights::Command command : refused) {
    EXPECT_FALSE(CUserRights::demand(command)) << "command " << command;
    EXPECT_EQ(toast->text(), QStringLiteral("No Power!")) << "command " << command;
    toast->setText(QString());
  }
}
