#include "SystemStateReader.h"

#include <QFile>
#include <QList>

#include <algorithm>

#include <unistd.h>

namespace {

// The files are a few hundred bytes; a cap keeps a strange root harmless.
const qint64 kMaxFileBytes = 64 * 1024;

bool toNumber(const QByteArray& text, uint64_t* value)
{
  bool ok = false;
  const qulonglong number = text.toULongLong(&ok);
  if (ok)
    *value = number;
  return ok;
}

}  // namespace

CSystemStateReader::CSystemStateReader(const QString& root, int processors) : m_root(root), m_processors(processors) {}

QByteArray CSystemStateReader::readFile(const QString& relative) const
{
  QFile file(m_root + QLatin1Char('/') + relative);
  if (!file.open(QIODevice::ReadOnly))
    return QByteArray();
  return file.read(kMaxFileBytes);
}

uint64_t CSystemStateReader::ticksToMs(uint64_t ticks)
{
  const long perSecond = sysconf(_SC_CLK_TCK);
  return perSecond > 0 ? ticks * 1000 / uint64_t(perSecond) : 0;
}

bool CSystemStateReader::uptimeMs(uint64_t* ms) const
{
  const QByteArray text = readFile(QStringLiteral("uptime"));
  const QList<QByteArray> fields = text.simplified().split(' ');
  bool ok = false;
  const double seconds = fields.value(0).toDouble(&ok);
  if (!ok || seconds < 0)
    return false;
  *ms = uint64_t(seconds * 1000.0 + 0.5);
  return true;
}

bool CSystemStateReader::processCpuMs(uint64_t* ms) const
{
  // The name in parentheses may hold blanks and parentheses itself: the
  // fields are counted from the last ")". utime and stime are fields 14 and
  // 15 of the line, the 12th and 13th after the name.
  const QByteArray text = readFile(QStringLiteral("self/stat"));
  const int nameEnd = text.lastIndexOf(')');
  if (nameEnd < 0)
    return false;
  const QList<QByteArray> fields = text.mid(nameEnd + 1).simplified().split(' ');
  uint64_t user = 0;
  uint64_t system = 0;
  if (fields.size() < 13 || !toNumber(fields[11], &user) || !toNumber(fields[12], &system))
    return false;
  *ms = ticksToMs(user + system);
  return true;
}

bool CSystemStateReader::systemTimes(uint64_t* total, uint64_t* busy) const
{
  // "cpu  user nice system idle iowait irq softirq steal guest guest_nice":
  // the guest times are already inside user and nice.
  const QByteArray text = readFile(QStringLiteral("stat"));
  const QList<QByteArray> fields = text.left(text.indexOf('\n')).simplified().split(' ');
  if (fields.value(0) != "cpu" || fields.size() < 5)
    return false;
  uint64_t values[8] = {};
  const int count = std::min<int>(8, int(fields.size()) - 1);
  for (int i = 0; i < count; ++i) {
    if (!toNumber(fields[i + 1], &values[i]))
      return false;
  }
  uint64_t sum = 0;
  for (uint64_t value : values)
    sum += value;
  const uint64_t idle = values[3];
  const uint64_t ioWait = values[4];
  *total = sum;
  *busy = sum - idle - ioWait;
  return true;
}

bool CSystemStateReader::residentBytes(uint64_t* bytes) const
{
  const QByteArray text = readFile(QStringLiteral("self/status"));
  for (const QByteArray& line : text.split('\n')) {
    if (!line.startsWith("VmRSS:"))
      continue;
    const QList<QByteArray> fields = line.mid(6).simplified().split(' ');
    uint64_t kilobytes = 0;
    if (fields.size() != 2 || fields[1] != "kB" || !toNumber(fields[0], &kilobytes))
      return false;
    *bytes = kilobytes * 1024;
    return true;
  }
  return false;
}

int CSystemStateReader::processors() const
{
  if (m_processors > 0)
    return m_processors;
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? int(online) : 1;
}
