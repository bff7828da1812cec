/*
 * Exercises the two XML-backed backup stores from three sides: a round trip through a second
 * manager, an exact comparison of the saved bytes, and loads of files with gaps in them. Save
 * takes no path, so a saving test calls Load first, even when there is no file yet, to tell the
 * manager where to write. Disks, channels, weeks and periods are walked with First and Next calls
 * that share a position inside their owner and end in nullptr.
 */
#include "StoreTestSupport.h"

#include "store/XmlBackUpManager.h"
#include "store/XmlBackupPeriodTimeManager.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(XmlBackUpManager, SaveThenLoadGivesTheSameSettings)
{
  StoreScratch scratch;
  const std::string path = scratch.Path("backup.xml");
  CXmlBackUpManager manager;
  // Nothing lies at the path yet, so the load fails, but it still gives the manager the path that
  // Save writes to further down.
  EXPECT_EQ(manager.Load(path.c_str()), kXmlFileFailed);
  manager.packetTime = 20;
  manager.cover = true;
  manager.linkPacketTime = 3;
  manager.reserveTime = 9;
  // The literal is split because a hex escape swallows every hex digit after it: without the break
  // the c would be read as part of \xB6. The two bytes are one letter in UTF-8, so the name also
  // carries text outside ASCII.
  strcpy(manager.name, "w\xC3\xB6" "chentlich");
  manager.AddDisk(2);
  manager.AddDisk(5);
  manager.AddChannel(7, 1, "door", 0);
  manager.AddChannel(8, 2, "a channel name that is far longer than its field", 1);
  ASSERT_EQ(manager.Save(), kXmlOk);

  CXmlBackUpManager loaded;
  ASSERT_EQ(loaded.Load(path.c_str()), kXmlOk);
  EXPECT_EQ(loaded.packetTime, 20);
  EXPECT_TRUE(loaded.cover);
  EXPECT_EQ(loaded.linkPacketTime, 3);
  EXPECT_EQ(loaded.reserveTime, 9);
  EXPECT_STREQ(loaded.name, manager.name);
  ASSERT_NE(loaded.FirstDisk(), nullptr);
  // FirstDisk starts the walk anew, so calling it twice does no harm. NextDisk moves on with each
  // call, which ties the next two lines to their order.
  EXPECT_EQ(loaded.FirstDisk()->diskId, 2);
  EXPECT_EQ(loaded.NextDisk()->diskId, 5);
  EXPECT_EQ(loaded.NextDisk(), nullptr);
  CXmlBackupChannel* channel = loaded.FirstChannel();
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->deviceId, 7);
  EXPECT_STREQ(channel->name, "door");
  channel = loaded.NextChannel();
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->channelType, 1);
  // The name comes back as its first 35 characters plus the terminator. An overlong name is
  // shortened; it does not make the save or the load fail.
  EXPECT_STREQ(channel->name, "a channel name that is far longer t");
  EXPECT_EQ(loaded.NextChannel(), nullptr);
}

TEST(XmlBackUpManager, AnEmptyManagerWritesOnlyTheMainInfo)
{
  StoreScratch scratch;
  const std::string path = scratch.Path("backup.xml");
  CXmlBackUpManager manager;
  manager.Load(path.c_str());
  ASSERT_EQ(manager.Save(), kXmlOk);
  // The whole file is compared byte for byte, which pins indentation, attribute order and line
  // ends. Untouched fields are written as 15, 0, 5 and 1, and empty disk and channel lists leave
  // no element behind.
  EXPECT_EQ(readBytes(path),
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BackupManager>\n"
                       "    <Maininfo Name=\"\" PacketTime=\"15\" Cover=\"0\" Reservetime=\"5\" Linkpackettime=\"1\"/>\n"
                       "</BackupManager>\n"));
}

TEST(XmlBackUpManager, MissingMainNumbersReadAsZeroAndAMissingNameKeepsTheEarlierOne)
{
  StoreScratch scratch;
  const std::string path = scratch.Path("backup.xml");
  writeBytes(path, "<BackupManager><Maininfo Name=\"a longer first name\" Cover=\"1\"/></BackupManager>");
  CXmlBackUpManager manager;
  ASSERT_EQ(manager.Load(path.c_str()), kXmlOk);
  // PacketTime is absent from the file, so it becomes 0 and does not stay at the 15 that an
  // untouched manager saves.
  EXPECT_EQ(manager.packetTime, 0);
  EXPECT_TRUE(manager.cover);
  writeBytes(path, "<BackupManager><Maininfo PacketTime=\"4\"/></BackupManager>");
  ASSERT_EQ(manager.Load(path.c_str()), kXmlOk);
  // Cover was true after the first load and is absent now, so it falls back to false, while the
  // absent Name leaves the earlier text alone.
  EXPECT_FALSE(manager.cover);
  EXPECT_STREQ(manager.name, "a longer first name");
  writeBytes(path, "<BackupManager><Maininfo Name=\"short\"/></BackupManager>");
  ASSERT_EQ(manager.Load(path.c_str()), kXmlOk);
  // The shorter name has to end where it ends. Copied without its terminator it would read
  // "shortger first name".
  EXPECT_STREQ(manager.name, "short");
}

TEST(XmlBackUpManager, AChannelWithoutNameEndsTheLoadAfterWhatCameBefore)
{
  CXmlBackUpManager manager;
  // What was read before the nameless channel stays in the manager although the load reports an
  // error, so an error code does not mean an empty manager.
  ASSERT_EQ(manager.Load(fixturePath("backup_channel_without_name.xml").c_str()), kBackupNoChannelName);
  EXPECT_TRUE(manager.HasChannel(3, 1));
  EXPECT_TRUE(manager.HasChannel(3, 2));
  EXPECT_FALSE(manager.HasChannel(4, 1));
  EXPECT_FALSE(manager.HasChannel(5, 1));
  EXPECT_TRUE(manager.HasDisk(1));
  EXPECT_TRUE(manager.HasDisk(0)) << "a Disk without Diskid counts as disk 0";
  manager.RemoveDisk(0);
  EXPECT_FALSE(manager.HasDisk(0));
  EXPECT_EQ(manager.packetTime, 30);
  EXPECT_FALSE(manager.cover);
}

TEST(XmlBackupPeriodTimeManager, WeeksAndPeriodsInFileOrderWithPeriodIndexes)
{
  CXmlBackupPeriodTimeManager manager;
  ASSERT_EQ(manager.Load(fixturePath("backup_period_weeks.xml").c_str()), kXmlOk);
  ASSERT_EQ(manager.WeekCount(), 2);
  CXmlBackupWeek* first = manager.FindWeek(1);
  ASSERT_NE(first, nullptr);
  // The middle row runs from 3600 to 0, so its end lies before its start. It is expected just as
  // it stands: the load neither refuses nor reorders such a period.
  struct Expected {
    int32_t index, status, start, end;
  } rows[] = {{0, 1, 0, 3600}, {1, 0, 3600, 0}, {2, 1, 7200, 86399}};
  CXmlBackupPeriod* period = first->FirstPeriod();
  for (const Expected& row : rows) {
    ASSERT_NE(period, nullptr);
    EXPECT_EQ(period->index, row.index);
    EXPECT_EQ(period->status, row.status);
    EXPECT_EQ(period->startTime, row.start);
    EXPECT_EQ(period->endTime, row.end);
    period = first->NextPeriod();
  }
  EXPECT_EQ(period, nullptr);
  // Weeks are found by their number, not their position, and 0 is a valid week number.
  CXmlBackupWeek* second = manager.FindWeek(0);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->FindPeriod(0)->status, 2);
  EXPECT_EQ(second->FindPeriod(1), nullptr);
}

TEST(XmlBackupPeriodTimeManager, SaveThenLoadGivesTheSameWeeks)
{
  StoreScratch scratch;
  const std::string path = scratch.Path("backupPeriod.xml");
  CXmlBackupPeriodTimeManager manager;
  manager.Load(path.c_str());
  CXmlBackupWeek* week = manager.AddWeek(3);
  week->AddPeriod(0, 1, 100, 200);
  // A negative start and the largest int32_t must survive the way to text and back, so neither
  // value may be clamped.
  week->AddPeriod(1, 0, -5, 2147483647);
  // This week gets no periods, yet it must be saved too: the loaded manager counts two weeks and
  // reaches 6 after 3.
  manager.AddWeek(6);
  ASSERT_EQ(manager.Save(), kXmlOk);
  CXmlBackupPeriodTimeManager loaded;
  ASSERT_EQ(loaded.Load(path.c_str()), kXmlOk);
  ASSERT_EQ(loaded.WeekCount(), 2);
  CXmlBackupWeek* back = loaded.FirstWeek();
  EXPECT_EQ(back->weekNo, 3);
  ASSERT_NE(back->FindPeriod(1), nullptr);
  EXPECT_EQ(back->FindPeriod(1)->startTime, -5);
  EXPECT_EQ(back->FindPeriod(1)->endTime, 2147483647);
  EXPECT_EQ(back->FindPeriod(0)->endTime, 200);
  EXPECT_EQ(loaded.NextWeek()->weekNo, 6);
  EXPECT_EQ(loaded.NextWeek(), nullptr);
}
