// The tour and view-project exports after a real login: results of every
// call, views made from the live windows that are open, and the start-up
// that loads each user's projects from that user's folder.
#include <QDir>
#include <QFile>

#include <cstring>

#include "HubTestSupport.h"
#include "TarskClient.h"
#include "TarskRecords.h"
#include "frame/ClientContext.h"
#include "frame/PlayWndInfo.h"
#include "store/CoreSettings.h"
#include "store/DataHub.h"

namespace {

// Builds a zeroed tour with one filled window, number 2: valid, device 7, channel 1, stream 0. The
// key stays 0 until an append writes it into the record.
Tarsk_ProjectInfo makeTour(const char* name, int32_t stayTime)
{
  Tarsk_ProjectInfo tour;
  std::memset(&tour, 0, sizeof tour);
  // Copies at most one byte less than the field holds, so the zero from memset ends even a name
  // that is too long.
  std::strncpy(tour.Tour.Name, name, sizeof tour.Tour.Name - 1);
  tour.Tour.StayTime = stayTime;
  tour.Tour.WindowMode = 4;
  tour.Tour.Windows[2] = {1, {0, 0, 0}, 7, 1, 0};
  return tour;
}

class ProjectExportsTest : public HubHomeTest {
protected:
  void SetUp() override
  {
    HubHomeTest::SetUp();
    LogIn("admin", CCoreSettings::kDefaultAdminPassword);
  }
  // Login and wait belong together: the start-up loads the user's projects, so a test that looked
  // at them before WaitStartUp returned could find them missing.
  void LogIn(const char* user, const char* password)
  {
    ASSERT_EQ(Tarsk_Client_UserLogin(user, password, 0, nullptr), 1);
    ASSERT_TRUE(CDataHub::GetInstance()->WaitStartUp(kStartUpWaitMs));
  }
  // Registers live windows 0..count-1 and opens those listed, window w
  // showing device 10 + w, channel w, sub stream.
  static void OpenWindows(int count, std::initializer_list<int> open)
  {
    // Registering leaves a window closed, and the second loop opens some of them. OpenWindows(8,
    // {1, 3}) leaves 0, 2 and 4 to 7 registered but idle.
    for (int w = 0; w < count; ++w)
      ASSERT_EQ(Tarsk_Client_CreatePlayWindow(w, 0x1000 + w, 0), 0);
    for (int w : open) {
      CPlayWndInfo* window = CClientContext::GetInstance()->GetLiveWindow(w);
      ASSERT_NE(window, nullptr);
      window->SetDeviceId(10 + w);
      window->SetChannel(w);
      window->SetStream(1);
      window->SetOpen(1);
    }
  }
};

TEST_F(ProjectExportsTest, ToursAreListedChangedAndRemovedThroughTheExports)
{
  Tarsk_ProjectInfo out;
  EXPECT_EQ(Tarsk_Client_GetTourProjectsCount(), 0);
  // An empty list answers -2, the same code that ends a walk, while -1 stands for a null argument.
  EXPECT_EQ(Tarsk_Client_GetFirstTourProject(&out), -2);
  EXPECT_EQ(Tarsk_Client_AppendTourProject(nullptr), -1);

  Tarsk_ProjectInfo first = makeTour("Gate's round", 10);
  Tarsk_ProjectInfo second = makeTour("Yard", 20);
  ASSERT_EQ(Tarsk_Client_AppendTourProject(&first), 1);
  ASSERT_EQ(Tarsk_Client_AppendTourProject(&second), 1);
  // The append writes the new key into the caller's record.
  EXPECT_EQ(first.Tour.Index, 1);
  EXPECT_EQ(second.Tour.Index, 2);
  EXPECT_EQ(Tarsk_Client_GetTourProjectsCount(), 2);

  ASSERT_EQ(Tarsk_Client_GetFirstTourProject(&out), 1);
  EXPECT_STREQ(out.Tour.Name, "Gate's round");
  ASSERT_EQ(Tarsk_Client_GetNextTourProject(&out), 1);
  EXPECT_EQ(out.Tour.StayTime, 20);
  EXPECT_EQ(out.Tour.Windows[2].DeviceId, 7);
  EXPECT_EQ(Tarsk_Client_GetNextTourProject(&out), -2);

  Tarsk_ProjectInfo changed = makeTour("Yard at night", 30);
  EXPECT_EQ(Tarsk_Client_EditTourProject(2, &changed), 1);
  // A key that is not held gives 0, distinct from the -1 for null.
  EXPECT_EQ(Tarsk_Client_EditTourProject(5, &changed), 0);
  EXPECT_EQ(Tarsk_Client_EditTourProject(2, nullptr), -1);
  ASSERT_EQ(Tarsk_Client_GetTourProject(2, &out), 1);
  EXPECT_STREQ(out.Tour.Name, "Yard at night");
  // The record was built with Index 0, so this 2 comes from the key passed to the edit.
  EXPECT_EQ(out.Tour.Index, 2);
  EXPECT_EQ(Tarsk_Client_GetTourProject(5, &out), 0);
  EXPECT_EQ(Tarsk_Client_GetTourProject(2, nullptr), -1);

  EXPECT_EQ(Tarsk_Client_RemoveTourProject(1), 1);
  EXPECT_EQ(Tarsk_Client_GetTourProjectsCount(), 1);
  EXPECT_EQ(Tarsk_Client_GetFirstTourProject(nullptr), -1);
  EXPECT_EQ(Tarsk_Client_GetNextTourProject(nullptr), -1);
}

struct CreateCase {
  const char* name;
  const char* viewName;
  int32_t first;
  int32_t count;
  int32_t result;
};

TEST_F(ProjectExportsTest, CreatingAViewChecksItsArgumentsAndTheOpenWindows)
{
  OpenWindows(8, {1, 3});
  ASSERT_EQ(Tarsk_Client_CreateViewProject("Front", 0, 4), 1);
  // The order matters: the last case succeeds with id 2, right after Front, which shows that the
  // refused calls stored nothing. It also shows that one open window is enough, since 8 to 63 are
  // not even registered. At the limits, 490 + 10 gives 500 and is already refused, and 0x7ffffff0
  // + 0x20 is 2147483664, above the largest int32 of 2147483647, where a plain int32 sum could
  // wrap to a negative number and slip under the limit.
  const CreateCase cases[] = {
      {"a name that exists", "Front", 0, 4, TARSK_CLIENT_ERROR_VIEW_NAMEHASEXIST},
      {"no window of the range is open", "Back", 4, 4, TARSK_CLIENT_ERROR_WINDOW_IDLE},
      {"no window at all", "Back", 0, 0, TARSK_CLIENT_ERROR_WINDOW_IDLE},
      {"windows that are not registered", "Back", 100, 10, TARSK_CLIENT_ERROR_WINDOW_IDLE},
      {"a null name", nullptr, 0, 4, TARSK_CLIENT_ERROR_INVALID_PARAM},
      {"a negative first window", "Back", -1, 4, TARSK_CLIENT_ERROR_INVALID_PARAM},
      {"a negative count", "Back", 0, -1, TARSK_CLIENT_ERROR_INVALID_PARAM},
      {"first + count reaching 500", "Back", 490, 10, TARSK_CLIENT_ERROR_INVALID_PARAM},
      {"first + count past the int32 range", "Back", 0x7ffffff0, 0x20, TARSK_CLIENT_ERROR_INVALID_PARAM},
      {"more windows than a view holds", "Back", 0, 65, TARSK_CLIENT_ERROR_INVALID_PARAM},
      {"as many windows as a view holds", "All", 0, 64, 2},
  };
  for (const CreateCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Tarsk_Client_CreateViewProject(c.viewName, c.first, c.count), c.result);
  }

  Tarsk_ProjectInfo view;
  ASSERT_EQ(Tarsk_Client_GetViewProject(1, &view), 1);
  EXPECT_STREQ(view.View.Name, "Front");
  EXPECT_EQ(view.View.WindowMode, 4);
  // Windows 1 and 3 were open when the view was made; closed windows and the slots past the count
  // stay zero. Window 3 is kept as device 13, channel 3, stream 1.
  for (int i = 0; i < TARSK_PROJECT_WINDOWS; ++i) {
    SCOPED_TRACE(i);
    const Tarsk_ProjectWindow& entry = view.View.Windows[i];
    const bool open = i == 1 || i == 3;
    EXPECT_EQ(entry.Valid, open ? 1 : 0);
    EXPECT_EQ(entry.DeviceId, open ? 10 + i : 0);
    EXPECT_EQ(entry.Channel, open ? i : 0);
    EXPECT_EQ(entry.Stream, open ? 1 : 0);
  }
  ASSERT_EQ(Tarsk_Client_GetViewProject(2, &view), 1);
  // WindowMode is the count passed to the call, 4 for Front and 64 here, however few windows were
  // open.
  EXPECT_EQ(view.View.WindowMode, 64);
  EXPECT_EQ(Tarsk_Client_GetViewProject(3, &view), 0);
  EXPECT_EQ(Tarsk_Client_GetViewProject(1, nullptr), -1);
}

TEST_F(ProjectExportsTest, ViewsAreWalkedAndRemoved)
{
  OpenWindows(2, {0});
  ASSERT_EQ(Tarsk_Client_CreateViewProject("One", 0, 1), 1);
  ASSERT_EQ(Tarsk_Client_CreateViewProject("Two", 0, 2), 2);
  Tarsk_ProjectInfo view;
  ASSERT_EQ(Tarsk_Client_GetFirstViewProject(&view), 1);
  EXPECT_STREQ(view.View.Name, "One");
  ASSERT_EQ(Tarsk_Client_GetNextViewProject(&view), 1);
  EXPECT_STREQ(view.View.Name, "Two");
  EXPECT_EQ(Tarsk_Client_GetNextViewProject(&view), -2);
  EXPECT_EQ(Tarsk_Client_GetFirstViewProject(nullptr), -1);

  EXPECT_EQ(Tarsk_Client_RemoveViewProject(1), 1);
  // Removing an id that is already gone still counts as success.
  EXPECT_EQ(Tarsk_Client_RemoveViewProject(1), 1);
  ASSERT_EQ(Tarsk_Client_GetFirstViewProject(&view), 1);
  // The view made next gets id 3, one above the held 2; the freed id 1 is not filled.
  EXPECT_STREQ(view.View.Name, "Two");
  // The name is free again.
  EXPECT_EQ(Tarsk_Client_CreateViewProject("One", 0, 1), 3);
}

// Each login's start-up loads that user's tours and views from the user's
// own folder; nothing of one user shows for another.
TEST_F(ProjectExportsTest, EachUsersStartUpLoadsThatUsersProjects)
{
  ASSERT_GT(Tarsk_Client_AddUser("bob", "pw", 1), 0);
  OpenWindows(1, {0});
  Tarsk_ProjectInfo tour = makeTour("admin's tour", 10);
  ASSERT_EQ(Tarsk_Client_AppendTourProject(&tour), 1);
  ASSERT_EQ(Tarsk_Client_CreateViewProject("admin's view", 0, 1), 1);

  LogIn("bob", "pw");
  EXPECT_EQ(Tarsk_Client_GetTourProjectsCount(), 0);
  Tarsk_ProjectInfo out;
  // Nothing of admin's stays in memory after the change of user.
  EXPECT_EQ(Tarsk_Client_GetFirstViewProject(&out), -2);
  // Both files are there before bob has stored a project.
  EXPECT_TRUE(QFile::exists(Home() + QStringLiteral("/data/users/bob/tour.db")));
  EXPECT_TRUE(QFile::exists(Home() + QStringLiteral("/data/users/bob/view.db")));
  // bob's names do not collide with admin's.
  EXPECT_EQ(Tarsk_Client_CreateViewProject("admin's view", 0, 1), 1);

  LogIn("admin", CCoreSettings::kDefaultAdminPassword);
  // Bob's login dropped this tour from memory, so it has been read from admin's folder again.
  ASSERT_EQ(Tarsk_Client_GetFirstTourProject(&out), 1);
  EXPECT_STREQ(out.Tour.Name, "admin's tour");
  ASSERT_EQ(Tarsk_Client_GetFirstViewProject(&out), 1);
  EXPECT_STREQ(out.View.Name, "admin's view");
  EXPECT_EQ(Tarsk_Client_GetNextViewProject(&out), -2);
}

}  // namespace
