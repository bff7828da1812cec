/*
 * Writes small INI files into temporary folders, reads them with ReadFile and compares the three
 * keys and the list of refused names. Each key falls back to its own default when its entry is
 * absent or malformed, without affecting the other two.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/CoreKeySettings.h"

namespace {

using Key = CCoreKeySettings::Key;

// The cipher texts in the password codec's tests rest on these same defaults, so a changed default
// breaks both.
const Key kDefaultA = {'A', 'm', 'b', 'r', 'e', 'l', 'D', 'A'};
const Key kDefaultB = {'A', 'm', 'b', 'r', 'e', 'l', 'D', 'B'};
const Key kDefaultUser = {'A', 'm', 'b', 'r', 'e', 'l', 'U', 'K'};

struct FileCase {
  const char* name;
  const char* content;  // null: no file
  Key deviceA;
  Key deviceB;
  Key user;
  // Refused entries in the order A, B, user, joined by a comma and a space; empty when none was
  // refused.
  const char* invalid;
};

// A value must be exactly 16 hex digits in either case. The last row breaks this in three ways: 14
// digits, 17 digits, and 16 characters ending in ZZ.
const FileCase kCases[] = {
  {"NoFileGivesTheDefaults", nullptr, kDefaultA, kDefaultB, kDefaultUser, ""},
  {"NoGroupGivesTheDefaults", "[Path]\nDeviceKeyA=0011223344556677\n", kDefaultA, kDefaultB, kDefaultUser, ""},
  {"AllThreeRead",
   "[Security]\nDeviceKeyA=0011223344556677\nDeviceKeyB=8899aabbccddeeff\nUserKey=0123456789ABCDEF\n",
   {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77},
   {0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF},
   {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF},
   ""},
  {"NamesMatchWithoutCase", "[security]\ndevicekeya=0011223344556677\n",
   {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}, kDefaultB, kDefaultUser, ""},
  {"BadValuesKeepTheDefaultAndAreNamed",
   "[Security]\nDeviceKeyA=00112233445566\nDeviceKeyB=00112233445566778\nUserKey=00112233445566ZZ\n", kDefaultA,
   kDefaultB, kDefaultUser, "DeviceKeyA, DeviceKeyB, UserKey"},
};

TEST(CoreKeySettings, KeysFromTheSettingsFile)
{
  for (const FileCase& c : kCases) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("config.ini"));
    if (c.content) {
      // The file object ends with this block, which flushes and closes the file before ReadFile
      // opens it.
      QFile file(ini);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.content);
    }
    const CCoreKeySettings keys = CCoreKeySettings::ReadFile(ini);
    EXPECT_EQ(keys.DeviceKeyA(), c.deviceA) << c.name;
    EXPECT_EQ(keys.DeviceKeyB(), c.deviceB) << c.name;
    EXPECT_EQ(keys.UserKey(), c.user) << c.name;
    EXPECT_EQ(keys.InvalidKeys(), QString::fromLatin1(c.invalid)) << c.name;
  }
}

}  // namespace
