/*
 * Exercises the factory through a vendor number: GetConnector makes the vendor 0 connector on
 * first use and then hands out the same object, and ReleaseConnector destroys it. The recording
 * SDK table, put in place before each test, shows creation as Init and release as Cleanup.
 */
#include "ConnectorTestSupport.h"

#include "connectors/ConnectorFactory.h"
#include "connectors/KorrinLibrary.h"

namespace {

class ConnectorFactoryTest : public ConnectorTest {
protected:
  void SetUp() override
  {
    ConnectorTest::SetUp();
    CKorrinLibrary::GetInstance()->Use(korrin.Table());
  }
  void TearDown() override
  {
    // The factory's connector would outlive the test, and the next one would then get it back
    // without an Init call.
    ReleaseConnector(0);
    ConnectorTest::TearDown();
  }
};

TEST_F(ConnectorFactoryTest, VendorsWithoutAConnectorGiveNull)
{
  EXPECT_EQ(GetConnector(0, 4), nullptr);
  EXPECT_EQ(GetConnector(0, -1), nullptr);
}

TEST_F(ConnectorFactoryTest, TheMakersConnectorIsCreatedOnceAndIgnoresTheDeviceType)
{
  ISocketInterFace* first = GetConnector(2, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetConnector(7, 0), first);
  EXPECT_TRUE(korrin.Called("Init"));
}

TEST_F(ConnectorFactoryTest, ReleasingOtherVendorsLeavesTheConnectorInPlace)
{
  ISocketInterFace* first = GetConnector(0, 0);
  ReleaseConnector(2);
  ReleaseConnector(5);
  ReleaseConnector(-1);
  EXPECT_EQ(GetConnector(0, 0), first);
  EXPECT_FALSE(korrin.Called("Cleanup"));
}

TEST_F(ConnectorFactoryTest, ReleasingTheMakersConnectorCleansUpAndALaterCallMakesANewOne)
{
  ASSERT_NE(GetConnector(0, 0), nullptr);
  ReleaseConnector(0);
  EXPECT_TRUE(korrin.Called("Cleanup"));
  korrin.Reset();
  EXPECT_NE(GetConnector(0, 0), nullptr);
  EXPECT_TRUE(korrin.Called("Init"));
}

}  // namespace
