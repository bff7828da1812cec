// The alarm handle between the dispatcher and the event callback: device
// alarms (notification 2) come out as class-8 events in arrival order.
#include <cstring>

#include "ModuleTestSupport.h"
#include "frame/ClientContext.h"
#include "modules/AlarmHandle.h"

namespace {

AppMessage DeviceAlarm(int32_t device, int32_t channel, int32_t kind, int32_t third, intptr_t time)
{
  AppMessage m;
  // Clears the parameters that the lines below leave unset.
  std::memset(&m, 0, sizeof m);
  m.Type = CAlarmHandle::kTypeDeviceAlarm;
  m.Kind = MessageKind_Notification;
  m.DeviceId = device;
  m.Param0 = channel;
  m.Param1 = kind;
  m.Param2 = third;
  m.Param6 = time;
  return m;
}

using AlarmHandleTest = ModuleTest;

TEST_F(AlarmHandleTest, ThreeAlarmsArriveAsThreeClassEightEventsInOrder)
{
  InitLibrary();
  CClientContext* context = CClientContext::GetInstance();
  const struct {
    int32_t device, channel, kind, third;
    intptr_t time;
  } alarms[] = {{5, 0, 2, 11, 1700000001}, {5, 3, 1, 12, 1700000002}, {9, 1, 4, 13, 1700000003}};
  for (const auto& a : alarms)
    context->PushAppMessage(DeviceAlarm(a.device, a.channel, a.kind, a.third, a.time));

  // The events need not be there when PushAppMessage returns, so the test waits for the third
  // before it looks at any.
  ASSERT_TRUE(m_log.WaitForClassCount(8, 3, 5000));
  std::vector<SeenEvent> classEight;
  for (const SeenEvent& e : m_log.Snapshot())
    if (e.eventClass == 8)
      classEight.push_back(e);
  ASSERT_EQ(classEight.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // The event reorders the message: its code is the kind, and v holds device, channel, time and
    // third. The first alarm arrives as code 2 with v = 5, 0, 1700000001, 11.
    EXPECT_EQ(classEight[i].code, alarms[i].kind) << i;
    EXPECT_EQ(classEight[i].v[0], alarms[i].device) << i;
    EXPECT_EQ(classEight[i].v[1], alarms[i].channel) << i;
    EXPECT_EQ(classEight[i].v[2], alarms[i].time) << i;
    EXPECT_EQ(classEight[i].v[3], alarms[i].third) << i;
  }
}

TEST_F(AlarmHandleTest, MessagesOfOtherTypesAreDroppedWithoutOutput)
{
  InitLibrary();
  AppMessage other = DeviceAlarm(5, 0, 2, 0, 1);
  other.Type = 7;
  // Goes straight to the handle, past the context. This message has kind 2 and the marker kind 1,
  // so an event with code 2 could come only from the message that should be dropped.
  CAlarmHandle::GetInstance()->PushMessage(other);
  CAlarmHandle::GetInstance()->PushMessage(DeviceAlarm(6, 2, 1, 0, 2));
  ASSERT_TRUE(m_log.WaitForCount(8, 1, 1, 5000));
  // The marker alarm came after the dropped message; nothing else follows it.
  ASSERT_EQ(m_log.Count(8, 2), 0);
}

TEST_F(AlarmHandleTest, NoAlarmEventFollowsUnInit)
{
  InitLibrary();
  for (int i = 0; i < 50; ++i)
    CAlarmHandle::GetInstance()->PushMessage(DeviceAlarm(1, 0, 2, 0, i));
  ASSERT_EQ(Tarsk_Client_UnInit(), 0);
  // Counted after UnInit returns, because alarms delivered before that are allowed.
  const size_t after = m_log.Snapshot().size();
  // The predicate never holds, so this is a plain wait that gives a late event time to show up.
  m_log.WaitFor([](const SeenEvent&) { return false; }, 200);
  EXPECT_EQ(m_log.Snapshot().size(), after);
}

}  // namespace
