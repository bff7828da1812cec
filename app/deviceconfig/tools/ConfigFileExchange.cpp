#include "ConfigFileExchange.h"

#include "TarskClient.h"
#include "TarskConfigTypes.h"
#include "deviceconfig/framework/BoundDevice.h"
#include "deviceconfig/framework/ConfigBufferKeeper.h"
#include "gateway/AutoCapture.h"
#include "gateway/GlobalLogic.h"
#include "widgets/FancyMessageBox.h"

#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace config_file_exchange {

// One byte more than a file may hold: reading it tells a file cut short.
constexpr int kReadLimit = CConfigFileExchange::kMostDataBytes + 1;

// Reads up to limit bytes from an open descriptor; false on a read error.
bool readUpTo(int fd, QByteArray* data, int limit)
{
  data->resize(limit);
  int total = 0;
  while (total < limit) {
    const ssize_t got = ::read(fd, data->data() + total, size_t(limit - total));
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return false;
    if (got == 0)
      break;
    total += int(got);
  }
  data->resize(total);
  return true;
}

}  // namespace config_file_exchange

CConfigFileExchange::CConfigFileExchange(QObject* parent)
    : QObject(parent), m_record(static_cast<char*>(std::calloc(kRecordSize, 1)))
{
  if (!m_record)
    qFatal("configuration file: no memory for the record");
  // The core's answer reaches the keeper as well, should the exchange go first.
  CConfigBufferKeeper::prepare();
  m_wait.setSingleShot(true);
  connect(&m_wait, &QTimer::timeout, this, &CConfigFileExchange::end);
  // Every answer into the buffer, the failed ones too, ends an export; the
  // hub delivers only the good ones.
  connect(CGlobalLogic::instance(), &CGlobalLogic::deviceConfigUpdated, this,
          [this](long, int, int, const char* record, int length, int result) {
            onAnswerArrived(record, length, result);
          });
}

CConfigFileExchange::~CConfigFileExchange()
{
  // The core may still read or write the record on its thread.
  if (isBusy())
    CConfigBufferKeeper::keep(m_record);
  else
    std::free(m_record);
}

bool CConfigFileExchange::startExport(const QString& folder)
{
  if (isBusy() || !bound_device::isBound() || folder.isEmpty())
    return false;
  m_folder = folder;
  std::memset(m_record, 0, kRecordSize);
  begin(Kind::Export, kExportWaitMs);
  if (Tarsk_Client_GetDeviceConfig(int32_t(m_device), m_channel, CFG_TYPE_IMPORT_EXPORT, m_record, kRecordSize, -1) !=
      TARSK_CLIENT_SUCCESS)
    end();
  return isBusy();
}

bool CConfigFileExchange::startImport(const QString& path)
{
  if (isBusy() || !bound_device::isBound() || path.isEmpty())
    return false;
  QByteArray data;
  if (!readImportFile(path, &data)) {
    FancyMessageBox::showMessage(tr("Import Config Failed!"));
    return false;
  }
  std::memset(m_record, 0, kRecordSize);
  qToLittleEndian<qint32>(qint32(data.size()), m_record);
  std::memcpy(m_record + kDataOffset, data.constData(), size_t(data.size()));
  begin(Kind::Import, kImportWaitMs);
  if (Tarsk_Client_SetDeviceConfig(int32_t(m_device), m_channel, CFG_TYPE_IMPORT_EXPORT, m_record, kRecordSize) !=
      TARSK_CLIENT_SUCCESS) {
    end();
    FancyMessageBox::showMessage(tr("Import Config Failed!"));
  }
  return isBusy();
}

QString CConfigFileExchange::exportFileName(const QByteArray& deviceName, const QDateTime& time)
{
  // The device's name is one component of the name, never a path.
  const QString name = CAutoCapture::folderNameOf(QString::fromLocal8Bit(deviceName));
  return QStringLiteral("Cfg_%1_%2_.cfg").arg(name, time.toString(QStringLiteral("yyyyMMddhhmm")));
}

bool CConfigFileExchange::readImportFile(const QString& path, QByteArray* data)
{
  using namespace config_file_exchange;
  data->clear();
  // Opened without waiting, so that a FIFO or a device never blocks the
  // GUI; what was opened is then asked whether it is a plain file.
  const QByteArray name = path.toLocal8Bit();
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    return false;
  struct stat status {};
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  const bool read = regular && readUpTo(fd, data, kReadLimit);
  ::close(fd);
  if (!read || data->isEmpty() || data->size() > kMostDataBytes) {
    data->clear();
    return false;
  }
  return true;
}

void CConfigFileExchange::onExported(long device, int channel, int type, const char* data, int result)
{
  if (!isExporting() || result <= 0 || !data || !isAnswerFor(device, channel, type))
    return;
  writeExport(data);
  end();
}

void CConfigFileExchange::writeExport(const char* record)
{
  // A length below 0 counts as none; above the data field the record is
  // not one the page can write.
  const qint32 length = std::max<qint32>(0, qFromLittleEndian<qint32>(record));
  if (length > kMostDataBytes) {
    FancyMessageBox::showMessage(tr("Export Config Failed!"));
    return;
  }
  const char* nameField = record + kNameOffset;
  const QByteArray deviceName(nameField, int(qstrnlen(nameField, kNameWidth)));
  QSaveFile file(m_folder + QLatin1Char('/') + exportFileName(deviceName, QDateTime::currentDateTime()));
  const bool written = file.open(QIODevice::WriteOnly) &&
                       file.write(record + kDataOffset, length) == length && file.commit();
  FancyMessageBox::showMessage(written ? tr("Export Config Success!") : tr("Export Config Failed!"));
}

void CConfigFileExchange::onImported(long device, int channel, int type, int result)
{
  if (m_kind != Kind::Import || !isAnswerFor(device, channel, type))
    return;
  const bool restart = result == TARSK_CLIENT_ERROR_DEVICE_FULL_OR_REBOOT;
  FancyMessageBox::showMessage(result > 0 || restart ? tr("Import Config Success!") : tr("Import Config Failed!"));
  // The imported configuration takes effect with the restart.
  if (restart)
    Tarsk_Client_RebootDevice(int32_t(device));
  end();
}

void CConfigFileExchange::onBindingChanged()
{
  if (isBusy() && !bound_device::isBoundPair(m_device, m_channel))
    end();
}

void CConfigFileExchange::onAnswerArrived(const char* record, int length, int result)
{
  if (record == m_record && isExporting() && (result <= 0 || length != kRecordSize))
    end();
}

void CConfigFileExchange::begin(Kind kind, int waitMs)
{
  m_kind = kind;
  m_device = g_configDeviceId;
  m_channel = g_configChannel;
  m_wait.start(waitMs);
  emit busyChanged(true);
}

void CConfigFileExchange::end()
{
  if (!isBusy())
    return;
  m_kind = Kind::None;
  m_wait.stop();
  emit busyChanged(false);
}

bool CConfigFileExchange::isAnswerFor(long device, int channel, int type) const
{
  return type == CFG_TYPE_IMPORT_EXPORT && device == m_device && channel == m_channel;
}
