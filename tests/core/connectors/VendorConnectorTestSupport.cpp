/*
 * Gives the vendor connector tests an emulated world of six devices and the helpers to log in to
 * them and judge their streams. SetUp loads the world and shortens its waits, and TearDown takes
 * both back, because the world is a single instance that outlives a test. The device id ties the
 * parts together: it forms the address in the world and in the login record, and it selects the
 * streams and logins that are counted.
 */
#include "VendorConnectorTestSupport.h"

#include <cstring>
#include <string>

namespace {

SDevEmuDeviceConfig vendorDevice(int id, const char* vendor, int port, int channels, int alarmInputs)
{
  SDevEmuDeviceConfig d;
  d.id = id;
  d.vendor = QString::fromLatin1(vendor);
  d.name = QStringLiteral("%1 %2").arg(QString::fromLatin1(vendor)).arg(id);
  d.address = QStringLiteral("127.0.0.%1").arg(id);
  d.port = port;
  d.serial = QStringLiteral("VSN%1").arg(id);
  d.mac = QStringLiteral("02:76:00:00:00:%1").arg(id, 2, 16, QLatin1Char('0'));
  d.deviceType = channels == 1 ? 1 : 2;
  d.analogChannels = channels;
  d.alarmInputs = alarmInputs;
  d.alarmOutputs = 1;
  d.users = {{QStringLiteral("admin"), QStringLiteral("admin")}};
  SDevEmuChannel channel;
  channel.main = {176, 144, 25, 25, EDevEmuCodec::H264};
  channel.sub = {176, 144, 25, 250, EDevEmuCodec::H264};
  d.channels.assign(static_cast<size_t>(channels), channel);
  SDevEmuRecordRule rule;
  rule.kinds = QStringLiteral("RMAH");
  d.recordRules.push_back(rule);
  return d;
}

}  // namespace

void collectStreamData(int32_t handle, int32_t kind, const unsigned char* buffer, int32_t length, void* user)
{
  // The bytes are copied, so a collected block does not depend on the buffer once the callback
  // returns. The cast is unchecked: user must point to a CStreamCollector that is still alive.
  static_cast<CStreamCollector*>(user)->Add({handle, kind, std::vector<uint8_t>(buffer, buffer + length)});
}

void VendorConnectorTest::SetUp()
{
  // The SDK libraries are found beside the test, not in the program folder.
  ASSERT_TRUE(m_home.isValid());
  m_savedHome = qgetenv("AMBREL_HOME");
  qputenv("AMBREL_HOME", m_home.path().toLocal8Bit());
  CDevEmuTimescale::SetFactor(0.01);
  SDevEmuWorldSettings world;
  world.devices.push_back(vendorDevice(HikCamera, "hikvision", 8000, 1, 2));
  world.devices.push_back(vendorDevice(HikRecorder, "hikvision", 8000, 4, 4));
  world.devices.push_back(vendorDevice(DahuaCamera, "dahua", 37777, 1, 3));
  world.devices.push_back(vendorDevice(DahuaRecorder, "dahua", 37777, 4, 4));
  world.devices.push_back(vendorDevice(DahuaOther, "dahua", 37777, 2, 0));
  world.devices.push_back(vendorDevice(JovCamera, "jovision", 9101, 2, 0));
  World().Load(world);
}

void VendorConnectorTest::TearDown()
{
  World().Load(SDevEmuWorldSettings());
  CDevEmuTimescale::SetFactor(0);
  // An unset variable and an empty one both read back as empty, so either ends up unset.
  if (m_savedHome.isEmpty())
    qunsetenv("AMBREL_HOME");
  else
    qputenv("AMBREL_HOME", m_savedHome);
}

int VendorConnectorTest::OpenStreamsOf(int deviceId)
{
  int count = 0;
  for (const SDevEmuOpenStream& stream : World().OpenStreams())
    count += stream.deviceId == deviceId ? 1 : 0;
  return count;
}

int VendorConnectorTest::OpenLoginsOf(int deviceId)
{
  int count = 0;
  for (const SDevEmuOpenLogin& login : World().OpenLogins())
    count += login.deviceId == deviceId ? 1 : 0;
  return count;
}

Tarsk_DeviceInfo vendorRecord(int deviceId, int32_t vendor, const char* password)
{
  Tarsk_DeviceInfo record{};
  const std::string address = "127.0.0." + std::to_string(deviceId);
  // Copying one byte less than the field holds leaves the last zero of the cleared record as
  // terminator; longer text is cut.
  std::strncpy(record.Address, address.c_str(), sizeof record.Address - 1);
  std::strncpy(record.UserName, "admin", sizeof record.UserName - 1);
  std::strncpy(record.Password, password, sizeof record.Password - 1);
  // Vendors other than Hikvision get 37777, so a record for the device on port 9101 needs its port
  // set afterwards.
  record.Port = vendor == DeviceVendorHikvision ? 8000 : 37777;
  record.Vendor = vendor;
  record.DeviceType = 2;
  record.ID = deviceId;
  return record;
}

// Looks for the start code 00 00 01 and takes the low five bits of the next byte as the NAL unit
// type: 0x65 gives 5, an IDR slice, while 0x67 gives 7 and the scan goes on.
bool isKeyPicture(const std::vector<uint8_t>& bytes)
{
  // Adding to i instead of subtracting from the unsigned size avoids a wrap on short blocks; fewer
  // than five bytes give false.
  for (size_t i = 0; i + 4 < bytes.size(); ++i) {
    if (bytes[i] != 0 || bytes[i + 1] != 0 || bytes[i + 2] != 1)
      continue;
    if ((bytes[i + 3] & 0x1F) == 5)
      return true;
  }
  return false;
}
