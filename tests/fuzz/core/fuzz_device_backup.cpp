// devices.backup as the device import reads it from the folder the user
// picks, before any row reaches the database: a file is taken whole, every
// row with one value per column of the first line, or refused whole at a
// line the file has.
#include "fuzz_store_support.h"

#include "store/DeviceBackupReader.h"

#include <QMetaType>

namespace {

// The device table and the columns its lines may name, as the device list
// exports them.
CDeviceBackupReader deviceTableReader()
{
  return CDeviceBackupReader(QStringLiteral("Devices"),
                             QStringLiteral("ID,GroupID,Name,Address,Port,CloudID,MAC,UserName,Password,AnalogChan,"
                                            "DigitalChan,AlarmChan,DeviceType,LoginType,Vendor,AlarmInputChan")
                                 .split(QLatin1Char(',')));
}

bool isBoundValue(const QVariant& value)
{
  switch (value.metaType().id()) {
  case QMetaType::UnknownType:
  case QMetaType::LongLong:
  case QMetaType::QString:
  case QMetaType::QByteArray:
    return true;
  default:
    return false;
  }
}

void checkTaken(const CDeviceBackupReader& reader)
{
  if (reader.RefusedLine() != 0 || !reader.Error().isEmpty())
    abort();
  if (reader.Rows().isEmpty() != reader.Columns().isEmpty())
    abort();
  for (const QVariantList& row : reader.Rows()) {
    if (row.size() != reader.Columns().size())
      abort();
    for (const QVariant& value : row)
      if (!isBoundValue(value))
        abort();
  }
}

void checkRefused(const CDeviceBackupReader& reader, const uint8_t* data, size_t size)
{
  const qsizetype lines = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
                              .count('\n') + 1;
  if (reader.RefusedLine() < 1 || reader.RefusedLine() > lines || reader.Error().isEmpty())
    abort();
  if (!reader.Rows().isEmpty() || !reader.Columns().isEmpty())
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const QByteArray path = fuzz_store::writeInput("devices.backup", data, size);
  CDeviceBackupReader reader = deviceTableReader();
  if (reader.Read(QString::fromUtf8(path)) == 0)
    checkTaken(reader);
  else
    checkRefused(reader, data, size);
  return 0;
}
