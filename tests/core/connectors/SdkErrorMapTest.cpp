/*
 * Checks MapSdkError, which turns an SDK's error code and a vendor number into one common result
 * value. A table pairs codes with the results expected for them, and one parameterless test walks
 * it. Two further tests capture standard output, because an unmapped code is printed for vendor 0
 * but not for vendor 3.
 */
#include "connectors/SdkErrorMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct MapCase {
  const char* name;
  int32_t code;
  int32_t vendor;
  int32_t result;
};

// Sets the top bit that the mapped codes of vendor 3 carry, so the table can show the plain
// number: dahua(100) is 0x80000064, which is -2147483548 as int32_t.
int32_t dahua(uint32_t n)
{
  return static_cast<int32_t>(0x80000000u | n);
}

// The vendor decides how a code is read: -11301 gives -7 for vendor 0 but 0 for vendor 2. The top
// bit counts as well, since dahua(100) gives -7 while a bare 100 gives 0.
const MapCase kCases[] = {
    {"MakerZeroIsSuccess", 0, 0, 1},
    {"MakerPositiveIsSuccess", 42, 0, 1},
    {"MakerNotSupported", -10000, 0, -25},
    {"MakerNotInitialised", -10001, 0, -11},
    {"MakerBadArgument", -10002, 0, -1},
    {"MakerTimeout", -10005, 0, -4},
    {"MakerNotFound", -10007, 0, -2},
    {"MakerUnknownCommand", -11000, 0, -25},
    {"MakerCommandNotSupported", -11001, 0, -25},
    {"MakerNoSuchChannel", -11200, 0, -10},
    {"MakerStartFailed", -11202, 0, -10},
    {"MakerBusy", -11201, 0, -21},
    {"MakerNoRight", -11300, 0, -15},
    {"MakerWrongPassword", -11301, 0, -7},
    {"MakerPasswordInvalid", -11314, 0, -7},
    {"MakerChangeRefused", -11315, 0, -7},
    {"MakerNoSuchUser", -11302, 0, -8},
    {"MakerUserLocked", -11303, 0, -27},
    {"MakerBlocked", -11304, 0, -28},
    {"MakerNotLoggedIn", -11307, 0, -3},
    {"MakerSavedNeedsReboot", -11400, 0, -100},
    {"MakerSavedNeedsRestart", -11401, 0, -100},
    {"MakerRefused", -11404, 0, -40},
    {"MakerSaveFailed", -11405, 0, -41},
    {"MakerAnswerTimeout", -11613, 0, -4},
    {"MakerUpgradeBusy", -11700, 0, -42},
    {"DahuaZeroIsSuccess", 0, 3, 1},
    {"DahuaOneIsSuccess", dahua(1), 3, 1},
    {"DahuaNotSupported", dahua(3), 3, -25},
    {"DahuaNotSupported79", dahua(79), 3, -25},
    {"DahuaBadArgument", dahua(4), 3, -1},
    {"DahuaBadArgument7", dahua(7), 3, -1},
    {"DahuaLibrary10", dahua(5), 3, -10},
    {"DahuaLibrary11", dahua(8), 3, -11},
    {"DahuaLibrary11From29", dahua(29), 3, -11},
    {"DahuaNoRight25", dahua(25), 3, -15},
    {"DahuaNoRight148", dahua(148), 3, -15},
    {"DahuaNoRight379", dahua(379), 3, -15},
    {"DahuaPassword100", dahua(100), 3, -7},
    {"DahuaPassword150", dahua(150), 3, -7},
    {"DahuaPassword151", dahua(151), 3, -7},
    {"DahuaNoUser101", dahua(101), 3, -8},
    {"DahuaNoUser147", dahua(147), 3, -8},
    {"DahuaLocked", dahua(104), 3, -27},
    {"DahuaBlocked", dahua(105), 3, -28},
    {"DahuaOffline107", dahua(107), 3, -3},
    {"DahuaOffline108", dahua(108), 3, -3},
    {"DahuaUnknownIsZero", dahua(2), 3, 0},
    {"DahuaMinusOneIsZero", -1, 3, 0},
    {"DahuaWithoutTopBitIsZero", 100, 3, 0},
    {"OnvifIsAlwaysZero", 5, 1, 0},
    {"HikvisionIsAlwaysZero", -11301, 2, 0},
    {"UnknownVendorIsZero", 0, 9, 0},
};

TEST(SdkErrorMapTest, EachCodeOfTheTableGivesItsResult)
{
  for (const MapCase& c : kCases) {
    // The rows share one assertion, so the trace is what tells which row failed; EXPECT lets the
    // remaining rows still run.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MapSdkError(c.code, c.vendor), c.result);
  }
}

TEST(SdkErrorMapUntreatedTest, AnUnknownMakerCodePrintsALineAndGivesZero)
{
  ::testing::internal::CaptureStdout();
  // The result is kept until the capture has ended, so that a failed check prints to the real
  // output.
  const int32_t result = MapSdkError(-99, 0);
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(result, 0);
  // The whole text is compared, spelling and newline included, so a change to the printed line has
  // to be made here too.
  EXPECT_EQ(printed, "sdk untreased error = -99\n");
}

TEST(SdkErrorMapUntreatedTest, AnUnknownDahuaCodePrintsNothing)
{
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(MapSdkError(dahua(9999), 3), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

}  // namespace
