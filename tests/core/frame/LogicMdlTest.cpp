// The router, driven turn by turn on the test's thread with its modules not
// started, so that each module's queue shows what reached it.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "frame/LogicMdl.h"

namespace {

// The modules whose queues are inspected. The router itself is not among them, so a message it
// keeps must show up in none of these queues.
const int32_t kAllModules[] = {ModuleId_Monitor, ModuleId_DevControl, ModuleId_PlayBack,
                               ModuleId_Configure, ModuleId_LoginDevice};

// A destination of ModuleId_Logic means that the router keeps the request and no module gets it.
struct RouteCase {
  const char* name;
  int32_t type;
  int32_t destination;
};

// Each module's range is tested at both ends and just outside, where an off-by-one in a comparison
// would show: 199 still goes to live view, 200 and 201 stay with the router, and 202 is the first
// for device login.
const RouteCase kRoutes[] = {
    {"below_live_view_is_router", 151, ModuleId_Logic},
    {"first_live_view", 152, ModuleId_Monitor},
    {"last_live_view", 199, ModuleId_Monitor},
    {"gap_200_is_router", 200, ModuleId_Logic},
    {"gap_201_is_router", 201, ModuleId_Logic},
    {"first_device_login", 202, ModuleId_LoginDevice},
    {"last_device_login", 249, ModuleId_LoginDevice},
    {"gap_250_is_router", 250, ModuleId_Logic},
    {"gap_251_is_router", 251, ModuleId_Logic},
    {"first_configuration", 252, ModuleId_Configure},
    {"last_configuration", 349, ModuleId_Configure},
    {"gap_350_is_router", 350, ModuleId_Logic},
    {"gap_351_is_router", 351, ModuleId_Logic},
    {"first_device_control", 352, ModuleId_DevControl},
    {"last_device_control", 399, ModuleId_DevControl},
    {"gap_400_is_router", 400, ModuleId_Logic},
    {"gap_401_is_router", 401, ModuleId_Logic},
    {"first_playback", 402, ModuleId_PlayBack},
    {"last_playback", 499, ModuleId_PlayBack},
    {"from_500_is_router", 500, ModuleId_Logic},
    {"disconnect_101_is_router", 101, ModuleId_Logic},
};

class RouteTest : public FrameTest, public ::testing::WithParamInterface<RouteCase> {};

// RunTurn returning 1 with an empty router queue afterwards means the request was handled in a
// single turn. Every module is then looked at, not just the expected one, so a request delivered
// twice or to a second module fails too.
TEST_P(RouteTest, RequestFromAppReachesOnlyTheModuleOfItsType)
{
  const RouteCase& c = GetParam();
  CLogicMdl router;
  AppMessage request = MakeAppMessage(c.type, MessageKind_Request);
  request.Id = 77;
  router.PostFromApp(request);
  EXPECT_EQ(router.RunTurn(), 1);
  EXPECT_EQ(router.QueueLength(), 0);

  for (int32_t id : kAllModules) {
    CProcessBase* module = router.Module(id);
    if (id != c.destination) {
      EXPECT_EQ(module->QueueLength(), 0) << "module " << id;
      continue;
    }
    ModuleMessage got;
    ASSERT_EQ(module->TakeQueued(got), 0);
    EXPECT_EQ(got.App.Type, c.type);
    EXPECT_EQ(got.App.Id, 77);
    EXPECT_EQ(got.Source, ModuleId_App);
    EXPECT_EQ(got.Destination, c.destination);
    EXPECT_EQ(module->QueueLength(), 0);
  }
  // A request the router keeps for itself is never answered.
  EXPECT_EQ(router.QueueLength(), 0);
}

// The row's name becomes part of the test's name, so it may contain only letters, digits and
// underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(TypeBoundaries, RouteTest, ::testing::ValuesIn(kRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

// The kind matters as much as the type: a request of type 101 stays with the router, as the table
// above shows, but a notification of the same type is turned into two new ones. They keep the
// device id and name the router as their source, not the app side.
TEST_F(FrameTest, DisconnectNotificationGivesOne175ToLiveViewAndOne354ToDeviceControl)
{
  CLogicMdl router;
  AppMessage note = MakeAppMessage(101, MessageKind_Notification);
  note.DeviceId = 7;
  router.PostFromApp(note);
  ASSERT_EQ(router.RunTurn(), 1);

  struct Expect {
    int32_t module;
    int32_t type;
  };
  for (Expect e : {Expect{ModuleId_Monitor, 175}, Expect{ModuleId_DevControl, 354}}) {
    CProcessBase* module = router.Module(e.module);
    ASSERT_EQ(module->QueueLength(), 1) << "module " << e.module;
    ModuleMessage got;
    ASSERT_EQ(module->TakeQueued(got), 0);
    EXPECT_EQ(got.App.Type, e.type);
    EXPECT_EQ(got.App.Kind, MessageKind_Notification);
    EXPECT_EQ(got.App.DeviceId, 7);
    EXPECT_EQ(got.Source, ModuleId_Logic);
    EXPECT_EQ(got.Destination, e.module);
  }
  for (int32_t id : {ModuleId_PlayBack, ModuleId_Configure, ModuleId_LoginDevice})
    EXPECT_EQ(router.Module(id)->QueueLength(), 0) << "module " << id;
  EXPECT_EQ(router.QueueLength(), 0);
}

// The flood of 1000 messages is addressed to playback, and the two for the app side are queued
// behind it. The types 400 and 401 lie outside playback's range, so their arrival there shows that
// messages from modules are routed by destination and not by type.
TEST_F(FrameTest, RouterForwardsToTheAppSideInArrivalOrderDuringAFlood)
{
  struct Seen {
    std::vector<int32_t> types;
  } seen;
  CLogicMdl router;
  router.SetAppCallback(
      [](const ModuleMessage& m, intptr_t user) {
        reinterpret_cast<Seen*>(user)->types.push_back(m.App.Type);
        return 0;
      },
      reinterpret_cast<intptr_t>(&seen));
  for (int i = 0; i < 1000; ++i)
    router.Post(MakeModuleMessage(400 + i % 2, MessageKind_Notification, ModuleId_Monitor, ModuleId_PlayBack));
  router.Post(MakeModuleMessage(1, MessageKind_Response, ModuleId_Monitor, ModuleId_App));
  router.Post(MakeModuleMessage(2, MessageKind_Notification, ModuleId_Monitor, ModuleId_App));
  // Runs until a turn no longer returns 1, which leaves nothing in the queue to forward.
  while (router.RunTurn() == 1) {
  }
  EXPECT_EQ(seen.types, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(router.Module(ModuleId_PlayBack)->QueueLength(), 1000);
}

}  // namespace
