// What every XML model shares: the result codes its loads give for small
// broken files, a failed load never keeping an earlier user's records, and
// a broken file never being saved over.
#include "StoreTestSupport.h"

#include "store/AlarmLinkModel.h"
#include "store/DrivesInfoList.h"
#include "store/XMLMonitorScheme.h"
#include "store/XmlBackUpManager.h"
#include "store/XmlBackupPeriodTimeManager.h"
#include "store/XmlUserIdList.h"
#include "store/XmlUserInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One model behind the same three questions.
struct ModelUnderTest {
  // Used both to find the model and to label failures.
  std::string name;
  std::function<int(const char*)> load;
  // Asks the same instance that load fills, since both functions hold the same shared pointer.
  std::function<bool()> holdsNothing;  // empty, or at its defaults
  // It must leave records behind but need not load without an error: the backup and drives
  // fixtures here are also expected to return error codes.
  const char* goodFixture;             // a file that fills the model
};

// Builds a new set of models on each call. The lambdas capture the shared pointers by value, so a
// model lives as long as any copy of its ModelUnderTest, even after the returned vector is gone.
std::vector<ModelUnderTest> everyModel()
{
  auto alarm = std::make_shared<CAlarmLinkModel>();
  auto backup = std::make_shared<CXmlBackUpManager>();
  auto period = std::make_shared<CXmlBackupPeriodTimeManager>();
  auto drives = std::make_shared<CDrivesInfoList>();
  auto user = std::make_shared<CXmlUserInfo>();
  auto ids = std::make_shared<CXmlUserIdList>();
  auto scheme = std::make_shared<XMLMonitorScheme>();
  return {
      {"alarm link", [=](const char* p) { return alarm->Load(p); },
       [=] { return alarm->DeviceCount() == 0; }, "alarmlink_quirks.xml"},
      {"backup", [=](const char* p) { return backup->Load(p); },
       [=] {
         // An empty backup model is not all zeros: packetTime 15, linkPacketTime 1 and reserveTime
         // 5 are its defaults, and a failed load has to bring them back.
         return !backup->FirstChannel() && !backup->FirstDisk() && backup->packetTime == 15 &&
                !backup->cover && backup->linkPacketTime == 1 && backup->reserveTime == 5 && !backup->name[0];
       },
       "backup_channel_without_name.xml"},
      {"backup period", [=](const char* p) { return period->Load(p); },
       [=] { return period->WeekCount() == 0; }, "backup_period_weeks.xml"},
      {"drives", [=](const char* p) { return drives->Load(p); }, [=] { return drives->Count() == 0; },
       "drives_without_file_path.xml"},
      {"user", [=](const char* p) { return user->Load(p); },
       [=] {
         return user->DeviceCount() == 0 && user->userId == 0 && !user->userName[0] && !user->password[0] &&
                !user->phone[0] && user->userType == 0 && user->userPower == 0;
       },
       "user_devices.xml"},
      {"user ids", [=](const char* p) { return ids->Load(p); },
       [=] { return ids->Count() == 0 && ids->NextId() == 1; }, "user_ids.xml"},
      {"monitor scheme", [=](const char* p) { return scheme->Load(p); },
       [=] { return !scheme->FirstTask() && !scheme->FirstProject() && scheme->IdCreator() == 0; },
       "scheme_tasks.xml"},
  };
}

// Each call returns a model that has loaded nothing yet, so the cases cannot affect one another.
// An unknown name fails the test and returns empty functions, and calling one of those throws.
ModelUnderTest model(const char* name)
{
  for (ModelUnderTest& m : everyModel())
    if (m.name == name)
      return m;
  ADD_FAILURE() << name;
  return {};
}

}  // namespace

// The code depends on the model as well as the file: user_ids_global_without_id.xml is a missing
// text to the user model but a missing number to the user id list.
TEST(StoreModelFiles, LoadResultCodesFromSmallFiles)
{
  StoreScratch scratch;
  const std::string missing = scratch.Path("missing.xml");
  // A folder at the file's path exists but cannot be read as a file, which is a different case
  // from a missing path.
  const std::string folder = scratch.Folder("folder.xml");
  struct Case {
    const char* model;
    const char* file;  // fixture name; null for no path
    int result;
  } cases[] = {
      {"alarm link", "alarmlink_wrong_root.xml", kXmlNoRoot},
      {"alarm link", "alarmlink_policy_without_decoder_channel.xml", kAlarmLinkNoAttribute},
      {"backup", "backup_wrong_root.xml", kXmlNoRoot},
      {"backup", "backup_channel_without_name.xml", kBackupNoChannelName},
      {"backup period", "backup_wrong_root.xml", kXmlNoRoot},
      {"drives", "user_ids.xml", kXmlNoRoot},
      {"drives", "drives_without_file_path.xml", kDrivesNoFilePath},
      {"user", "user_ids_global_without_id.xml", kUserNoText},
      {"user", "user_without_phone.xml", kUserNoText},
      {"user", "user_without_power.xml", kUserNoNumber},
      {"user", "user_device_without_port.xml", kUserNoNumber},
      {"user", "backup_wrong_root.xml", kXmlNoRoot},
      {"user ids", "user_ids_global_without_id.xml", kUserNoNumber},
      {"user ids", "user_ids_user_without_name.xml", kUserNoText},
      {"user ids", "scheme_wrong_root.xml", kXmlNoRoot},
      {"monitor scheme", "scheme_wrong_root.xml", kXmlNoRoot},
      {"monitor scheme", "scheme_channel_without_preset.xml", kSchemeNoAttribute},
  };
  for (const Case& c : cases)
    EXPECT_EQ(model(c.model).load(fixturePath(c.file).c_str()), c.result) << c.model << " " << c.file;

  // Null and an empty string both count as having no path. A missing file, a folder and malformed
  // XML share one code, so a caller cannot tell them apart by the result.
  for (const ModelUnderTest& m : everyModel()) {
    EXPECT_EQ(m.load(nullptr), kXmlNoPath) << m.name;
    EXPECT_EQ(m.load(""), kXmlNoPath) << m.name;
    EXPECT_EQ(m.load(missing.c_str()), kXmlFileFailed) << m.name << ": missing file";
    EXPECT_EQ(m.load(folder.c_str()), kXmlFileFailed) << m.name << ": unreadable file";
    EXPECT_EQ(m.load(fixturePath("not_well_formed.xml").c_str()), kXmlFileFailed) << m.name << ": not well-formed";
  }
}

TEST(StoreModelFiles, AFileThatCannotBeLoadedLeavesNothingOfTheEarlierUser)
{
  StoreScratch scratch;
  const std::string missing = scratch.Path("missing.xml");
  const char* const unloadable[] = {missing.c_str(), STORE_FIXTURE_DIR "/not_well_formed.xml"};
  for (const char* path : unloadable) {
    for (const ModelUnderTest& m : everyModel()) {
      // The result is not checked because some of these fixtures end in an error after part of the
      // file was taken in. The assertion below makes sure there is something to lose, or the final
      // check would prove nothing.
      m.load(fixturePath(m.goodFixture).c_str());
      ASSERT_FALSE(m.holdsNothing()) << m.name << " did not take in " << m.goodFixture;
      EXPECT_EQ(m.load(path), kXmlFileFailed) << m.name;
      EXPECT_TRUE(m.holdsNothing()) << m.name << " kept records after loading " << path;
    }
  }
}

// Save takes no path and writes to the one kept from the last Load, so a broken file is protected
// by Load not keeping its path. A missing file is the exception: its load fails too, but the path
// is kept so that the first save can create it.
TEST(StoreModelFiles, AFileThatDidNotLoadIsNeverSavedOver)
{
  struct SavesBack {
    const char* name;
    std::function<int(const char*)> load;
    std::function<int()> save;
  };
  auto backup = std::make_shared<CXmlBackUpManager>();
  auto period = std::make_shared<CXmlBackupPeriodTimeManager>();
  auto scheme = std::make_shared<XMLMonitorScheme>();
  // Each pair of functions shares one model that goes through all the files in turn, so a path
  // kept from an earlier file would show up as a save that does not return kXmlNoPath.
  const SavesBack models[] = {
      {"backup", [=](const char* p) { return backup->Load(p); }, [=] { return backup->Save(); }},
      {"backup period", [=](const char* p) { return period->Load(p); }, [=] { return period->Save(); }},
      {"monitor scheme", [=](const char* p) { return scheme->Load(p); }, [=] { return scheme->Save(); }},
  };
  const char* const brokenFiles[] = {"not_well_formed.xml", "backup_wrong_root.xml",
                                     "backup_channel_without_name.xml", "scheme_channel_without_preset.xml"};
  for (const SavesBack& m : models) {
    EXPECT_EQ(m.save(), kXmlNoPath) << m.name << ": saved before any load";
    for (const char* broken : brokenFiles) {
      StoreScratch scratch;
      // The model gets a copy, so a save that wrongly went through would damage the scratch file
      // and not the fixture. The bytes are read before the load to have something to compare with.
      const std::string path = scratch.CopyFixture(broken);
      const QByteArray before = readBytes(path);
      if (m.load(path.c_str()) == kXmlOk)
        continue;  // this file is a good one for that model
      EXPECT_EQ(m.save(), kXmlNoPath) << m.name << " over " << broken;
      EXPECT_EQ(readBytes(path), before) << m.name << " over " << broken;
    }
    StoreScratch scratch;
    const std::string fresh = scratch.Path("fresh.xml");
    // Same code as for malformed XML, yet the save after it must succeed. The load result alone
    // therefore does not tell whether saving is possible.
    EXPECT_EQ(m.load(fresh.c_str()), kXmlFileFailed) << m.name;
    EXPECT_EQ(m.save(), kXmlOk) << m.name << ": a first save makes the missing file";
    // Loading the file just written shows that even a model without records saves a document its
    // own loader accepts.
    EXPECT_EQ(m.load(fresh.c_str()), kXmlOk) << m.name;
    EXPECT_EQ(m.save(), kXmlOk) << m.name;
  }
}
