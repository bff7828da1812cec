// Reply texts, process command words, direction marks, cloud result codes,
// the semaphore drain and the calendar helpers.
#include <gtest/gtest.h>

#include <QSemaphore>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "frame/AppMessage.h"
#include "util/CloudResult.h"
#include "util/DirectionShapes.h"
#include "util/ProcessCommand.h"
#include "util/ReplyTexts.h"
#include "util/SyncHelpers.h"
#include "util/TimeHelpers.h"

namespace {

AppMessage Reply(int32_t type, int32_t result)
{
  AppMessage message;
  // Clearing the whole message first leaves the expected text depending on Type and Result alone.
  // AppMessage has to stay a plain, trivially copyable struct for this to be valid.
  std::memset(&message, 0, sizeof(message));
  message.Type = type;
  message.Result = result;
  return message;
}

TEST(ReplyTexts, NameTheFailureByTypeAndResult)
{
  // The type is judged before the result: result 5 is a removed device under 403, a playback error
  // under 7, and no text at all under 402.
  struct Case {
    int32_t type;
    int32_t result;
    const char* text;
  } const cases[] = {
      {403, 2, "Tip.The channel is opened!"},
      {403, 3, "Tip.Open file failed!"},
      {403, 4, "Tip.No power!"},
      {403, 5, "Tip.The device is removed!"},
      {403, 0, "Tip.Unknown error!"},
      {403, -1, "Tip.Unknown error!"},
      {7, 5, "Tip.Playback or download error!"},
      {402, 5, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(playbackErrorText(Reply(c.type, c.result)), QString::fromLatin1(c.text)) << c.type << "/" << c.result;
  // Asked directly, a reply of another type is an unknown error.
  EXPECT_EQ(openErrorText(Reply(7, 2)), QStringLiteral("Tip.Unknown error!"));
}

TEST(ProcessCommand, WordsAndNumbersMapBothWays)
{
  // A word's index is its command number. The match is exact, so the spellings "resum" and "quite"
  // and the closing newline all belong to the words.
  const char* const words[] = {"qprocess::start\n", "qprocess::pause\n", "qprocess::resum\n",
                               "qprocess::quite\n", "qprocess::restart\n"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(processCommandText(i), QByteArray(words[i]));
    // Starts at a value that is no command, so a parse that reports success without storing
    // anything is caught.
    int command = -1;
    EXPECT_TRUE(parseProcessCommand(words[i], command));
    EXPECT_EQ(command, i);
  }
  EXPECT_TRUE(processCommandText(5).isEmpty());
  // A refused word must leave the caller's variable alone, so 3 has to survive the call.
  int command = 3;
  EXPECT_FALSE(parseProcessCommand("qprocess::resume\n", command));
  EXPECT_EQ(command, 3);
}

TEST(DirectionShapes, OctagonAndArrowsOfRadius30)
{
  // b = 20, c = sqrt(900 - 400) = 22.36, truncated toward zero.
  const int expected[16] = {-20, -22, 0, -30, 20, -22, 30, 0, 20, 22, 0, 30, -20, 22, -30, 0};
  // Eight points stored as x, y pairs, starting at the upper left and running by way of the top
  // (0, -30) to the right.
  int octagon[16];
  directionOctagon(30, octagon);
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(octagon[i], expected[i]) << i;

  struct Case {
    DirectionArrowKind kind;
    // The centre, then three neighbouring octagon points, all shifted by the offset 5. For the up
    // arrow, (-20, -22), (0, -30) and (20, -22) become (-15, -17), (5, -25) and (25, -17).
    int out[8];
  } const arrows[] = {
      {DirectionArrow_Up, {5, 5, -15, -17, 5, -25, 25, -17}},
      {DirectionArrow_Right, {5, 5, 25, -17, 35, 5, 25, 27}},
      {DirectionArrow_Down, {5, 5, 25, 27, 5, 35, -15, 27}},
      {DirectionArrow_Left, {5, 5, -15, 27, -25, 5, -15, -17}},
  };
  for (const Case& c : arrows) {
    int out[8];
    directionArrow(c.kind, 30, 5, out);
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(out[i], c.out[i]) << "arrow " << c.kind << " value " << i;
  }
}

TEST(CloudResult, MapsByOneTable)
{
  // The mapping is not in numeric order: -1 becomes 0 while 0 becomes -1, and -7 and -8 stand
  // apart from their neighbours, which give -5. A code with no entry of its own, such as -99,
  // gives -1.
  struct Case {
    int32_t cloud;
    int32_t exported;
  } const cases[] = {
      {-30, -5}, {-11, -5}, {-10, -5}, {-9, -5}, {-6, -5}, {-5, -5}, {-4, -5}, {-3, -5}, {-2, -5},
      {-22, -7}, {-21, -8}, {-12, -4}, {-1, 0},  {-7, -1}, {-8, -1}, {0, -1},  {1, -1},  {-99, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mapCloudResult(c.cloud), c.exported) << c.cloud;
}

TEST(DrainSemaphore, TakesEveryUnit)
{
  QSemaphore semaphore(3);
  // Raises the count to 5, above the 3 it was created with, so draining by the initial count would
  // leave two units behind.
  semaphore.release(2);
  drainSemaphore(semaphore);
  EXPECT_EQ(semaphore.available(), 0);
  // Draining an empty semaphore must return at once instead of waiting for a unit.
  drainSemaphore(semaphore);
  EXPECT_EQ(semaphore.available(), 0);
}

// Runs the calendar tests in a fixed zone and puts the caller's back.
class LocalTime : public ::testing::Test {
protected:
  void SetUp() override
  {
    const char* tz = std::getenv("TZ");
    // Kept apart from the text because an unset TZ and an empty one are different states to
    // restore. The text itself is copied, since a later setenv may invalidate the pointer from
    // getenv.
    m_hadZone = tz != nullptr;
    if (tz)
      m_zone = tz;
  }
  void TearDown() override
  {
    if (m_hadZone)
      setenv("TZ", m_zone.c_str(), 1);
    else
      unsetenv("TZ");
    // The C library keeps the zone it last read, so changing the variable takes full effect after
    // this call.
    tzset();
  }
  static void UseZone(const char* zone)
  {
    setenv("TZ", zone, 1);
    tzset();
  }

  bool m_hadZone = false;
  std::string m_zone;
};

TEST_F(LocalTime, FieldsFollowTheLocalZone)
{
  struct Case {
    const char* zone;
    int64_t time;
    // Year, month from 1, day, an untouched slot, hour, minute, second. The 77 in slot 3 shows
    // that timeToFields does not write it and that fieldsToTime does not need it.
    int fields[7];
  } const cases[] = {
      {"UTC0", 0, {1970, 1, 1, 77, 0, 0, 0}},
      {"JST-9", 0, {1970, 1, 1, 77, 9, 0, 0}},
      {"UTC0", 951782399, {2000, 2, 28, 77, 23, 59, 59}},
      {"UTC0", 951782400, {2000, 2, 29, 77, 0, 0, 0}},
      {"UTC0", 4102444800LL, {2100, 1, 1, 77, 0, 0, 0}},  // past 2038
  };
  for (const Case& c : cases) {
    // POSIX zone texts count westward, so "JST-9" is nine hours ahead of UTC and time 0 reads as
    // 09:00 there.
    UseZone(c.zone);
    int fields[7] = {0, 0, 0, 77, 0, 0, 0};
    ASSERT_TRUE(timeToFields(c.time, fields));
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(fields[i], c.fields[i]) << c.zone << " " << c.time << " field " << i;
    EXPECT_EQ(fieldsToTime(fields), c.time) << c.zone;
  }
}

TEST_F(LocalTime, NextDayCrossesMonthAndLeapDay)
{
  UseZone("UTC0");
  int fields[7] = {};
  ASSERT_TRUE(nextDayFields(951782400 - 86400, fields));  // 28 February 2000
  EXPECT_EQ(fields[1], 2);
  EXPECT_EQ(fields[2], 29);
  ASSERT_TRUE(nextDayFields(951782400, fields));
  EXPECT_EQ(fields[1], 3);
  EXPECT_EQ(fields[2], 1);

  std::tm local;
  ASSERT_TRUE(localTime64(951782400, &local));
  // The way back must give the same second, here midnight of 29 February 2000.
  EXPECT_EQ(makeTime64(&local), 951782400);
}

}  // namespace
