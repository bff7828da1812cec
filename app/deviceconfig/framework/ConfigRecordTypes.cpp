/*
 * Answers, for a configuration type number, how long its record must be, which route its answer
 * takes and which names stand for it in messages. One constant table holds a row for each named
 * type at the index equal to its type number. find() is the single way in; the other methods take
 * what they need from the row it returns and supply a fallback when there is none. The length
 * checks build on each other: fitsRecordSize() calls acceptsLength(), which calls answerLength().
 * Nothing is written at run time, so no setup and no order of calls is needed.
 */
#include "ConfigRecordTypes.h"

#include <iterator>

namespace config_record_types {

using Route = CConfigRecordTypes::Route;
// This is -1, which no real length can be, so code that compares lengths has to test for it before
// comparing.
constexpr int kAny = CConfigRecordTypes::kAnyLength;
// P, O, B and U are the values of the last column of the table below.
constexpr Route P = Route::Pages;
constexpr Route O = Route::OwnSignal;
constexpr Route B = Route::OwnSignalThenPages;
// Each row with this route also has kAny as its length. The reverse does not hold:
// CFG_TYPE_DEVICE_SEARCH takes any length but is routed to a signal of its own.
constexpr Route U = Route::Unchecked;

// type, answer length, name after a load, name after a save, route
constexpr CConfigRecordTypes::Row kRows[] = {
    {CFG_TYPE_SYSTEM_FUNCTION, 139, nullptr, nullptr, P},
    {CFG_TYPE_SYSTEM_VERSION, 440, nullptr, nullptr, P},
    {CFG_TYPE_NET_COMMON, 2980, QT_TRANSLATE_NOOP("CConfigRecordTypes", "TCP/IP"),
     QT_TRANSLATE_NOOP("CConfigRecordTypes", "TCP/IP"), P},
    {CFG_TYPE_NET_DAS, 264, QT_TRANSLATE_NOOP("CConfigRecordTypes", "DAS"),
     QT_TRANSLATE_NOOP("CConfigRecordTypes", "DAS"), P},
    {CFG_TYPE_NET_CLOUD, 84, QT_TRANSLATE_NOOP("CConfigRecordTypes", "Cloud"),
     QT_TRANSLATE_NOOP("CConfigRecordTypes", "Cloud"), P},
    {CFG_TYPE_NET_EMAIL, 716, QT_TRANSLATE_NOOP("CConfigRecordTypes", "Email"),
     QT_TRANSLATE_NOOP("CConfigRecordTypes", "Email"), P},
    {CFG_TYPE_NET_EMAIL_TEST, kAny, nullptr, nullptr, U},
    {CFG_TYPE_NET_FTP, 472, QT_TRANSLATE_NOOP("CConfigRecordTypes", "FTP"),
     QT_TRANSLATE_NOOP("CConfigRecordTypes", "FTP"), P},
    {CFG_TYPE_NET_DDNS, 2004, QT_TRANSLATE_NOOP("CConfigRecordTypes", "DDNS"),
     QT_TRANSLATE_NOOP("CConfigRecordTypes", "DDNS"), P},
    {CFG_TYPE_NET_PPPOE, 212, QT_TRANSLATE_NOOP("CConfigRecordTypes", "PPOE"),
     QT_TRANSLATE_NOOP("CConfigRecordTypes", "PPOE"), P},
    {CFG_TYPE_NET_RTSP, 2980, QT_TRANSLATE_NOOP("CConfigRecordTypes", "RTSP"),
     QT_TRANSLATE_NOOP("CConfigRecordTypes", "RTSP"), P},
    {CFG_TYPE_NET_IP_FILTER, 516, nullptr, nullptr, P},
    {12, kAny, nullptr, nullptr, U},
    {13, kAny, nullptr, nullptr, U},
    {CFG_TYPE_NET_NTP, 216, nullptr, nullptr, P},
    {CFG_TYPE_NET_ARSP, 1720, nullptr, nullptr, P},
    {CFG_TYPE_NET_3G, 268, nullptr, nullptr, P},
    {CFG_TYPE_NET_MOBILE, 208, nullptr, nullptr, P},
    {CFG_TYPE_NET_UPNP, 16, nullptr, nullptr, P},
    {CFG_TYPE_NET_WIFI, 420, nullptr, nullptr, P},
    {CFG_TYPE_WIFI_SEARCH, 4484, nullptr, nullptr, O},
    {CFG_TYPE_NET_ALARM_CENTER, 1380, nullptr, nullptr, P},
    {CFG_TYPE_NET_PMS, 232, nullptr, nullptr, P},
    {CFG_TYPE_NET_PMS_CLEAR_PHONE, kAny, nullptr, nullptr, U},
    {CFG_TYPE_NET_PHONE, 56, nullptr, nullptr, P},
    {CFG_TYPE_NET_PHONE_MMS, 140, nullptr, nullptr, P},
    {CFG_TYPE_NET_DOMAIN_SERVER, 228, nullptr, nullptr, P},
    {CFG_TYPE_NET_MORLITH, 140, nullptr, nullptr, P},
    {CFG_TYPE_NET_KEYBOARD, 2104, nullptr, nullptr, P},
    {CFG_TYPE_NET_LOCAL_SDK_PLATFORM, 144, nullptr, nullptr, P},
    {CFG_TYPE_NET_SPVMN, 4712, nullptr, nullptr, P},
    {CFG_TYPE_NET_VPN, 212, nullptr, nullptr, P},
    {CFG_TYPE_STORAGE, 4968, nullptr, nullptr, P},
    {CFG_TYPE_RECORD, 1372, nullptr, nullptr, P},
    {CFG_TYPE_SNAPSHOT, 1356, nullptr, nullptr, P},
    {CFG_TYPE_GENERAL, 8812, QT_TRANSLATE_NOOP("CConfigRecordTypes", "System"),
     QT_TRANSLATE_NOOP("CConfigRecordTypes", "System"), P},
    {CFG_TYPE_RESUME_DEFAULT, 13, nullptr, nullptr, P},
    {CFG_TYPE_ENCODE, 1294324, QT_TRANSLATE_NOOP("CConfigRecordTypes", "Encode"),
     QT_TRANSLATE_NOOP("CConfigRecordTypes", "Encode"), P},
    {CFG_TYPE_OUTPUT_MODE, 711360, nullptr, nullptr, P},
    {CFG_TYPE_ENCODE_SNAPSHOT, 1294324, nullptr, nullptr, P},
    {CFG_TYPE_PTZ, 11796, QT_TRANSLATE_NOOP("CConfigRecordTypes", "PTZ"),
     QT_TRANSLATE_NOOP("CConfigRecordTypes", "PTZ"), P},
    {CFG_TYPE_CAMERA_PARAM, 10464, QT_TRANSLATE_NOOP("CConfigRecordTypes", "Camera"),
     QT_TRANSLATE_NOOP("CConfigRecordTypes", "Camera"), P},
    {CFG_TYPE_ABNORMAL_ALARM, 7828, QT_TRANSLATE_NOOP("CConfigRecordTypes", "Exception"),
     QT_TRANSLATE_NOOP("CConfigRecordTypes", "Exception"), P},
    {CFG_TYPE_MOTION_ALARM, 1720, QT_TRANSLATE_NOOP("CConfigRecordTypes", "Motion Detect"),
     QT_TRANSLATE_NOOP("CConfigRecordTypes", "Motion Detect"), P},
    {CFG_TYPE_SHELTER_ALARM, 1580, QT_TRANSLATE_NOOP("CConfigRecordTypes", "Camera Masking"),
     QT_TRANSLATE_NOOP("CConfigRecordTypes", "Camera Masking"), P},
    {CFG_TYPE_VIDEO_LOSS_ALARM, 1576, QT_TRANSLATE_NOOP("CConfigRecordTypes", "Video Loss Detect"),
     QT_TRANSLATE_NOOP("CConfigRecordTypes", "Video Loss Detect"), P},
    {CFG_TYPE_ALARM_IN, 51508, nullptr, nullptr, P},
    {CFG_TYPE_ALARM_OUT, 272, nullptr, nullptr, P},
    {CFG_TYPE_CODE_STREAM_VALUE, kAny, nullptr, nullptr, U},
    {CFG_TYPE_FRAME_CHANGE, kAny, nullptr, nullptr, U},
    {CFG_TYPE_USER_MANAGE, 466228, QT_TRANSLATE_NOOP("CConfigRecordTypes", "User Manager"), nullptr, P},
    {CFG_TYPE_USER_ADD, kAny, nullptr, nullptr, U},
    {CFG_TYPE_GROUP_ADD, kAny, nullptr, nullptr, U},
    {CFG_TYPE_USER_MODIFY, kAny, nullptr, nullptr, U},
    {CFG_TYPE_GROUP_MODIFY, kAny, nullptr, nullptr, U},
    {CFG_TYPE_PASSWORD_MODIFY, kAny, nullptr, nullptr, U},
    {CFG_TYPE_USER_DELETE, kAny, nullptr, nullptr, U},
    {CFG_TYPE_GROUP_DELETE, kAny, nullptr, nullptr, U},
    {CFG_TYPE_USER_MANAGE_REFRESH, 466228, nullptr, nullptr, O},
    {CFG_TYPE_DIGITAL_CHANNEL, 619688, nullptr, nullptr, P},
    {CFG_TYPE_DIGITAL_REMOTE_CHANNEL, 216, nullptr, nullptr, O},
    {CFG_TYPE_DEVICE_SEARCH, kAny, nullptr, nullptr, O},
    {CFG_TYPE_MODIFY_DEVICE_IP, kAny, nullptr, nullptr, U},
    {CFG_TYPE_UART, 3256, QT_TRANSLATE_NOOP("CConfigRecordTypes", "UART"),
     QT_TRANSLATE_NOOP("CConfigRecordTypes", "UART"), P},
    {CFG_TYPE_AUTO_MAINTAIN, 3088, QT_TRANSLATE_NOOP("CConfigRecordTypes", "Config"),
     QT_TRANSLATE_NOOP("CConfigRecordTypes", "Auto Maintain"), P},
    {CFG_TYPE_IMPORT_EXPORT, 65604, QT_TRANSLATE_NOOP("CConfigRecordTypes", "Export Config"),
     QT_TRANSLATE_NOOP("CConfigRecordTypes", "Import Config"), B},
    {CFG_TYPE_DECODER_CHANNEL_STATUS, 6848, nullptr, nullptr, P},
};
// Both the upper bound for indexing in find() and the base of the expected row count. A type added
// at the end needs its row and this constant changed together; with only one of the two done, the
// static_assert below stops the build.
constexpr int kLastNamedType = CFG_TYPE_DECODER_CHANNEL_STATUS;
// Evaluated at compile time: compares each row's type with its index, so a swapped, doubled or
// left-out row in the middle is found where the numbers first differ.
constexpr bool inTypeOrder()
{
  for (int type = 0; type < int(std::size(kRows)); ++type) {
    if (kRows[type].type != type)
      return false;
  }
  // The loop alone would pass a table that merely ends too early: 66 correct rows match their
  // indices, but 66 is not 66 + 1. The count closes that gap, and also catches rows beyond the
  // last named type.
  return std::size(kRows) == kLastNamedType + 1;
}
// find() relies on this: it indexes the table by type without searching and without looking at the
// row's own type field.
static_assert(inTypeOrder(), "one row per type from 0 to 66, in type order");

// Every type above the table: delivered whatever its length.
constexpr CConfigRecordTypes::Row kAbove = {kLastNamedType + 1, kAny, nullptr, nullptr, U};

// The table holds untranslated literals, because it is constant data built before a translator can
// be installed. The lookup happens here at each call, so a later change of language takes effect.
// The context in QT_TRANSLATE_NOOP has to stay the class name, since tr() searches under that one.
QString translated(const char* name)
{
  return name ? CConfigRecordTypes::tr(name) : QString();
}

}  // namespace config_record_types

// Gives a pointer into constant data that lives as long as the program; the caller never frees it.
// Types above the table share one row, so its type field reads 67 even when 200 was asked for:
// keep using the number passed in, not row->type.
const CConfigRecordTypes::Row* CConfigRecordTypes::find(int type)
{
  using namespace config_record_types;
  // Must come before the indexing below, which would otherwise read in front of the table.
  if (type < 0)
    return nullptr;
  if (type > kLastNamedType)
    return &kAbove;
  return &kRows[type];
}

int CConfigRecordTypes::answerLength(int type)
{
  const Row* row = find(type);
  // The 0 for a negative type is no usable length; acceptsLength() turns it into a refusal.
  return row ? row->length : 0;
}

CConfigRecordTypes::Route CConfigRecordTypes::route(int type)
{
  const Row* row = find(type);
  return row ? row->route : Route::Dropped;
}

// An exact match, not a minimum: a type with length 84 takes 84 and refuses 83 and 85. A type of
// any length takes 0 and up. For a negative type the accepted length is 0, and the accepted > 0
// test keeps an answer of length 0 from matching it.
bool CConfigRecordTypes::acceptsLength(int type, int length)
{
  const int accepted = answerLength(type);
  return accepted == kAnyLength ? length >= 0 : accepted > 0 && length == accepted;
}

// Stricter than acceptsLength() in one case: a type of any length accepts an empty answer, but a
// page cannot register a record of size 0.
bool CConfigRecordTypes::fitsRecordSize(int type, int size)
{
  return size > 0 && acceptsLength(type, size);
}

// Empty both for a negative type and for a row without a name, so a caller cannot tell the two
// apart.
QString CConfigRecordTypes::loadName(int type)
{
  const Row* row = find(type);
  return row ? config_record_types::translated(row->loadName) : QString();
}

// Not interchangeable with loadName(): CFG_TYPE_AUTO_MAINTAIN has a different name for each, and
// CFG_TYPE_USER_MANAGE has none for a save.
QString CConfigRecordTypes::saveName(int type)
{
  const Row* row = find(type);
  return row ? config_record_types::translated(row->saveName) : QString();
}
