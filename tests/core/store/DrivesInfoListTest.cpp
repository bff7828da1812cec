/*
 * Checks that a drive list keeps its paths and their order through an XML save and load, tells
 * paths apart by case and takes no duplicate. The tests compare whole lists through pathsOf, which
 * walks First and Next until one returns something other than 0.
 */
#include "StoreTestSupport.h"

#include "store/DrivesInfoList.h"

#include <gtest/gtest.h>

namespace {

QStringList pathsOf(CDrivesInfoList& list)
{
  QStringList out;
  QString path;
  for (int more = list.First(path); more == 0; more = list.Next(path))
    out.append(path);
  return out;
}

}  // namespace

TEST(DrivesInfoList, SaveThenLoadGivesTheSamePaths)
{
  StoreScratch scratch;
  const std::string path = scratch.Path("drives.xml");
  CDrivesInfoList list;
  // The first and last path differ by case alone, and both must be kept.
  const QStringList paths{"/srv/record", QString::fromUtf8("/media/B\xC3\xBC" "ro/\xE5\xBD\x95\xE5\x83\x8F"), "/srv/Record"};
  for (const QString& p : paths)
    EXPECT_TRUE(list.AddUnique(p));
  EXPECT_FALSE(list.AddUnique("/srv/record"));
  ASSERT_EQ(list.Save(path.c_str()), kXmlOk);
  CDrivesInfoList loaded;
  ASSERT_EQ(loaded.Load(path.c_str()), kXmlOk);
  EXPECT_EQ(pathsOf(loaded), paths);
  // A load would also decode an escaped name, so the raw bytes are checked for UTF-8.
  EXPECT_TRUE(readBytes(path).contains("FilePath=\"/media/B\xC3\xBCro/"));
}

TEST(DrivesInfoList, AnEmptyListSavesAnEmptyRootAndLoadsBackEmpty)
{
  StoreScratch scratch;
  const std::string path = scratch.Path("drives.xml");
  CDrivesInfoList list;
  ASSERT_EQ(list.Save(path.c_str()), kXmlOk);
  EXPECT_EQ(readBytes(path), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DrivesInfo/>\n"));
  EXPECT_EQ(list.Load(path.c_str()), kXmlOk);
  EXPECT_EQ(list.Count(), 0);
}

TEST(DrivesInfoList, DuplicatesDropAndADriveWithoutPathEndsTheLoad)
{
  CDrivesInfoList list;
  // The error does not empty the list: the two paths below are still held after it.
  ASSERT_EQ(list.Load(fixturePath("drives_without_file_path.xml").c_str()), kDrivesNoFilePath);
  EXPECT_EQ(pathsOf(list), (QStringList{"/srv/record", "/srv/Record"}));
  list.Remove("/srv/record");
  EXPECT_FALSE(list.Contains("/srv/record"));
  EXPECT_TRUE(list.Contains("/srv/Record"));
}
