/*
 * Fills, reads and converts fixed-size record entries whose paths must fit kLocalRecordPathLimit.
 * The setter refuses what does not fit, and the readers bound their scan, since an entry's bytes
 * may also come from elsewhere.
 */
#include "store/LocalRecordEntry.h"

#include <cstring>

static_assert(kLocalRecordPathLimit < static_cast<int>(sizeof(Tarsk_RecordInfo::FileName)),
              "every stored path fits the search's record");
static_assert(kLocalRecordPathLimit < static_cast<int>(sizeof(LocalRecordEntry::Path)),
              "every stored path fits an entry");

LocalRecordEntry emptyLocalRecordEntry()
{
  LocalRecordEntry entry;
  std::memset(&entry, 0, sizeof(entry));
  return entry;
}

bool setLocalRecordPath(LocalRecordEntry& entry, const QString& path)
{
  std::memset(entry.Path, 0, sizeof(entry.Path));
  const QByteArray bytes = path.toUtf8();
  // A path of 107 bytes passes and one of 108 does not; an inner zero is refused because readers
  // would stop at it.
  if (bytes.size() > kLocalRecordPathLimit || bytes.contains('\0'))
    return false;
  std::memcpy(entry.Path, bytes.constData(), bytes.size());
  return true;
}

QString localRecordPath(const LocalRecordEntry& entry)
{
  // Without a zero the length is 256, above the limit, so the result is empty.
  const size_t length = qstrnlen(entry.Path, sizeof(entry.Path));
  if (length > static_cast<size_t>(kLocalRecordPathLimit))
    return QString();
  return QString::fromUtf8(entry.Path, static_cast<qsizetype>(length));
}

void toLocalRecordInfo(const LocalRecordEntry& entry, Tarsk_RecordInfo& info)
{
  info.DeviceId = entry.DeviceId;
  info.Channel = entry.Channel;
  info.WindowNumber = entry.Window;
  info.Source = 0;
  info.RecordType = entry.Type;
  info.FileSize = entry.FileSize;
  info.Vendor = entry.Provider;
  std::memset(info.FileName, 0, sizeof(info.FileName));
  // Copies at most 107 bytes into the zeroed field, so a terminator remains.
  std::memcpy(info.FileName, entry.Path, qstrnlen(entry.Path, kLocalRecordPathLimit));
  info.BeginTime = entry.StartTime;
  info.EndTime = entry.EndTime;
}
