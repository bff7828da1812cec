/*
 * Manages the task references of one project as an owned list in insertion order. A reference is
 * found by its task id and begin time together, so one task can appear several times at different
 * times. Removals reset the shared walk cursor, and Clone builds on CopyFrom to make a deep copy.
 */
#include "store/XMLProject.h"

#include "store/ListCursor.h"
#include "store/XmlDocumentFile.h"

#include <algorithm>
#include <cstring>

XMLProject::XMLProject(const char* projectName)
{
  CXmlDocumentFile::CopyText(name, projectName);
}

XMLItemTask* XMLProject::AddItemTask(int32_t id, uint32_t beginTime, uint32_t endTime)
{
  m_itemTasks.push_back(std::make_unique<XMLItemTask>(id, beginTime, endTime));
  return m_itemTasks.back().get();
}

XMLItemTask* XMLProject::FindItemTask(int32_t id, uint32_t beginTime) const
{
  for (const auto& item : m_itemTasks)
    if (item->id == id && item->beginTime == beginTime)
      return item.get();
  return nullptr;
}

bool XMLProject::HasItemTask(int32_t id, uint32_t beginTime) const
{
  return FindItemTask(id, beginTime) != nullptr;
}

int XMLProject::RemoveItemTask(int32_t id, uint32_t beginTime)
{
  for (auto it = m_itemTasks.begin(); it != m_itemTasks.end(); ++it) {
    if ((*it)->id == id && (*it)->beginTime == beginTime) {
      m_itemTasks.erase(it);
      m_cursor = m_itemTasks.size();
      return 0;
    }
  }
  return -1;
}

// Drops every reference to the task whatever its begin time, and gives 0 even if there was none;
// the scheme calls it when a task goes.
int XMLProject::RemoveItemTasksById(int32_t id)
{
  m_itemTasks.erase(std::remove_if(m_itemTasks.begin(), m_itemTasks.end(),
                                   [id](const std::unique_ptr<XMLItemTask>& item) { return item->id == id; }),
                    m_itemTasks.end());
  m_cursor = m_itemTasks.size();
  return 0;
}

XMLItemTask* XMLProject::FirstItemTask()
{
  return walkFirst(m_itemTasks, m_cursor);
}

XMLItemTask* XMLProject::NextItemTask()
{
  return walkNext(m_itemTasks, m_cursor);
}

int XMLProject::CopyFrom(const XMLProject* other)
{
  if (!other)
    return -1;
  // Needed because the loop below appends to m_itemTasks: copying a project onto itself would grow
  // the vector while iterating over it.
  if (other == this)
    return 0;
  memcpy(name, other->name, sizeof name);
  for (const auto& item : other->m_itemTasks)
    m_itemTasks.push_back(item->Clone());
  return 0;
}

std::unique_ptr<XMLProject> XMLProject::Clone() const
{
  // The name is only a placeholder that CopyFrom overwrites.
  auto copy = std::make_unique<XMLProject>("");
  copy->CopyFrom(this);
  return copy;
}
