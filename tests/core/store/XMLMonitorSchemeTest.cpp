/*
 * Round-trips monitor schemes through XML and checks what loading, saving and removing leave in
 * memory. A task holds numbered windows and a window holds channels, while projects refer to tasks
 * by id alone, so removing a task has to reach into the projects. Save takes no path of its own:
 * it writes to the one an earlier Load was given, which is why the writing tests call Load first.
 * Fixtures serve the reading and failure cases, and a StoreScratch path serves whatever is
 * written.
 */
#include "StoreTestSupport.h"

#include "store/XMLMonitorScheme.h"

#include <gtest/gtest.h>

TEST(XMLMonitorScheme, SaveThenLoadGivesTheSameScheme)
{
  StoreScratch scratch;
  const std::string path = scratch.Path("scheme.xml");
  XMLMonitorScheme scheme;
  // The file does not exist yet, so the load fails, but the scheme keeps the path and the Save
  // below can create the file.
  EXPECT_EQ(scheme.Load(path.c_str()), kXmlFileFailed);
  XMLTask* lobby = scheme.AddTask("lobby", 4);
  lobby->SetWindowCount(4);
  // The arguments are id, no, subStream, timeSpan and presetPos, as the checks after the reload
  // show. Slots 0 and 2 stay empty, so a load that packed the windows together would put channel
  // 12 in the wrong slot.
  lobby->GetWindow(1)->AddChannel(10, 1, 1, 30, 3);
  lobby->GetWindow(1)->AddChannel(11, 2, 0, 15, -1);
  lobby->GetWindow(3)->AddChannel(12, 0, 0, 0, -1);
  scheme.AddTask("empty", 9);
  XMLProject* night = scheme.AddProject("night");
  // The end time is the largest unsigned 32-bit value; reading it back through a signed 32-bit
  // number would change it.
  night->AddItemTask(1, 79200, 4294967295u);
  night->AddItemTask(2, 0, 3600);
  scheme.AddProject("day");
  ASSERT_EQ(scheme.Save(), kXmlOk);

  XMLMonitorScheme loaded;
  ASSERT_EQ(loaded.Load(path.c_str()), kXmlOk);
  // The counter holds the last id given out, not the next one: two tasks were added, so it stands
  // at 2.
  EXPECT_EQ(loaded.IdCreator(), 2);
  XMLTask* task = loaded.FindTaskById(1);
  ASSERT_NE(task, nullptr);
  EXPECT_STREQ(task->name, "lobby");
  EXPECT_EQ(task->windowCount, 4);
  const auto& channels = task->GetWindow(1)->Channels();
  ASSERT_EQ(channels.size(), 2u);
  EXPECT_EQ(channels[0]->id, 10);
  EXPECT_EQ(channels[0]->subStream, 1);
  EXPECT_EQ(channels[0]->timeSpan, 30);
  EXPECT_EQ(channels[0]->presetPos, 3);
  EXPECT_EQ(channels[1]->no, 2);
  EXPECT_EQ(channels[1]->presetPos, -1);
  EXPECT_EQ(task->GetWindow(3)->Channels().size(), 1u);
  EXPECT_TRUE(task->GetWindow(0)->Channels().empty());
  XMLTask* empty = loaded.FindTask("empty");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->windowCount, 9);
  XMLProject* project = loaded.FirstProject();
  ASSERT_NE(project, nullptr);
  EXPECT_STREQ(project->name, "night");
  XMLItemTask* item = project->FindItemTask(1, 79200);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->endTime, 4294967295u);
  EXPECT_EQ(project->FindItemTask(2, 0)->endTime, 3600u);
  // The walk goes on from FirstProject above; the item lookups in between must not move it. Each
  // NextProject call advances, so the next line already asks for a third project.
  EXPECT_STREQ(loaded.NextProject()->name, "day");
  EXPECT_EQ(loaded.NextProject(), nullptr);
}

TEST(XMLMonitorScheme, ATaskWithoutWindowObjectsWritesOnlyItsCount)
{
  StoreScratch scratch;
  const std::string path = scratch.Path("scheme.xml");
  XMLMonitorScheme scheme;
  scheme.Load(path.c_str());
  scheme.AddTask("plain", 16);
  ASSERT_EQ(scheme.Save(), kXmlOk);
  // Compared byte for byte: a task with no window objects is a single closed element, and with no
  // projects their section is left out as well.
  EXPECT_EQ(readBytes(path), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MonitorScheme>\n"
                                        "    <Tasks idCreator=\"1\">\n"
                                        "        <Task id=\"1\" name=\"plain\" windows=\"16\"/>\n"
                                        "    </Tasks>\n</MonitorScheme>\n"));
}

TEST(XMLMonitorScheme, WindowsOutsideTheLayoutAreSkipped)
{
  XMLMonitorScheme scheme;
  ASSERT_EQ(scheme.Load(fixturePath("scheme_tasks.xml").c_str()), kXmlOk);
  XMLTask* lobby = scheme.FindTaskById(2);
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->windowCount, 4);
  for (int slot = 0; slot < 4; ++slot)
    EXPECT_EQ(lobby->GetWindow(slot)->Channels().size(), slot == 1 ? 1u : 0u) << slot;
  EXPECT_EQ(lobby->GetWindow(4), nullptr);
  XMLTask* wall = scheme.FindTask("wall");
  ASSERT_NE(wall, nullptr);
  // The count of 70 is kept as read although it is over the 64-slot limit, and such a task has no
  // window to give, not even slot 0.
  EXPECT_EQ(wall->windowCount, 70);
  EXPECT_EQ(wall->GetWindow(0), nullptr);
  EXPECT_EQ(scheme.AddTask("next", 1)->id, 6);
}

// A count from a file far above the 64 slots is kept and written back as it
// was; the save looks at the slots a task has, not at every number below it.
TEST(XMLMonitorScheme, AHugeWindowCountFromAFileIsWrittenBackAtOnce)
{
  StoreScratch scratch;
  const std::string path = scratch.Path("scheme.xml");
  const QByteArray file("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MonitorScheme>\n"
                        "    <Tasks idCreator=\"1\">\n"
                        "        <Task id=\"1\" name=\"wall\" windows=\"2147483647\"/>\n"
                        "    </Tasks>\n</MonitorScheme>\n");
  writeBytes(path, file);
  XMLMonitorScheme scheme;
  ASSERT_EQ(scheme.Load(path.c_str()), kXmlOk);
  EXPECT_EQ(scheme.FindTask("wall")->windowCount, 2147483647);
  ASSERT_EQ(scheme.Save(), kXmlOk);
  EXPECT_EQ(readBytes(path), file);
}

TEST(XMLMonitorScheme, FailuresLeaveTheirText)
{
  // One scheme runs through all the cases, so the checks after the loop see what the last load
  // left behind.
  XMLMonitorScheme scheme;
  struct Case {
    const char* file;  // null for no path
    int result;
    const char* text;
  } cases[] = {
      {nullptr, kXmlNoPath, "Invalid Param"},
      {"not_well_formed.xml", kXmlFileFailed, "Load File Failed"},
      {"scheme_wrong_root.xml", kXmlNoRoot, "Not Found Root Node"},
      {"scheme_channel_without_preset.xml", kSchemeNoAttribute, "Not Found Attribute=[presetPos]"},
  };
  for (const Case& c : cases) {
    const std::string path = c.file ? fixturePath(c.file) : std::string();
    EXPECT_EQ(scheme.Load(c.file ? path.c_str() : nullptr), c.result) << c.text;
    EXPECT_STREQ(scheme.LastError(), c.text);
  }
  EXPECT_NE(scheme.FindTask("lobby"), nullptr) << "what was read before the missing attribute stays";
  // A failed load of a file that exists leaves no path to save to, so the partly read scheme
  // cannot overwrite that file. A missing file is different: its path is kept, as the first test
  // relies on.
  EXPECT_EQ(scheme.Save(), kXmlNoPath);
  EXPECT_STREQ(scheme.LastError(), "Invalid Param");
}

TEST(XMLMonitorScheme, RemovingATaskRemovesItsReferences)
{
  XMLMonitorScheme scheme;
  // Ids start at 1 in a new scheme, so a is 1 and b is 2. The checks after the removal use these
  // literals and no longer read through a.
  XMLTask* a = scheme.AddTask("a", 1);
  scheme.AddTask("b", 1);
  XMLProject* p = scheme.AddProject("p");
  XMLProject* q = scheme.AddProject("q");
  p->AddItemTask(a->id, 0, 10);
  p->AddItemTask(2, 10, 20);
  q->AddItemTask(a->id, 30, 40);
  EXPECT_EQ(scheme.RemoveTask("a"), 0);
  EXPECT_EQ(scheme.RemoveTask("a"), -1);
  EXPECT_FALSE(p->HasItemTask(1, 0));
  EXPECT_TRUE(p->HasItemTask(2, 10));
  EXPECT_EQ(q->FirstItemTask(), nullptr);
  EXPECT_EQ(scheme.RemoveTaskById(2), 0);
  EXPECT_EQ(p->FirstItemTask(), nullptr);
  // Unlike RemoveTask, removing a project that is not there counts as success; only a null name is
  // refused.
  EXPECT_EQ(scheme.RemoveProject("none"), 0);
  EXPECT_EQ(scheme.RemoveProject(nullptr), -1);
}

TEST(XMLMonitorScheme, WindowRotationWrapsRound)
{
  XMLWindow window(0);
  EXPECT_EQ(window.RotateChannel(false), nullptr);
  XMLChannel* first = window.AddChannel(1, 0, 0, 0, -1);
  XMLChannel* second = window.AddChannel(2, 0, 0, 0, -1);
  EXPECT_EQ(window.RotateChannel(false), first);
  // With two channels, one step reaches the second and the next step comes back round to the
  // first.
  EXPECT_EQ(window.RotateChannel(true), second);
  EXPECT_EQ(window.RotateChannel(true), first);
  XMLTask task(1, "t", 0);
  ASSERT_EQ(task.ResizeWindows(3), 0);
  EXPECT_NE(task.GetWindow(2), nullptr);
  ASSERT_EQ(task.ResizeWindows(1), 0);
  EXPECT_EQ(task.GetWindow(1), nullptr);
  // 64 windows is the most a resize accepts. A refused resize changes nothing, so the count stays
  // at the 1 set just before.
  EXPECT_EQ(task.ResizeWindows(65), -1);
  EXPECT_EQ(task.windowCount, 1);
}
