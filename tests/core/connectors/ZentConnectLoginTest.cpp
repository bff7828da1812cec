/*
 * Checks how CZentConnect logs in and out, against a scripted SDK whose function table the fixture
 * hands to the connector. A test sets the answer, the device details or the error the SDK will
 * give, calls the connector, and then reads the recorded SDK calls, the device record and the
 * device log. The SDK script and the log come from the base fixture, so the connector is built
 * after the base is set up and destroyed before it is torn down.
 */
#include "ConnectorTestSupport.h"

#include "connectors/ZentConnect.h"

#include <cstring>
#include <memory>

namespace {

class ZentConnectLoginTest : public ConnectorTest {
protected:
  void SetUp() override
  {
    ConnectorTest::SetUp();
    connector = std::make_unique<CZentConnect>(korrin.Table());
  }
  void TearDown() override
  {
    connector.reset();
    ConnectorTest::TearDown();
  }

  std::unique_ptr<CZentConnect> connector;
};

TEST_F(ZentConnectLoginTest, AnAddressLoginWaits5000MsTwiceAndFillsTheDeviceRecord)
{
  // The SDK's answer is the login handle, which Login returns unchanged and uses for the calls
  // that follow, such as setting the clock.
  korrin.loginAnswer = 12;
  korrin.loginInfo.AnalogChannels = 4;
  korrin.loginInfo.DigitalChannels = 8;
  korrin.loginInfo.AlarmInputs = 3;
  korrin.loginInfo.AlarmOutputs = 1;
  korrin.loginInfo.DeviceType = 5;
  std::strcpy(korrin.loginInfo.SerialNumber, "SERIAL-FROM-DEVICE");
  Tarsk_DeviceInfo device = deviceRecord("127.0.0.31", 34567, 0);

  EXPECT_EQ(connector->Login(device, &device), 12);

  EXPECT_TRUE(korrin.Called("SetConnectTime(5000,2)"));
  ASSERT_EQ(korrin.logins.size(), 1u);
  EXPECT_EQ(korrin.logins[0].address, QByteArray("127.0.0.31"));
  EXPECT_EQ(korrin.logins[0].port, 34567);
  EXPECT_EQ(korrin.logins[0].user, QByteArray("admin"));
  EXPECT_EQ(korrin.logins[0].password, QByteArray("s3cret-pass"));
  EXPECT_EQ(korrin.logins[0].connectKind, 0);
  EXPECT_EQ(device.status, 1);
  EXPECT_EQ(device.AnalogChan, 4);
  EXPECT_EQ(device.DigitalChan, 8);
  EXPECT_EQ(device.AlarmInputChan, 3);
  EXPECT_EQ(device.AlarmChan, 1);
  EXPECT_EQ(device.DeviceType, 5);
  EXPECT_STREQ(device.CloudID, "SERIAL-FROM-DEVICE");
  // The device clock follows the local time after a login.
  EXPECT_TRUE(korrin.Called("SetDeviceTime(12,0)"));
  // The log is compared as a whole; its second and third entries follow each other without a line
  // break.
  EXPECT_EQ(DeviceLog(), QByteArray("-->login type = ip login \r\n"
                                    "before login, ip=127.0.0.31,port=34567"
                                    "ip=127.0.0.31,port=34567, login succeed,device type = 5"));
}

TEST_F(ZentConnectLoginTest, ACloudLoginUsesTheSerialWith8000MsThreeTimesAndNoAddressEntry)
{
  korrin.loginAnswer = 3;
  // The 2 makes this a cloud login: it reaches the SDK as the connect kind, and the serial takes
  // the place of the address.
  Tarsk_DeviceInfo device = deviceRecord("127.0.0.32", 34567, 2);

  EXPECT_EQ(connector->Login(device, &device), 3);

  EXPECT_TRUE(korrin.Called("SetConnectTime(8000,3)"));
  ASSERT_EQ(korrin.logins.size(), 1u);
  EXPECT_EQ(korrin.logins[0].address, QByteArray("ZC1234567890"));
  EXPECT_EQ(korrin.logins[0].connectKind, 2);
  EXPECT_STREQ(device.CloudID, "ZC1234567890");  // the device reported no serial
  const QByteArray log = DeviceLog();
  EXPECT_TRUE(log.startsWith("-->login type = cloud sn \r\n"));
  EXPECT_FALSE(log.contains("before login"));
}

TEST_F(ZentConnectLoginTest, AHostNameIsResolvedToItsDottedAddressFirst)
{
  // Relies on the machine resolving localhost to 127.0.0.1.
  Tarsk_DeviceInfo device = deviceRecord("localhost", 34567, 0);
  EXPECT_GT(connector->Login(device, &device), 0);
  ASSERT_EQ(korrin.logins.size(), 1u);
  EXPECT_EQ(korrin.logins[0].address, QByteArray("127.0.0.1"));
  EXPECT_TRUE(DeviceLog().contains("before login, ip=127.0.0.1,port=34567"));
}

TEST_F(ZentConnectLoginTest, AnUnresolvableNameEndsTheLoginWithoutTheSdkAndClearsAnOldStatus)
{
  // An empty name: it fails before any resolver is asked, so nothing leaves the machine.
  Tarsk_DeviceInfo device = deviceRecord("", 34567, 0);
  // A status of 1 is left as if from an earlier login, to show that Login resets it even when it
  // gives up early. The answer here is 0, not a negative code, so callers must test for above
  // zero.
  device.status = 1;
  EXPECT_EQ(connector->Login(device, &device), 0);
  EXPECT_TRUE(korrin.logins.empty());
  EXPECT_EQ(device.status, 0);
}

// The result is expected twice, as the return value of Login and as the status in the device
// record.
struct FailureCase {
  const char* name;
  int32_t sdkError;
  int32_t result;
};

class ZentConnectLoginFailureTest : public ZentConnectLoginTest,
                                    public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ZentConnectLoginFailureTest, AFailedLoginNeverAnswersAboveZero)
{
  // An answer of 0 means the SDK refused, and only then does the error below decide the result.
  korrin.loginAnswer = 0;
  korrin.loginError = GetParam().sdkError;
  Tarsk_DeviceInfo device = deviceRecord("127.0.0.33", 34567, 0);
  device.status = 1;

  EXPECT_EQ(connector->Login(device, &device), GetParam().result);
  EXPECT_EQ(device.status, GetParam().result);
  EXPECT_FALSE(korrin.Called("SetDeviceTime"));
  EXPECT_TRUE(DeviceLog().endsWith("ip=127.0.0.33,port=34567, login failed"));
}

// The last two rows matter most: MapSdkError turns 0 and positive codes of this vendor into 1,
// which would look like a valid login handle, so a failed login must answer -1 instead.
const FailureCase kFailures[] = {
    {"WrongPassword", -11301, -7},
    {"Timeout", -10005, -4},
    {"Locked", -11303, -27},
    {"NoErrorGiven", 0, -1},
    {"PositiveError", 5, -1},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, ZentConnectLoginFailureTest, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(ZentConnectLoginTest, NoPasswordReachesTheDeviceLog)
{
  Tarsk_DeviceInfo device = deviceRecord("127.0.0.34", 34567, 0);
  connector->Login(device, &device);
  // The log is gathered over three logins: one that succeeds, one refused by address, and one
  // refused by cloud serial, as the zero answer stays set.
  korrin.loginAnswer = 0;
  korrin.loginError = -11301;
  connector->Login(device, &device);
  device.LoginType = 2;
  connector->Login(device, &device);
  // Without this check an empty log would pass the next line and prove nothing.
  EXPECT_FALSE(DeviceLog().isEmpty());
  EXPECT_FALSE(DeviceLog().contains("s3cret-pass"));
}

TEST_F(ZentConnectLoginTest, LogoutAnswersTrueWhenTheSdkDoes)
{
  // No login came before, so this also shows that the handle is passed on as given.
  EXPECT_EQ(connector->Logout(12), 1);
  EXPECT_TRUE(korrin.Called("Logout(12)"));
}

}  // namespace
