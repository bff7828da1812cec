// The one table of configuration types: the lengths the hub takes, the
// routes, and the names and texts of the result toasts.
#include "deviceconfig/framework/ConfigMessages.h"
#include "deviceconfig/framework/ConfigRecordTypes.h"
#include "deviceconfig/framework/IpByteOrder.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {

using Route = CConfigRecordTypes::Route;

// Each row asks two separate questions about one type number: whether a length is taken and which
// way the type goes. A refused length is paired with one that is taken where the exact size
// matters, as 10464 against 10463 for type 41. Types 61 and 67 each appear with two different
// lengths, both taken.
TEST(ConfigRecordTypes, EachTypeTakesItsOneLengthOrAnyAndGoesItsWay)
{
  struct Row {
    int type;
    int length;
    bool taken;
    Route route;
  };
  const Row rows[] = {
      {0, 139, true, Route::Pages},          {1, 440, true, Route::Pages},
      {1, 632, false, Route::Pages},         {35, 8812, true, Route::Pages},
      {40, 11796, true, Route::Pages},       {41, 10464, true, Route::Pages},
      {41, 10463, false, Route::Pages},      {37, 1294324, true, Route::Pages},
      {38, 711360, true, Route::Pages},      {46, 51508, true, Route::Pages},
      {66, 6848, true, Route::Pages},        {20, 4484, true, Route::OwnSignal},
      {20, 4483, false, Route::OwnSignal},   {58, 466228, true, Route::OwnSignal},
      {60, 216, true, Route::OwnSignal},     {61, 102404, true, Route::OwnSignal},
      {61, 7, true, Route::OwnSignal},       {65, 65604, true, Route::OwnSignalThenPages},
      {65, 3088, false, Route::OwnSignalThenPages},
      {6, 716, true, Route::Unchecked},      {12, 1, true, Route::Unchecked},
      {23, 4, true, Route::Unchecked},       {48, 0, true, Route::Unchecked},
      {54, 4196, true, Route::Unchecked},    {62, 264, true, Route::Unchecked},
      {67, 2064, true, Route::Unchecked},    {67, 5, true, Route::Unchecked},
      {93, 12, true, Route::Unchecked},      {-1, 0, false, Route::Dropped},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "type " << row.type << ", " << row.length << " bytes");
    // The answers are independent: type 1 with 632 bytes is refused and still has the route Pages.
    // A caller that looks at the route alone would let a record of the wrong size through.
    EXPECT_EQ(CConfigRecordTypes::acceptsLength(row.type, row.length), row.taken);
    EXPECT_EQ(CConfigRecordTypes::route(row.type), row.route);
  }
  EXPECT_TRUE(CConfigRecordTypes::fitsRecordSize(CFG_TYPE_PTZ, 11796));
  // One byte short of the 10464 that fits is enough for a refusal, so a record cut at its end does
  // not pass.
  EXPECT_FALSE(CConfigRecordTypes::fitsRecordSize(CFG_TYPE_CAMERA_PARAM, 10463));
  EXPECT_FALSE(CConfigRecordTypes::fitsRecordSize(CFG_TYPE_CHANNEL_MODE, 0));
}

// The texts are compared whole, so spelling, the leading blank of a page without a name and the
// double space all count.
TEST(ConfigRecordTypes, TheToastsNameThePageAndSayWhatHappened)
{
  struct Row {
    const char* text;
    QString expected;
  };
  const Row rows[] = {
      {"DAS saved", QStringLiteral("DAS Save Config Success")},
      {"TCP/IP offline", QStringLiteral("TCP/IP Get Config Offline")},
      {"record schedule saved: no name, the blank stays", QStringLiteral(" Save Config Success")},
      {"time limit", QStringLiteral("this time  must be greater than 10 seconds")},
      {"maintenance read", QStringLiteral("Config Get Config Unknow Error")},
      {"maintenance saved", QStringLiteral("Auto Maintain Save Config Function is not supported")},
      {"users read", QStringLiteral("User Manager Get Config Offline")},
      {"users saved: no name", QStringLiteral(" Save Config Success")},
  };
  // The calls stand in the order of the rows above and are matched by index alone. The loop counts
  // the rows, so a new row needs its call at the same position here. The page name depends on the
  // direction too: type 64 is "Config" when read and "Auto Maintain" when saved.
  const QString texts[] = {
      CConfigMessages::saveResult(3, 1),   CConfigMessages::loadFailed(2, -3),  CConfigMessages::saveResult(33, 1),
      CConfigMessages::saveResult(40, -40), CConfigMessages::loadFailed(64, 0), CConfigMessages::saveResult(64, -25),
      CConfigMessages::loadFailed(50, -3), CConfigMessages::saveResult(50, 1),
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].text);
    EXPECT_EQ(texts[i], rows[i].expected);
  }
  EXPECT_EQ(CConfigMessages::restartQuestion(QStringLiteral("DVR-01")),
            QStringLiteral("DVR-01: Save Config Success,Take effect affter reboot device,Whether to restart immediately?"));
}

TEST(IpByteOrder, AnAddressInARecordTurnsIntoItsHostOrderAndBack)
{
  const uchar stored[4] = {192, 168, 0, 1};
  const int value = qFromLittleEndian<qint32>(stored);
  uchar swapped[4];
  qToLittleEndian<qint32>(swapIpByteOrder(value), swapped);
  // The length is passed because the second byte is zero, where a plain C string would end.
  EXPECT_EQ(QByteArray(reinterpret_cast<char*>(swapped), 4), QByteArray("\x01\x00\xa8\xc0", 4));
  EXPECT_EQ(swapIpByteOrder(swapIpByteOrder(value)), value);
  EXPECT_EQ(swapIpByteOrder(0), 0);
  // Four equal bytes read the same both ways, so the swap leaves them alone, as it does zero.
  EXPECT_EQ(swapIpByteOrder(0x07070707), 0x07070707);
}

}  // namespace
