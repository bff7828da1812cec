/*
 * Resolves the log path on every append and leaves closing to the QFile destructor, so no state is
 * kept between entries.
 */
#include "connectors/ZentDeviceLog.h"

#include "common/ProgramDir.h"

#include <QFile>

QString CZentDeviceLog::FilePath()
{
  return CProgramDir::FilePath(QStringLiteral("ZentConnectDeviceLog.txt"));
}

void CZentDeviceLog::Append(const QString& text)
{
  QFile file(FilePath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
    return;
  file.write(text.toLocal8Bit());
}
