/*
 * Brings the library up over the emulator's demo world for each test and takes it down again.
 * Tests add an emulated device, wait for its login or for a logged event, and then count the
 * logins and streams the emulator itself holds open, so the library's view can be checked against
 * the device's. The order matters: world, reachability check and signed-in user come before
 * InitLibrary, and TearDown releases the library before the world is emptied.
 */
#include "DevEmuExportsTest.h"

#include <QDir>

#include <cstring>

#include "DevEmuTimescale.h"
#include "DevEmuWorldFile.h"
#include "media/DecodeChannelManager.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"

void DevEmuExportsTest::SetUp()
{
  ModuleTest::SetUp();
  CDevEmuTimescale::SetFactor(1.0);
  SDevEmuWorldSettings world = CDevEmuWorldFile::Demo();
  ChangeWorld(world);
  World().Load(world);
  InstallReachability(&m_reachability);
  ASSERT_NO_FATAL_FAILURE(SignInAdmin());
  InitLibrary();
  for (int n = 0; n < kWindows; ++n)
    Tarsk_Client_CreatePlayWindow(n, 0, 0);
}

void DevEmuExportsTest::TearDown()
{
  ReleaseLibrary();
  ModuleTest::TearDown();
  World().Load(SDevEmuWorldSettings());
  CDevEmuTimescale::SetFactor(0);
}

QByteArray DevEmuExportsTest::Address(int emulated)
{
  return "127.0.0." + QByteArray::number(20 + emulated);
}

int32_t DevEmuExportsTest::AddDevice(int emulated)
{
  return Tarsk_Client_AddDeviceByIP(Address(emulated).constData(), 9000, "admin", "admin", 0,
                                    ("dev" + QByteArray::number(emulated)).constData(), 0);
}

int32_t DevEmuExportsTest::AddDeviceQuietly(int emulated)
{
  Tarsk_DeviceInfo record{};
  const QByteArray address = Address(emulated);
  // The record starts zeroed and each copy stops one byte short of its field, so the texts stay
  // terminated.
  std::strncpy(record.Name, address.constData(), sizeof(record.Name) - 1);
  std::strncpy(record.Address, address.constData(), sizeof(record.Address) - 1);
  std::strncpy(record.UserName, "admin", sizeof(record.UserName) - 1);
  std::strncpy(record.Password, "admin", sizeof(record.Password) - 1);
  record.Port = 9000;
  record.DeviceType = 2;
  record.RefCount = 1;
  return CDeviceInfoManager::GetInstance()->AddDevice(record) == 1 ? record.ID : -1;
}

bool DevEmuExportsTest::WaitLoggedIn(int32_t id)
{
  return WaitUntil([id] { return CDataHub::GetInstance()->GetDeviceLoginState(id) == 2; }, kWaitMs);
}

bool DevEmuExportsTest::WaitEvent(int32_t cls, int32_t code, intptr_t device, intptr_t result)
{
  return m_log.WaitFor(
      [=](const SeenEvent& e) {
        return e.eventClass == cls && e.code == code && e.v[0] == device && e.v[2] == result;
      },
      kWaitMs);
}

int DevEmuExportsTest::LoginsOf(int emulated)
{
  int n = 0;
  for (const auto& login : World().OpenLogins())
    n += login.deviceId == emulated;
  return n;
}

int DevEmuExportsTest::StreamsOf(int emulated)
{
  int n = 0;
  for (const auto& stream : World().OpenStreams())
    n += stream.deviceId == emulated;
  return n;
}

int DevEmuExportsTest::StreamsOf(int emulated, int channel)
{
  int n = 0;
  for (const auto& stream : World().OpenStreams())
    n += stream.deviceId == emulated && stream.channel == channel;
  return n;
}
