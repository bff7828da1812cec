/*
 * Keeps the tasks and projects of a scheme in memory and converts them to an XML tree and back.
 * Load empties both lists and parses tasks first, then projects; Save builds a fresh tree from the
 * lists and writes it to the path that Load stored. Projects refer to tasks by id alone, so
 * removing a single task also strips its references from the projects. Failures of Load and Save
 * put a text in m_lastError beside the returned code.
 */
#include "store/XMLMonitorScheme.h"

#include "store/ListCursor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using Xml = CXmlDocumentFile;

namespace {

// The compare is bounded by the field size, so it does not run past held even if the field had no
// terminator. A wanted name that could not fit with its terminator is no match: for a 64-byte
// field, 63 bytes is the longest that can match.
bool sameName(const char* held, size_t size, const char* wanted)
{
  return strncmp(held, wanted, size) == 0 && strlen(wanted) < size;
}

}  // namespace

// Hands the code back so that a caller can record the text and return in one statement; snprintf
// cuts a longer text to 1023 bytes.
int XMLMonitorScheme::Fail(int result, const char* text)
{
  snprintf(m_lastError, sizeof m_lastError, "%s", text);
  return result;
}

int XMLMonitorScheme::MissingAttribute(const char* name)
{
  snprintf(m_lastError, sizeof m_lastError, "Not Found Attribute=[%s]", name);
  return kSchemeNoAttribute;
}

int XMLMonitorScheme::Load(const char* path)
{
  if (Xml::IsNoPath(path))
    return Fail(kXmlNoPath, "Invalid Param");
  // From here on the old content is gone whatever the load returns, while a path refused above
  // leaves the scheme untouched.
  ClearProjects();
  ClearTasks();
  if (!m_path.Store(path))
    return Fail(kXmlNoPath, "Invalid Param");
  return m_path.LoadDocument([this](const XMLDocument& doc) { return ParseDocument(doc); },
                             [this](int result) { Fail(result, "Load File Failed"); });
}

int XMLMonitorScheme::Save()
{
  XMLDocument doc;
  const int built = BuildDocument(doc);
  if (built != kXmlOk)
    return Fail(built, "Packet XML Failed");
  const int saved = m_path.SaveDocument(doc);
  if (saved == kXmlNoPath)
    return Fail(saved, "Invalid Param");
  if (saved != kXmlOk)
    return Fail(saved, "Save File Failed");
  return kXmlOk;
}

// Adds to the lists without clearing them, so a caller other than Load has to empty the scheme
// first if it wants only the document's content. Both sections may be absent. An error ends the
// parse at once and leaves what was read before it in the lists.
int XMLMonitorScheme::ParseDocument(const XMLDocument& doc)
{
  const XMLElement* root = doc.FirstChildElement("MonitorScheme");
  if (!root)
    return Fail(kXmlNoRoot, "Not Found Root Node");
  if (const XMLElement* tasks = root->FirstChildElement("Tasks")) {
    const int parsed = ParseTasks(tasks);
    if (parsed != kXmlOk)
      return parsed;
  }
  if (const XMLElement* projects = root->FirstChildElement("Projects"))
    return ParseProjects(projects);
  return kXmlOk;
}

int XMLMonitorScheme::ParseTasks(const XMLElement* tasks)
{
  // Restoring the last id given lets numbering go on from the file: with idCreator 7 the next
  // added task gets id 8. The tasks below keep the ids written in the file.
  if (!Xml::ReadNumber(tasks, "idCreator", m_idCreator))
    return MissingAttribute("idCreator");
  for (const XMLElement* t = tasks->FirstChildElement("Task"); t; t = t->NextSiblingElement("Task")) {
    int32_t id = 0, windows = 0;
    if (!Xml::ReadNumber(t, "id", id))
      return MissingAttribute("id");
    if (!Xml::ReadNumber(t, "windows", windows))
      return MissingAttribute("windows");
    const char* name = t->Attribute("name");
    if (!name)
      return MissingAttribute("name");
    m_tasks.push_back(std::make_unique<XMLTask>(id, name, windows));
    XMLTask* task = m_tasks.back().get();
    // The constructor only notes the number; this call creates the windows that ParseWindow looks
    // up. A count of 3 fills slots 0 to 2. A count above 64 is refused, so the task keeps that
    // number but has no windows, and its Window elements are skipped.
    task->SetWindowCount(windows);
    for (const XMLElement* w = t->FirstChildElement("Window"); w; w = w->NextSiblingElement("Window")) {
      const int parsed = ParseWindow(w, task);
      if (parsed != kXmlOk)
        return parsed;
    }
  }
  return kXmlOk;
}

int XMLMonitorScheme::ParseWindow(const XMLElement* element, XMLTask* task)
{
  int32_t number = 0;
  if (!Xml::ReadNumber(element, "wndNO", number))
    return MissingAttribute("wndNO");
  // wndNO counts from 1 and slots from 0, so 1 is slot 0 and 64 is slot 63. Testing the number
  // first also keeps the subtraction from overflowing at the smallest int32_t. A number without a
  // window is passed over with its channels and is not an error.
  XMLWindow* window = number >= 1 ? task->GetWindow(number - 1) : nullptr;
  if (!window)
    return kXmlOk;
  // The order must match the parameters of AddChannel, because the values are passed on by
  // position.
  static const char* const kChannelAttributes[] = {"id", "no", "subStream", "timeSpan", "presetPos"};
  for (const XMLElement* c = element->FirstChildElement("Channel"); c; c = c->NextSiblingElement("Channel")) {
    int32_t values[5] = {};
    // All five attributes are required; the first one missing ends the whole parse and is named in
    // the error text.
    for (size_t i = 0; i < 5; ++i)
      if (!Xml::ReadNumber(c, kChannelAttributes[i], values[i]))
        return MissingAttribute(kChannelAttributes[i]);
    window->AddChannel(values[0], values[1], values[2], values[3], values[4]);
  }
  return kXmlOk;
}

int XMLMonitorScheme::ParseProjects(const XMLElement* projects)
{
  for (const XMLElement* p = projects->FirstChildElement("Project"); p; p = p->NextSiblingElement("Project")) {
    const char* name = p->Attribute("name");
    if (!name)
      return MissingAttribute("name");
    // The name was checked above, so AddProject cannot return null here. The task ids that follow
    // are not compared with the task list.
    XMLProject* project = AddProject(name);
    for (const XMLElement* i = p->FirstChildElement("ITask"); i; i = i->NextSiblingElement("ITask")) {
      int32_t id = 0;
      uint32_t beginTime = 0, endTime = 0;
      if (!Xml::ReadNumber(i, "id", id))
        return MissingAttribute("id");
      if (!Xml::ReadNumber(i, "beginTime", beginTime))
        return MissingAttribute("beginTime");
      if (!Xml::ReadNumber(i, "endTime", endTime))
        return MissingAttribute("endTime");
      project->AddItemTask(id, beginTime, endTime);
    }
  }
  return kXmlOk;
}

int XMLMonitorScheme::BuildDocument(XMLDocument& doc) const
{
  Xml::AppendDeclaration(doc);
  XMLElement* root = doc.NewElement("MonitorScheme");
  doc.InsertEndChild(root);
  // An empty list writes no section. Without Tasks the idCreator is not saved either, so after a
  // reload numbering starts again at 1.
  if (!m_tasks.empty())
    BuildTasks(root);
  if (!m_projects.empty())
    BuildProjects(root);
  return kXmlOk;
}

void XMLMonitorScheme::BuildTasks(XMLElement* root) const
{
  XMLElement* tasks = root->InsertNewChildElement("Tasks");
  Xml::WriteSigned(tasks, "idCreator", m_idCreator);
  for (const auto& task : m_tasks) {
    XMLElement* t = tasks->InsertNewChildElement("Task");
    Xml::WriteSigned(t, "id", task->id);
    t->SetAttribute("name", task->name);
    Xml::WriteSigned(t, "windows", task->windowCount);
    // A count read from a file may lie far above the slots a task has.
    const int32_t slotCount = std::min(task->windowCount, XMLTask::kMaxWindows);
    // Only slots below the count are written; a window set at or above it stays out of the file.
    for (int32_t slot = 0; slot < slotCount; ++slot) {
      const XMLWindow* window = task->GetWindow(slot);
      // A slot below the count can be empty, for instance after AddTask, which creates no windows.
      // Loading the file fills such a slot with a window that has no channels.
      if (!window)
        continue;
      XMLElement* w = t->InsertNewChildElement("Window");
      Xml::WriteSigned(w, "wndNO", slot + 1);
      for (const auto& channel : window->Channels()) {
        XMLElement* c = w->InsertNewChildElement("Channel");
        Xml::WriteSigned(c, "id", channel->id);
        Xml::WriteSigned(c, "no", channel->no);
        Xml::WriteSigned(c, "subStream", channel->subStream);
        Xml::WriteSigned(c, "timeSpan", channel->timeSpan);
        Xml::WriteSigned(c, "presetPos", channel->presetPos);
      }
    }
  }
}

void XMLMonitorScheme::BuildProjects(XMLElement* root) const
{
  XMLElement* projects = root->InsertNewChildElement("Projects");
  for (const auto& project : m_projects) {
    XMLElement* p = projects->InsertNewChildElement("Project");
    p->SetAttribute("name", project->name);
    for (const auto& item : project->ItemTasks()) {
      XMLElement* i = p->InsertNewChildElement("ITask");
      Xml::WriteSigned(i, "id", item->id);
      // The times are uint32_t and are read back as such; written as signed numbers, those above
      // 2147483647 would come out negative.
      Xml::WriteUnsigned(i, "beginTime", item->beginTime);
      Xml::WriteUnsigned(i, "endTime", item->endTime);
    }
  }
}

// Numbers the task with the next id, 1 in a new scheme, and notes the window count without
// creating windows. Names are not checked for duplicates, and FindTask returns the first match.
// The pointer stays valid while the list grows, since the vector moves only the owning pointers.
XMLTask* XMLMonitorScheme::AddTask(const char* name, int32_t windowCount)
{
  if (!name)
    return nullptr;
  m_tasks.push_back(std::make_unique<XMLTask>(++m_idCreator, name, windowCount));
  return m_tasks.back().get();
}

int XMLMonitorScheme::AddTaskObject(std::unique_ptr<XMLTask> task)
{
  if (!task)
    return -1;
  // Replaces whatever id the object came with, so a clone does not share the id of its original.
  task->id = ++m_idCreator;
  m_tasks.push_back(std::move(task));
  return 0;
}

XMLTask* XMLMonitorScheme::FindTask(const char* name) const
{
  if (!name)
    return nullptr;
  for (const auto& task : m_tasks)
    if (sameName(task->name, sizeof task->name, name))
      return task.get();
  return nullptr;
}

bool XMLMonitorScheme::HasTask(const char* name) const
{
  return FindTask(name) != nullptr;
}

XMLTask* XMLMonitorScheme::FindTaskById(int32_t id) const
{
  for (const auto& task : m_tasks)
    if (task->id == id)
      return task.get();
  return nullptr;
}

// Expects a position below the list size. The id is read before the erase, because the task is
// destroyed there and the projects are searched by that id.
void XMLMonitorScheme::RemoveTaskAt(size_t position)
{
  const int32_t id = m_tasks[position]->id;
  for (const auto& project : m_projects)
    project->RemoveItemTasksById(id);
  m_tasks.erase(m_tasks.begin() + static_cast<std::ptrdiff_t>(position));
  // Later tasks have moved down one place, so the old position no longer fits; the cursor is put
  // past the last task and a walk has to begin again with FirstTask.
  m_taskCursor = m_tasks.size();
}

// Removes only the first task of that name. Null counts as nothing to do and gives 0, an unknown
// name gives -1.
int XMLMonitorScheme::RemoveTask(const char* name)
{
  if (!name)
    return 0;
  for (size_t i = 0; i < m_tasks.size(); ++i) {
    if (sameName(m_tasks[i]->name, sizeof m_tasks[i]->name, name)) {
      RemoveTaskAt(i);
      return 0;
    }
  }
  return -1;
}

int XMLMonitorScheme::RemoveTaskById(int32_t id)
{
  for (size_t i = 0; i < m_tasks.size(); ++i) {
    if (m_tasks[i]->id == id) {
      RemoveTaskAt(i);
      return 0;
    }
  }
  return -1;
}

// Starts numbering over, so the next task gets id 1. References in the projects stay, unlike in
// RemoveTaskAt; Load clears the projects as well.
void XMLMonitorScheme::ClearTasks()
{
  m_tasks.clear();
  m_taskCursor = 0;
  m_idCreator = 0;
}

// The place is kept in one cursor per scheme, so two walks over the tasks at the same time would
// disturb each other.
XMLTask* XMLMonitorScheme::FirstTask()
{
  return walkFirst(m_tasks, m_taskCursor);
}

XMLTask* XMLMonitorScheme::NextTask()
{
  return walkNext(m_tasks, m_taskCursor);
}

XMLProject* XMLMonitorScheme::AddProject(const char* name)
{
  if (!name)
    return nullptr;
  m_projects.push_back(std::make_unique<XMLProject>(name));
  return m_projects.back().get();
}

int XMLMonitorScheme::AddProjectObject(std::unique_ptr<XMLProject> project)
{
  if (!project)
    return -1;
  m_projects.push_back(std::move(project));
  return 0;
}

XMLProject* XMLMonitorScheme::FindProject(const char* name) const
{
  if (!name)
    return nullptr;
  for (const auto& project : m_projects)
    if (sameName(project->name, sizeof project->name, name))
      return project.get();
  return nullptr;
}

bool XMLMonitorScheme::HasProject(const char* name) const
{
  return FindProject(name) != nullptr;
}

// Gives 0 whether or not the name was found, and -1 only for null.
int XMLMonitorScheme::RemoveProject(const char* name)
{
  if (!name)
    return -1;
  for (auto it = m_projects.begin(); it != m_projects.end(); ++it) {
    if (sameName((*it)->name, sizeof (*it)->name, name)) {
      m_projects.erase(it);
      m_projectCursor = m_projects.size();
      // The erase has invalidated the iterator, so the loop must end here.
      break;
    }
  }
  return 0;
}

void XMLMonitorScheme::ClearProjects()
{
  m_projects.clear();
  m_projectCursor = 0;
}

XMLProject* XMLMonitorScheme::FirstProject()
{
  return walkFirst(m_projects, m_projectCursor);
}

XMLProject* XMLMonitorScheme::NextProject()
{
  return walkNext(m_projects, m_projectCursor);
}
