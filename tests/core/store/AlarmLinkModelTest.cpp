/*
 * Checks the alarm link model: devices are keyed by id, channel and channel type, a device holds
 * links by alarm type, and a link carries an ordered list of policies. Models are built in memory
 * or loaded from an XML file, then read back through the model's own lookups. The tests pin down
 * the save and load round trip, what remains after a faulty file, and how duplicates and copies
 * behave.
 */
#include "StoreTestSupport.h"

#include "store/AlarmLinkModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A result of 0 means that p was filled in; another result ends the walk, right at the start for
// an empty list.
std::vector<AlarmLinkPolicy> policiesOf(CAlarmLinkEntry* link)
{
  std::vector<AlarmLinkPolicy> out;
  AlarmLinkPolicy p;
  for (int more = link->FirstPolicy(p); more == 0; more = link->NextPolicy(p))
    out.push_back(p);
  return out;
}

bool samePolicy(const AlarmLinkPolicy& a, const AlarmLinkPolicy& b)
{
  return a.deviceId == b.deviceId && a.channel == b.channel && a.presetPoint == b.presetPoint &&
         a.window == b.window && a.stayTime == b.stayTime && a.decoder == b.decoder &&
         a.decoderChannel == b.decoderChannel;
}

}  // namespace

TEST(AlarmLinkModel, SaveThenLoadGivesTheSameLinks)
{
  StoreScratch scratch;
  const std::string path = scratch.Path("alarmlink.xml");
  CAlarmLinkModel model;
  // 4000000000 is above 2147483647, the largest signed 32-bit number, so this id and the decoder
  // id below show whether ids stay unsigned through the file.
  CAlarmLinkEntry* motion = model.CreateDevice(4000000000u, 3, 1)->CreateLink(kAlarmMotionDetect);
  motion->alarmRecord = 1;
  motion->emap = 1;
  motion->sound = 1;
  motion->timeBefore = 5;
  motion->timeAfter = 30;
  const AlarmLinkPolicy first{2147483647u, 1, 2, 3, 40, 4000000001u, 5};
  const AlarmLinkPolicy second{7, 0, -1, 0, 0, 0, 0};
  motion->AddPolicy(first);
  motion->AddPolicy(second);
  model.CreateDevice(12, 0, 0)->CreateLink(kAlarmSensor)->capture = 1;
  AlarmSetEntry* set = model.CreateAlarmSet(kAlarmVideoLost);
  set->enable = 1;
  // The two escaped bytes are one UTF-8 letter; the file must hold the same bytes, as its header
  // names UTF-8.
  strcpy(set->soundPath, "/snd/\xC3\xA9.wav");
  ASSERT_EQ(model.Save(path.c_str()), kXmlOk);

  CAlarmLinkModel loaded;
  ASSERT_EQ(loaded.Load(path.c_str()), kXmlOk);
  ASSERT_EQ(loaded.DeviceCount(), 2);
  CAlarmLinkEntry* back = CAlarmLinkModel::FindByType(loaded.GetLink(4000000000u, 3, 1), kAlarmMotionDetect);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->alarmRecord, 1);
  EXPECT_EQ(back->emap, 1);
  EXPECT_EQ(back->capture, 0);
  EXPECT_EQ(back->sound, 1);
  EXPECT_EQ(back->timeBefore, 5);
  EXPECT_EQ(back->timeAfter, 30);
  const auto policies = policiesOf(back);
  ASSERT_EQ(policies.size(), 2u);
  EXPECT_TRUE(samePolicy(policies[0], first));
  EXPECT_TRUE(samePolicy(policies[1], second));
  EXPECT_EQ(CAlarmLinkModel::FindByType(loaded.GetLink(12, 0, 0), kAlarmSensor)->capture, 1);
  // Global settings are written but loading never reads them back.
  EXPECT_EQ(loaded.FindAlarmSet(kAlarmVideoLost), nullptr);
  const QByteArray text = readBytes(path);
  EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  EXPECT_TRUE(text.contains("<VideoLost Enable=\"1\" Sound=\"0\" Capture=\"0\" SoundPath=\"/snd/\xC3\xA9.wav\"/>"));
  EXPECT_TRUE(text.contains("<AlarmDevice DevID=\"12\" Channel=\"0\" ChannelType=\"0\">"));
  // Keys order as text: 12:0:0 before 4000000000:3:1.
  EXPECT_LT(text.indexOf("DevID=\"12\""), text.indexOf("DevID=\"4000000000\""));
}

TEST(AlarmLinkModel, QuirksOfTheFileAreReadAsWritten)
{
  CAlarmLinkModel model;
  ASSERT_EQ(model.Load(fixturePath("alarmlink_quirks.xml").c_str()), kXmlOk);
  ASSERT_EQ(model.DeviceCount(), 2);
  CAlarmDeviceEntry* device = model.GetLink(2, 0, 0);
  ASSERT_NE(device, nullptr);
  EXPECT_FALSE(device->HasLink(kAlarmSensor)) << "the later AlarmDevice of one key replaces the earlier";
  CAlarmLinkEntry* shelter = CAlarmLinkModel::FindByType(device, kAlarmVideoShelter);
  ASSERT_NE(shelter, nullptr);
  EXPECT_EQ(shelter->alarmRecord, 1) << "only the first element of a type is read";
  EXPECT_EQ(shelter->timeBefore, 12);
  EXPECT_EQ(shelter->timeAfter, -3);
  EXPECT_EQ(shelter->emap, 7);
  EXPECT_EQ(shelter->capture, 0);
  // 70000 does not fit 16 bits: 70000 - 65536 leaves 4464.
  EXPECT_EQ(shelter->sound, static_cast<int16_t>(70000));
  EXPECT_TRUE(model.HasDevice(12, 0, 0));
}

TEST(AlarmLinkModel, AMissingAttributeKeepsWhatWasReadBeforeIt)
{
  CAlarmLinkModel model;
  // The load ends with an error but keeps what came before. The link of device 13 stays with its
  // own times, while the incomplete policy is not added to it.
  ASSERT_EQ(model.Load(fixturePath("alarmlink_policy_without_decoder_channel.xml").c_str()), kAlarmLinkNoAttribute);
  EXPECT_EQ(model.DeviceCount(), 2);
  EXPECT_EQ(CAlarmLinkModel::FindByType(model.GetLink(12, 0, 0), kAlarmMotionDetect)->timeAfter, 30);
  CAlarmLinkEntry* lost = CAlarmLinkModel::FindByType(model.GetLink(13, 1, 0), kAlarmVideoLost);
  ASSERT_NE(lost, nullptr);
  EXPECT_EQ(lost->timeBefore, 7);
  EXPECT_TRUE(lost->IsEmpty());
  EXPECT_FALSE(model.HasDevice(15, 0, 0));
}

TEST(AlarmLinkModel, PolicyListAndCopies)
{
  CAlarmLinkEntry link(kAlarmVideoLost);
  EXPECT_EQ(link.timeBefore, 10);
  EXPECT_EQ(link.timeAfter, 60);
  AlarmLinkPolicy out;
  EXPECT_EQ(link.FirstPolicy(out), -1);
  link.AddPolicy({1, 1, 0, 0, 0, 0, 0});
  link.AddPolicy({1, 2, 0, 0, 0, 0, 0});
  // Adding does not look for an equal device and channel, so the list now holds 1:1, 1:2 and 1:1
  // again. Find and remove take the first match: after 1:2 gets preset 5 and the first 1:1 goes,
  // presets 5 and 9 remain in that order.
  link.AddPolicy({1, 1, 9, 0, 0, 0, 0});
  ASSERT_EQ(link.FindPolicy(1, 1, out), 0);
  EXPECT_EQ(out.presetPoint, 0) << "the first of two equal keys";
  EXPECT_EQ(link.UpdatePolicy({1, 2, 5, 0, 0, 0, 0}), 0);
  EXPECT_EQ(link.UpdatePolicy({9, 9, 5, 0, 0, 0, 0}), -1);
  EXPECT_EQ(link.RemovePolicy(1, 1), 0);
  EXPECT_EQ(link.RemovePolicy(3, 3), -1);
  const auto rest = policiesOf(&link);
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_EQ(rest[0].presetPoint, 5);
  EXPECT_EQ(rest[1].presetPoint, 9);

  CAlarmLinkModel model;
  model.CreateDevice(1, 0, 0)->CreateLink(kAlarmSensor)->AddPolicy({3, 0, 0, 0, 0, 0, 0});
  model.CreateAlarmSet(kAlarmSensor)->sound = 1;
  auto clone = model.Clone();
  // The clone's policy must outlive this, which it can only do if the clone has links of its own
  // instead of sharing the original's.
  model.GetLink(1, 0, 0)->CreateLink(kAlarmSensor);  // replaces the original's link
  EXPECT_FALSE(CAlarmLinkModel::FindByType(clone->GetLink(1, 0, 0), kAlarmSensor)->IsEmpty());
  EXPECT_EQ(clone->FindAlarmSet(kAlarmSensor)->sound, 1);
  // The failed copy must leave the model's contents alone, since the first removal below still has
  // to find the device.
  EXPECT_EQ(model.CopyFrom(nullptr), -1);
  EXPECT_EQ(model.RemoveDevice(1, 0, 0), 0);
  EXPECT_EQ(model.RemoveDevice(1, 0, 0), -1);
  EXPECT_EQ(model.RemoveAlarmSet(kAlarmSensor), 0);
  EXPECT_EQ(model.RemoveAlarmSet(kAlarmSensor), -1);
}
