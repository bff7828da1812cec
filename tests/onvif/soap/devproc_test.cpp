// Device procedures against the emulator: the reboot and the clock set reach
// the device with the login's authentication, and operation 5 sends the time
// zone of the manufacturer's table. The three tables are checked on their own.
#include "onvif_devproc.h"
#include "onvif_emulator.h"
#include "onvif_login.h"
#include "onvif_time_zone.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace devproc_test {

// ---- the tables ----

struct ZoneCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits.
    const char *name;
    const char *manufacturer;
    // Positive values lie west of UTC and negative ones east: -480 is eight hours ahead of UTC,
    // 270 is four and a half hours behind.
    int32_t minutes_west;
    const char *text; // null: no row
};

// Makes googletest print the case by its name and not as raw bytes. It has to stay in the
// namespace of ZoneCase to be found.
void PrintTo(const ZoneCase &c, std::ostream *os) { *os << c.name; }

class TimeZoneTable : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(TimeZoneTable, FirstRowWithTheMinutes)
{
    const ZoneCase &c = GetParam();
    const char *text = onvifc_find_tz_string(c.manufacturer, c.minutes_west);
    // A null text in the case means that the lookup itself must return null, not an empty string.
    if (!c.text)
        EXPECT_EQ(text, nullptr);
    else
        EXPECT_STREQ(text, c.text);
}

// The manufacturer picks the table and the minutes pick the row. A vendor's name is matched with
// its case and may sit inside a longer name; with both names present the first vendor's table
// wins, and an unknown or null name gets the general table. A row missing from a vendor table
// gives null and is not looked up in the general one: -840 fails for the first vendor although the
// general table begins with it. For -480 the vendor texts differ in sign, CST-8:00:00 against
// GMT+08:00.
const ZoneCase kZones[] = {
    {"HikvisionEastOfUtc", "HIKVISION", -480, "CST-8:00:00"},
    {"HikvisionTwelveWest", "HIKVISION", 720, "CST12:00:00"},
    {"HikvisionHalfHourWest", "HIKVISION", 270, "CST4:30:00"},
    {"HikvisionUtc", "HIKVISION", 0, "CST0:00:00"},
    {"HikvisionIndia", "HIKVISION", -330, "CST-5:30:00"},
    {"HikvisionNepal", "HIKVISION", -345, "CST-5:45:00"},
    {"HikvisionLastRow", "HIKVISION", -780, "CST-13:00:00"},
    {"HikvisionHasNoMinus840", "HIKVISION", -840, nullptr},
    {"DahuaEastOfUtc", "Dahua", -480, "GMT+08:00"},
    {"DahuaTwelveWest", "Dahua", 720, "GMT-12:00"},
    {"DahuaThreeHalfWest", "Dahua", 210, "GMT-03:30"},
    {"DahuaUtc", "Dahua", 0, "GMT+00:00"},
    {"DahuaNepal", "Dahua", -345, "GMT+05:45"},
    {"DahuaLastRow", "Dahua", -780, "GMT+13:00"},
    {"DahuaHasNo270", "Dahua", 270, nullptr},
    {"DahuaInsideALongerName", "Zhejiang Dahua Technology", -60, "GMT+01:00"},
    {"GeneralEastOfUtc", "Axis", -480, "AWST-8WDT"},
    {"GeneralUtc", "Axis", 0, "UTC0"},
    {"GeneralFirstRow", "Axis", -840, "KLT-14"},
    {"GeneralLastRow", "Axis", 720, "IDLW12"},
    {"GeneralNewfoundland", "Axis", 210, "NST3:30"},
    {"GeneralHasNo345", "Axis", -345, nullptr},
    {"CaseMattersForHikvision", "Hikvision", -480, "AWST-8WDT"},
    {"CaseMattersForDahua", "DAHUA", -480, "AWST-8WDT"},
    {"HikvisionBeforeDahua", "HIKVISION Dahua", -480, "CST-8:00:00"},
    {"NoManufacturer", nullptr, 0, "UTC0"},
};

INSTANTIATE_TEST_SUITE_P(Tables, TimeZoneTable, ::testing::ValuesIn(kZones),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TimeZoneTables, HoldTheirRowsInOrderEachMinutesOnce)
{
    // The row count and both end values pin each table, so a row added or dropped at either end
    // shows up here.
    const struct {
        onvifc_tz_table table;
        int32_t rows;
        int32_t first;
        int32_t last;
    } tables[] = {{ONVIFC_TZ_GENERAL, 36, -840, 720},
                  {ONVIFC_TZ_HIKVISION, 34, 720, -780},
                  {ONVIFC_TZ_DAHUA, 33, 720, -780}};
    for (const auto &t : tables) {
        int32_t count = 0;
        const onvifc_tz_row *rows = onvifc_tz_rows(t.table, &count);
        // Must stop the test on a mismatch, because the lines below index the rows up to count -
        // 1.
        ASSERT_EQ(count, t.rows);
        EXPECT_EQ(rows[0].minutes_west, t.first);
        EXPECT_EQ(rows[count - 1].minutes_west, t.last);
        std::set<int32_t> seen;
        for (int32_t i = 0; i < count; i++) {
            // insert reports false for minutes already seen. A lookup that takes the first match
            // could never return the second of two such rows.
            EXPECT_TRUE(seen.insert(rows[i].minutes_west).second) << rows[i].text;
            // The text and its terminating null together fit in 32 bytes.
            EXPECT_LT(strlen(rows[i].text), 32u);
            if (i == 0)
                continue;
            // The general table runs east to west, the vendors' west to east.
            const bool ascending = t.table == ONVIFC_TZ_GENERAL;
            // Two equal neighbours would pass as descending here; the set above is what catches
            // them.
            EXPECT_EQ(rows[i].minutes_west > rows[i - 1].minutes_west, ascending) << rows[i].text;
        }
    }
}

// ---- against the emulator ----

const char kUser[] = "admin";
const char kPassword[] = "Clock-Set-9";

// Describes one device on 127.0.0.1. extra goes in just before the closing brace, so it has to be
// empty or start with a comma, as the text from manufacturer() does.
std::string device(const std::string &auth, const std::string &extra)
{
    return "[{\"address\": \"127.0.0.1\", \"port\": 0, \"auth\": \"" + auth + "\", \"user\": \"" +
           kUser + "\", \"password\": \"" + kPassword + "\"" + extra + "}]";
}

std::string manufacturer(const std::string &name)
{
    return ", \"device_information\": {\"Manufacturer\": \"" + name + "\"}";
}

// Month, day, hour and minute have one digit each, so the expected 2016-5-7T8:9:10 also shows that
// the numbers are sent without leading zeros.
ONVIF_SDK_TimeParam clock_at(int32_t zone_minutes)
{
    ONVIF_SDK_TimeParam t{};
    t.year = 2016;
    t.month = 5;
    t.day = 7;
    // A value that fits none of the expected fields, so it would stand out if it were sent in
    // place of a neighbour.
    t.unused = 99;
    t.hour = 8;
    t.minute = 9;
    t.second = 10;
    t.zone_minutes = zone_minutes;
    return t;
}

class DevProc : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(ONVIF_SDK_Init(), 1); }

    // The emulator is a local variable of the test body, so it is already gone when this logout
    // runs.
    void TearDown() override
    {
        if (id_ > 0)
            onvifc_logout(id_);
    }

    int32_t login(OnvifEmulator &emulator)
    {
        // The emulator has to be started before its port is asked for, since the scenario gives
        // port 0 and names no fixed one.
        if (!emulator.start())
            return -1;
        id_ = onvifc_login("127.0.0.1", emulator.port(), kUser, kPassword, 0, 2, 0);
        return id_;
    }

    // The log lines of one operation.
    static std::vector<std::string> lines_of(const OnvifEmulator &emulator, const char *operation)
    {
        std::vector<std::string> out;
        for (const std::string &line : emulator.requests()) {
            // The closing quote belongs to the search text, so an operation whose name merely
            // begins the same way is not counted.
            if (line.find(std::string("\"operation\": \"") + operation + "\"") != std::string::npos)
                out.push_back(line);
        }
        return out;
    }

    int32_t id_ = 0;
};

TEST_F(DevProc, RebootReachesTheDeviceWithTheLoginsDigest)
{
    OnvifEmulator emulator(device("digest_only", ""));
    ASSERT_GT(login(emulator), 0);
    // Operation 0 is the reboot and takes no time, hence the null pointer and the size of zero.
    EXPECT_EQ(ONVIF_SDK_DevProc(id_, 0, nullptr, 0), 1);
    const std::vector<std::string> reboots = lines_of(emulator, "SystemReboot");
    // One line with status 200 means that no refused attempt was logged ahead of the accepted one.
    ASSERT_EQ(reboots.size(), 1u);
    EXPECT_NE(reboots[0].find("\"status\": 200"), std::string::npos);
    EXPECT_NE(reboots[0].find("\"reboot\": true"), std::string::npos);
    EXPECT_NE(reboots[0].find("\"path\": \"/onvif/device_service\""), std::string::npos);
}

TEST_F(DevProc, RebootRefusedByTheDeviceStillGivesOne)
{
    OnvifEmulator emulator(device("none", ", \"refuse_operations\": [\"SystemReboot\"]"));
    ASSERT_GT(login(emulator), 0);
    // The reboot's result does not depend on the device's answer, unlike that of the clock set,
    // which gives -1 when refused. The log line below shows that the request did go out.
    EXPECT_EQ(ONVIF_SDK_DevProc(id_, 0, nullptr, 0), 1);
    EXPECT_EQ(lines_of(emulator, "SystemReboot").size(), 1u);
}

struct ClockCase {
    const char *name;
    std::string manufacturer;
    int32_t operation;
    int32_t zone_minutes;
    const char *tz; // null: no time zone in the request
};

void PrintTo(const ClockCase &c, std::ostream *os) { *os << c.name; }

// Takes the login and log helpers from DevProc and adds the parameter, so the plain DevProc tests
// are not repeated for each case.
class ClockSet : public DevProc, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockSet, ReachesTheDeviceWithTheZoneOfItsTable)
{
    const ClockCase &c = GetParam();
    // The manufacturer the emulated device reports decides which table the library searches for
    // the zone.
    OnvifEmulator emulator(device("wsse", manufacturer(c.manufacturer)));
    ASSERT_GT(login(emulator), 0);
    const ONVIF_SDK_TimeParam t = clock_at(c.zone_minutes);
    // The function takes a pointer to non-const, so the const of the local value has to be cast
    // away.
    EXPECT_EQ(ONVIF_SDK_DevProc(id_, c.operation, const_cast<ONVIF_SDK_TimeParam *>(&t), 60), 1);
    const std::vector<std::string> sets = lines_of(emulator, "SetSystemDateAndTime");
    ASSERT_EQ(sets.size(), 1u);
    const std::string &line = sets[0];
    EXPECT_NE(line.find("\"status\": 200"), std::string::npos) << line;
    // The hour goes out as it was given: 8 stays 8 although the zone is not zero, so the time is
    // not converted on its way to the UTC field.
    EXPECT_NE(line.find("\"utc\": \"2016-5-7T8:9:10\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"type\": \"Manual\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"daylight\": \"false\""), std::string::npos) << line;
    // The null is written without quotes, so it matches a missing zone and not a zone whose text
    // is the word null.
    const std::string tz = c.tz ? std::string("\"tz\": \"") + c.tz + "\"" : "\"tz\": null";
    EXPECT_NE(line.find(tz), std::string::npos) << line;
}

// The first three cases send the same minutes and differ only in the table. A table without the
// row still sets the clock, only with no zone, and operations 3 and 4 leave the zone out even
// where a row exists.
const ClockCase kClocks[] = {
    {"HikvisionZone", "HIKVISION", 5, -480, "CST-8:00:00"},
    {"DahuaZone", "Dahua", 5, -480, "GMT+08:00"},
    {"GeneralZone", "Emulated", 5, -480, "AWST-8WDT"},
    {"DahuaWithoutSuchRow", "Dahua", 5, 270, nullptr},
    {"OperationThreeSendsNoZone", "HIKVISION", 3, -480, nullptr},
    {"OperationFourSendsNoZone", "Dahua", 4, -480, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Devices, ClockSet, ::testing::ValuesIn(kClocks),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DevProc, DeviceReportingNoZoneGetsNone)
{
    // The vendor's table does have a row for -480, so the missing zone can only come from the
    // device's own null.
    OnvifEmulator emulator(device("none", manufacturer("HIKVISION") + ", \"tz\": null"));
    ASSERT_GT(login(emulator), 0);
    ONVIF_SDK_TimeParam t = clock_at(-480);
    EXPECT_EQ(ONVIF_SDK_DevProc(id_, 5, &t, 60), 1);
    const std::vector<std::string> sets = lines_of(emulator, "SetSystemDateAndTime");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_NE(sets[0].find("\"tz\": null"), std::string::npos) << sets[0];
}

TEST_F(DevProc, ClockSetRefusedGivesMinusOne)
{
    OnvifEmulator emulator(device("none", ", \"refuse_operations\": [\"SetSystemDateAndTime\"]"));
    ASSERT_GT(login(emulator), 0);
    ONVIF_SDK_TimeParam t = clock_at(0);
    EXPECT_EQ(ONVIF_SDK_DevProc(id_, 3, &t, 60), -1);
    // A null time gives -1 as well, the same result as a refusal by the device.
    EXPECT_EQ(ONVIF_SDK_DevProc(id_, 5, nullptr, 60), -1);
}

TEST_F(DevProc, OtherOperationsSendNothingAndUnknownLoginsFail)
{
    OnvifEmulator emulator(device("none", ""));
    ASSERT_GT(login(emulator), 0);
    // The login has sent requests of its own, so the log is compared with its size at this point
    // and not with zero.
    const size_t before = emulator.requests().size();
    ONVIF_SDK_TimeParam t = clock_at(0);
    for (int32_t operation : {1, 2, 6, -1})
        EXPECT_EQ(ONVIF_SDK_DevProc(id_, operation, &t, 60), 1) << operation;
    EXPECT_EQ(emulator.requests().size(), before);
    // This number is not the id of the test's login. Both the reboot and the clock set have to
    // turn it down, whereas an operation without a meaning gives 1 for a known login.
    EXPECT_EQ(ONVIF_SDK_DevProc(id_ + 1000, 0, nullptr, 0), ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(ONVIF_SDK_DevProc(id_ + 1000, 5, &t, 60), ONVIF_SDK_ERR_FAILED);
}

} // namespace devproc_test
