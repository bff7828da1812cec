/*
 * Runs MAC address texts through the two functions that turn them into a printed number and a
 * 16-digit serial. One table row carries both expected results, so different spellings of one
 * address are held to the same answers.
 */
#include <gtest/gtest.h>

#include "util/MacSerial.h"

namespace {

// Digests from Python's hashlib over the printed numbers.
struct MacCase {
  const char* name;
  const char* mac;
  // The address read as a hex number plus 5, in twelve lower-case digits: 0x55 + 5 = 0x5a ends the
  // first row.
  const char* printed;
  const char* serial;
};

const MacCase kCases[] = {
  {"EndingIn4455Prints445a", "00:11:22:33:44:55", "00112233445a", "273ac2e6c7bd9ebc"},
  {"WithoutColonsTheSame", "001122334455", "00112233445a", "273ac2e6c7bd9ebc"},
  {"UpperCaseDigits", "AB:CD:EF:01:23:45", "abcdef01234a", "c29334d6af575521"},
  {"ZeroMacKeepsTwelveDigits", "00:00:00:00:00:00", "000000000005", "0590253dc1c87f25"},
  {"EmptyTextReadsAsZero", "", "000000000005", "0590253dc1c87f25"},
  {"LargestThatStaysTwelveDigits", "ff:ff:ff:ff:ff:fa", "ffffffffffff", "fc4edfc41937efbb"},
  {"ReadingStopsAtANonDigit", "00:11:22:33:44:55-zz", "00112233445a", "273ac2e6c7bd9ebc"},
};

TEST(MacSerial, SerialNumbersFromMacTexts)
{
  for (const MacCase& c : kCases) {
    EXPECT_EQ(MacSerialNumberText(c.mac), QByteArray(c.printed)) << c.name;
    EXPECT_EQ(SerialFromMac(c.mac), QByteArray(c.serial)) << c.name;
  }
}

}  // namespace
