/*
 * Checks the two user stores: one user's record with its devices, and the list that gives user
 * names their ids. Both are walked with a first call and then next calls that copy entries out,
 * ending with -1. Devices are told apart by address, while list entries are told apart by id and,
 * when adding, by name without regard to letter case. Several tests reuse one object across steps,
 * so the order of their calls matters.
 */
#include "StoreTestSupport.h"

#include "store/XmlUserIdList.h"
#include "store/XmlUserInfo.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The texts are copied without a length check, so callers must pass literals that fit the fields
// with their terminator.
XmlUserDevice device(const char* name, const char* ip, int32_t port, int32_t type)
{
  XmlUserDevice d;
  strcpy(d.deviceName, name);
  strcpy(d.deviceIp, ip);
  d.devicePort = port;
  d.deviceType = type;
  return d;
}

// Leaves the id unset, because Add assigns it and returns it.
XmlUserIdEntry named(const char* name)
{
  XmlUserIdEntry e;
  strcpy(e.userName, name);
  return e;
}

}  // namespace

TEST(XmlUserInfo, SaveThenLoadGivesTheSameUser)
{
  StoreScratch scratch;
  const std::string path = scratch.Path("user.xml");
  CXmlUserInfo user;
  // Above the signed 32-bit maximum of 2147483647, so the id has to be handled as unsigned all the
  // way through the file.
  user.userId = 4000000000u;
  strcpy(user.userName, "J\xC3\xBCrgen");
  strcpy(user.password, "8F8936B4D779CBCE");
  strcpy(user.picturePath, "/pics/j.png");
  strcpy(user.phone, "+49 30 1234");
  user.userType = 1;
  user.userPower = -1;
  EXPECT_EQ(user.AddDevice(device("gate", "127.0.0.5", 34567, 1)), 0);
  EXPECT_EQ(user.AddDevice(device("hall", "127.0.0.6", 8000, 2)), 0);
  ASSERT_EQ(user.Save(path.c_str()), kXmlOk);

  CXmlUserInfo loaded;
  ASSERT_EQ(loaded.Load(path.c_str()), kXmlOk);
  EXPECT_EQ(loaded.userId, 4000000000u);
  EXPECT_STREQ(loaded.userName, user.userName);
  EXPECT_STREQ(loaded.password, user.password);
  EXPECT_STREQ(loaded.picturePath, user.picturePath);
  EXPECT_STREQ(loaded.phone, user.phone);
  EXPECT_EQ(loaded.userType, 1);
  EXPECT_EQ(loaded.userPower, -1);
  XmlUserDevice d;
  ASSERT_EQ(loaded.FirstDevice(d), 0);
  EXPECT_STREQ(d.deviceName, "gate");
  EXPECT_EQ(d.devicePort, 34567);
  ASSERT_EQ(loaded.NextDevice(d), 0);
  EXPECT_STREQ(d.deviceIp, "127.0.0.6");
  EXPECT_EQ(d.deviceType, 2);
  EXPECT_EQ(loaded.NextDevice(d), -1);
}

TEST(XmlUserInfo, MissingAttributesStopWhereThePartsSay)
{
  CXmlUserInfo user;
  ASSERT_EQ(user.Load(fixturePath("user_devices.xml").c_str()), kXmlOk);
  EXPECT_EQ(user.DeviceCount(), 2) << "a second device of one address is dropped";
  XmlUserDevice d;
  user.FirstDevice(d);
  EXPECT_STREQ(d.deviceName, "gate");

  ASSERT_EQ(user.Load(fixturePath("user_without_phone.xml").c_str()), kUserNoText);
  EXPECT_EQ(user.userId, 4u) << "nothing of the file is taken before its texts are all there";
  EXPECT_STREQ(user.userName, "bob");
  // The failed load keeps the old user fields but has already emptied the device list.
  EXPECT_EQ(user.DeviceCount(), 0);

  ASSERT_EQ(user.Load(fixturePath("user_without_power.xml").c_str()), kUserNoNumber);
  EXPECT_EQ(user.userId, 9u);
  EXPECT_EQ(user.userType, 2);
  // The numbers are taken in turn until one is missing: the id and type are new, while the power
  // of 7 is still the one from the first load.
  EXPECT_EQ(user.userPower, 7);
  EXPECT_STREQ(user.userName, "bob");
}

TEST(XmlUserInfo, DeviceListByAddress)
{
  CXmlUserInfo user;
  user.AddDevice(device("gate", "127.0.0.5", 1, 1));
  // The address alone is the key, so another name does not help. UpdateDevice finds its entry by
  // the same key and replaces the other fields.
  EXPECT_EQ(user.AddDevice(device("other", "127.0.0.5", 2, 2)), -1);
  EXPECT_EQ(user.UpdateDevice(device("renamed", "127.0.0.5", 3, 3)), 0);
  EXPECT_EQ(user.UpdateDevice(device("none", "127.0.0.9", 3, 3)), -1);
  EXPECT_EQ(user.RemoveDevice("127.0.0.9"), -1);
  EXPECT_EQ(user.DeviceCount(), 1);
  // The clone has a device list of its own, so the removal from the original below must not show
  // in it.
  auto copy = user.Clone();
  XmlUserDevice d;
  ASSERT_EQ(copy->FirstDevice(d), 0);
  EXPECT_STREQ(d.deviceName, "renamed");
  EXPECT_EQ(user.RemoveDevice("127.0.0.5"), 0);
  EXPECT_FALSE(user.HasDevice("127.0.0.5"));
  EXPECT_TRUE(copy->HasDevice("127.0.0.5"));
}

TEST(XmlUserIdList, SaveThenLoadGivesTheSameIds)
{
  StoreScratch scratch;
  const std::string path = scratch.Path("userids.xml");
  CXmlUserIdList list;
  EXPECT_EQ(list.Add(named("admin")), 1);
  // The literal is split because a hex escape takes every hex digit that follows, and the letter e
  // would be read as part of it.
  EXPECT_EQ(list.Add(named("Z\xC3\xB6" "e")), 2);
  EXPECT_EQ(list.Add(named("carol")), 3);
  // Leaves a gap that must survive the file: ids are neither renumbered nor reused, so carol stays
  // 3 and the next id is 4.
  EXPECT_EQ(list.RemoveById(2), 0);
  ASSERT_EQ(list.Save(path.c_str()), kXmlOk);
  CXmlUserIdList loaded;
  ASSERT_EQ(loaded.Load(path.c_str()), kXmlOk);
  EXPECT_EQ(loaded.NextId(), 4);
  XmlUserIdEntry e;
  ASSERT_EQ(loaded.First(e), 0);
  EXPECT_EQ(e.userId, 1);
  EXPECT_STREQ(e.userName, "admin");
  ASSERT_EQ(loaded.Next(e, false), 0);
  EXPECT_EQ(e.userId, 3);
  EXPECT_STREQ(e.userName, "carol");
  EXPECT_EQ(loaded.Next(e, false), -1);
}

TEST(XmlUserIdList, NamesIgnoreLetterCaseOnlyWhenAdding)
{
  CXmlUserIdList list;
  EXPECT_EQ(list.Add(named("Operator")), 1);
  EXPECT_EQ(list.Add(named("OPERATOR")), -1);
  // These bytes are a capital O with umlaut in UTF-8 and the next line uses the small one, so
  // folding only ASCII letters would let both in.
  EXPECT_EQ(list.Add(named("\xC3\x96ZIL")), 2);
  EXPECT_EQ(list.Add(named("\xC3\xB6zil")), -1) << "letter case of non-ASCII letters too";
  // Removal compares names exactly, so the lower-case spelling finds nothing and the entry is
  // still there for the next line.
  EXPECT_EQ(list.RemoveByName("operator"), -1);
  EXPECT_EQ(list.RemoveByName("Operator"), 0);
}

TEST(XmlUserIdList, AFileGivesItsNextIdAndItsUsers)
{
  CXmlUserIdList list;
  ASSERT_EQ(list.Load(fixturePath("user_ids.xml").c_str()), kXmlOk);
  EXPECT_EQ(list.Count(), 2);
  // Only two users were loaded, yet the id is 7: numbering goes on from the file's stored value,
  // not from the count.
  EXPECT_EQ(list.Add(named("dave")), 7);
  XmlUserIdEntry e;
  ASSERT_EQ(list.GetById(3, e), 0);
  EXPECT_STREQ(e.userName, "carol");
  EXPECT_EQ(list.GetById(2, e), -1);
}

TEST(XmlUserIdList, WalkingWithRemoval)
{
  CXmlUserIdList list;
  list.Add(named("a"));
  list.Add(named("b"));
  XmlUserIdEntry e;
  ASSERT_EQ(list.First(e), 0);
  ASSERT_EQ(list.Next(e, false), 0);
  EXPECT_STREQ(e.userName, "b");
  // With true, Next removes the entry the walk stands on, here b, before moving on.
  EXPECT_EQ(list.Next(e, true), -1) << "removing the last entry ends the walk";
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Clear(), 0);
  EXPECT_EQ(list.Add(named("c")), 3) << "clearing keeps the next id";
}
