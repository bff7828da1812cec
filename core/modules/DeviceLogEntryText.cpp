/*
 * Turns the type name and data text of a log entry into sub-type, status and up to two texts. Read
 * tries the table of fixed rows first, then the table that gives the data to one reader per type,
 * then the three event types; whatever matches none gets sub-type 8 and its data split at the
 * first comma. The readers share no state and fill a fresh SDeviceLogTexts, so a text that a
 * reader does not set stays empty.
 */
#include "modules/DeviceLogEntryText.h"

#include <QByteArray>

#include <cstdio>
#include <initializer_list>

namespace {

struct FixedRow {
  const char* type;
  int32_t subType;
  int32_t status;
  const char* text;  // null: the data text itself
};

// Entries whose texts are fixed, or the data text unchanged.
const FixedRow kFixedRows[] = {
    {"TimeChanged", 1, 1, "TimeChanged"},
    {"ModifyTime", 1, 2, "TimeChanged"},
    {"RecoverTime", 1, 3, "RecoverTime"},
    {"NTP", 1, 4, "ServerError"},
    {"ClearLog", 1, 5, nullptr},
    {"Reboot", 1, 6, nullptr},
    {"Upgrade", 1, 7, nullptr},
    {"Update", 1, 8, "UpdateFailed"},
    {"SetTime", 1, 9, nullptr},
    {"SaveSystemState", 1, 11, nullptr},
    {"ClearDriver", 3, 1, "ClearDriver"},
    {"DiskOver", 3, 2, "DiskOver"},
    {"DiskChanged", 3, 3, "DiskChanged"},
    {"StorageDeviceError", 3, 4, "StorageDeviceError"},
    {"AccountRestore", 6, 2, "AccountManual"},
    {"AddUser", 6, 3, nullptr},
    {"ModifyUser", 6, 4, nullptr},
    {"DeleteUser", 6, 5, nullptr},
    {"ModifyPassword", 6, 6, nullptr},
    {"AddGroup", 6, 7, nullptr},
    {"DeleteGroup", 6, 8, nullptr},
    {"ModifyGroup", 6, 9, nullptr},
};

// In the order they are tried; the first six carry a text after the name.
const char* const kAlarmNames[] = {
    "LocalAlarm",  "AlarmNet",        "AlarmManual", "MotionDetect",    "LossDetect",   "BlindDetect",
    "VideoSplit",  "StorageFailure",  "StorageLowSpace", "NetAbort",    "StorageNotExist", "NetIPConflict",
};
// Both counts are tied to the order and length of kAlarmNames. A name's index goes into the
// status, so inserting or moving a name renumbers the statuses, and one moved across the sixth
// place gains or loses its text.
constexpr int kAlarmsWithText = 6;
constexpr int kAlarmKinds = 12;

// The alarm whose name the data begins with, compared over the shorter of
// the two lengths; -1 when none (an empty data text names no alarm).
int AlarmIndex(const QString& data)
{
  // Without this check the compared length would be 0 and empty data would match LocalAlarm.
  if (data.isEmpty())
    return -1;
  for (int i = 0; i < kAlarmKinds; ++i) {
    const QString name = QLatin1String(kAlarmNames[i]);
    // Data shorter than a name still matches it, and the first match wins: "Storage" gives
    // StorageFailure (7), not StorageLowSpace (8), and "Net" gives NetAbort (9).
    const int length = qMin(name.size(), data.size());
    if (data.left(length) == name.left(length))
      return i;
  }
  return -1;
}

// The first of the names that the data begins with; empty when none.
QString FirstPrefix(const QString& data, std::initializer_list<const char*> names)
{
  for (const char* name : names) {
    if (data.startsWith(QLatin1String(name)))
      return QLatin1String(name);
  }
  return QString();
}

// Maps the refusal code that ReadLogIn cut out of the data; a code not listed gives an empty text.
QString LoginRefusal(int code)
{
  switch (code) {
  case 203:
  case 205:
    return QStringLiteral("islocked!");
  case 206:
    return QStringLiteral("acklist!");
  case 207:
    return QStringLiteral("haslanded!");
  case 208:
    return QStringLiteral("LogOut");
  default:
    return QString();
  }
}

}  // namespace

SDeviceLogTexts CDeviceLogEntryText::Read(const QString& type, const QString& data)
{
  SDeviceLogTexts out;
  // Both readers leave the result untouched when they return false, so the fallback below starts
  // from default values.
  if (ReadFixed(type, data, out) || ReadWithData(type, data, out))
    return out;
  out.SubType = 8;
  out.Status = 0;
  SplitAtComma(data, out);
  return out;
}

bool CDeviceLogEntryText::ReadFixed(const QString& type, const QString& data, SDeviceLogTexts& out)
{
  for (const FixedRow& row : kFixedRows) {
    if (type != QLatin1String(row.type))
      continue;
    out.SubType = row.subType;
    out.Status = row.status;
    out.Text = row.text ? QString(QLatin1String(row.text)) : data;
    return true;
  }
  return false;
}

bool CDeviceLogEntryText::ReadWithData(const QString& type, const QString& data, SDeviceLogTexts& out)
{
  using Reader = void (*)(const QString&, SDeviceLogTexts&);
  // Read sets the sub-type from the row and leaves the status to the reader; each reader must
  // therefore set it, also on its early returns.
  struct Row {
    const char* type;
    int32_t subType;
    Reader read;
  };
  static const Row rows[] = {
      {"ShutDown", 1, &ReadShutDown},       {"NatServer", 1, &ReadNatServer},
      {"SaveConfig", 2, &ReadSaveConfig},   {"SetDriverType", 3, &ReadSetDriverType},
      {"Record", 5, &ReadRecord},           {"LogIn", 6, &ReadLogIn},
      {"LogOut", 6, &ReadLogOut},           {"FileAccessError", 7, &ReadFileAccessError},
      {"FileSearch", 7, &ReadFileSearch},   {"FileAccess", 7, &ReadFileAccess},
  };
  for (const Row& row : rows) {
    if (type != QLatin1String(row.type))
      continue;
    out.SubType = row.subType;
    row.read(data, out);
    return true;
  }
  const char* const events[] = {"EventStart", "EventStop", "EventLatch"};
  // The position in the events list is the kind that ReadEvent multiplies into the status, so the
  // order here is part of the result.
  for (int kind = 0; kind < 3; ++kind) {
    if (type == QLatin1String(events[kind])) {
      out.SubType = 4;
      ReadEvent(kind, data, out);
      return true;
    }
  }
  return false;
}

// Only the first comma counts: "a,b,c" gives "a" and "b,c". Without a comma the whole data goes to
// Text and FirstText stays empty.
void CDeviceLogEntryText::SplitAtComma(const QString& data, SDeviceLogTexts& out)
{
  const int comma = data.indexOf(QLatin1Char(','));
  if (comma < 0) {
    out.Text = data;
    return;
  }
  out.FirstText = data.left(comma);
  out.Text = data.mid(comma + 1);
}

void CDeviceLogEntryText::ReadShutDown(const QString& data, SDeviceLogTexts& out)
{
  out.Status = 0;
  const int bracket = data.indexOf(QLatin1Char('['));
  if (bracket < 0) {
    SplitAtComma(data, out);
    return;
  }
  // "Abnormal" is looked for in the whole data, also behind the bracket; otherwise the part before
  // it is kept, so "Normal[3]" gives "Normal".
  out.Text = data.contains(QLatin1String("Abnormal")) ? QStringLiteral("Abnormal") : data.left(bracket);
}

void CDeviceLogEntryText::ReadNatServer(const QString& data, SDeviceLogTexts& out)
{
  out.Status = 10;
  const QString what = FirstPrefix(data, {"Reboot for update host ip", "Update host ip", "Register Status switch"});
  // The ampersand goes in front of the recognised phrase only, and the rest of the data is
  // dropped. Data that begins with none of the phrases leaves both texts empty.
  if (!what.isEmpty())
    out.FirstText = QLatin1Char('&') + what;
}

void CDeviceLogEntryText::ReadSaveConfig(const QString& data, SDeviceLogTexts& out)
{
  out.Status = 0;
  const int colon = data.indexOf(QLatin1Char(':'));
  if (colon < 0) {
    out.Text = data;
    return;
  }
  out.FirstText = data.left(colon);
  // The colon stays at the head of the second text: "Encode:1" becomes "Encode" and ":1".
  out.Text = data.mid(colon);
}

void CDeviceLogEntryText::ReadSetDriverType(const QString& data, SDeviceLogTexts& out)
{
  out.Status = 0;
  const int comma = data.indexOf(QLatin1Char(','));
  if (comma < 0)
    return;
  out.FirstText = data.mid(comma + 1);
  // A plain replacement of the first "%s": the device's text is never a format.
  QString text = out.FirstText;
  // For "C,Disk %s set" FirstText keeps "Disk %s set" while Text becomes "Disk C set". Without a
  // marker the two texts are equal.
  const int marker = text.indexOf(QLatin1String("%s"));
  if (marker >= 0)
    text.replace(marker, 2, data.left(comma));
  out.Text = text;
}

void CDeviceLogEntryText::ReadEvent(int kind, const QString& data, SDeviceLogTexts& out)
{
  const int alarm = AlarmIndex(data);
  if (alarm < 0) {
    out.Status = 0;
    return;
  }
  // Each kind takes a block of twelve statuses: MotionDetect (3) gives 3 for EventStart, 15 for
  // EventStop and 27 for EventLatch.
  out.Status = alarm + kAlarmKinds * kind;
  // What follows the name is kept, so "MotionDetect 4" leaves " 4"; data cut short within the name
  // leaves an empty text.
  if (alarm < kAlarmsWithText)
    out.Text = data.mid(QLatin1String(kAlarmNames[alarm]).size());
}

void CDeviceLogEntryText::ReadRecord(const QString& data, SDeviceLogTexts& out)
{
  out.Status = 0;
  const int comma = data.indexOf(QLatin1Char(','));
  if (comma < 0)
    return;
  // Manual and an unknown word both keep status 0; "Timing,2" gives status 1 and the text "2".
  const QString how = FirstPrefix(data, {"Manual", "Timing", "Close"});
  if (how == QLatin1String("Timing"))
    out.Status = 1;
  else if (how == QLatin1String("Close"))
    out.Status = 2;
  out.Text = data.mid(comma + 1);
}

void CDeviceLogEntryText::ReadLogIn(const QString& data, SDeviceLogTexts& out)
{
  out.Status = 0;
  const int comma = data.indexOf(QLatin1Char(','));
  // The search starts at the first comma itself, so a code directly behind the name is found too:
  // "admin,205" gives FirstText "admin", code 205 and the text "islocked!".
  const int refusal = comma < 0 ? -1 : data.indexOf(QLatin1String(",2"), comma);
  if (refusal < 0) {
    SplitAtComma(data, out);
    return;
  }
  out.FirstText = data.left(comma);
  int digits = 0;
  // Nine digits at most keep the number within 32 bits, and the size check comes first so that
  // at() never reads past the end.
  while (refusal + 1 + digits < data.size() && data.at(refusal + 1 + digits).isDigit() && digits < 9)
    ++digits;
  out.Text = LoginRefusal(data.mid(refusal + 1, digits).toInt());
}

void CDeviceLogEntryText::ReadLogOut(const QString& data, SDeviceLogTexts& out)
{
  out.Status = 1;
  const int comma = data.indexOf(QLatin1Char(','));
  if (comma < 0) {
    out.Text = data;
    return;
  }
  // With a comma only the part before it survives; the rest is replaced by the fixed word.
  out.FirstText = data.left(comma);
  out.Text = QStringLiteral("LogOut");
}

void CDeviceLogEntryText::ReadFileAccessError(const QString& data, SDeviceLogTexts& out)
{
  out.Status = 0;
  // Only the first letter decides, and it is case-sensitive; any other beginning leaves both texts
  // empty.
  if (data.startsWith(QLatin1Char('D')))
    out.Text = QStringLiteral("DeleteFileFailed");
  else if (data.startsWith(QLatin1Char('R')))
    out.Text = QStringLiteral("ReadFileFailed");
  else if (data.startsWith(QLatin1Char('W')))
    out.Text = QStringLiteral("IWriteFileFailed");
}

void CDeviceLogEntryText::ReadFileSearch(const QString& data, SDeviceLogTexts& out)
{
  out.Status = 1;
  const QByteArray bytes = data.toLocal8Bit();  // terminated copy for the fixed format below
  int fields[7] = {};
  char letter = 0;
  const int read = std::sscanf(bytes.constData(), "%d-%d-%d %d:%d:%d, %d, %c", &fields[0], &fields[1], &fields[2],
                               &fields[3], &fields[4], &fields[5], &fields[6], &letter);
  // All eight values must be read, as in "2024-05-06 07:08:09, 0, A", which gives SearchAlarm. The
  // numbers serve only to check the layout; anything else is split at the comma instead.
  if (read != 8) {
    SplitAtComma(data, out);
    return;
  }
  switch (letter) {
  case '*':
  case '?':
    out.Text = QStringLiteral("SearchAll");
    break;
  case 'A':
    out.Text = QStringLiteral("SearchAlarm");
    break;
  case 'H':
    out.Text = QStringLiteral("SearchHand");
    break;
  case 'M':
    out.Text = QStringLiteral("SearchDetect");
    break;
  // A well-formed search with another letter keeps status 1 and both texts empty.
  default:
    break;
  }
}

void CDeviceLogEntryText::ReadFileAccess(const QString& data, SDeviceLogTexts& out)
{
  out.Status = 2;
  if (!data.contains(QLatin1Char(','))) {
    out.Text = data;
    return;
  }
  // Both texts get the same word, and what follows it is dropped; an unknown word leaves both
  // empty.
  out.FirstText = FirstPrefix(data, {"Backup", "PlayBack", "Download"});
  out.Text = out.FirstText;
}
