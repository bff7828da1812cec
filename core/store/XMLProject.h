// A named monitor project: the tasks it runs, each with a begin and an end
// time, in insertion order.
#pragma once

#include "store/XMLSchemeRecords.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class XMLProject
{
public:
  explicit XMLProject(const char* projectName);
  virtual ~XMLProject() = default;

  XMLItemTask* AddItemTask(int32_t id, uint32_t beginTime, uint32_t endTime);
  bool HasItemTask(int32_t id, uint32_t beginTime) const;
  XMLItemTask* FindItemTask(int32_t id, uint32_t beginTime) const;
  int RemoveItemTask(int32_t id, uint32_t beginTime);
  int RemoveItemTasksById(int32_t id);
  XMLItemTask* FirstItemTask();
  XMLItemTask* NextItemTask();
  int CopyFrom(const XMLProject* other);
  std::unique_ptr<XMLProject> Clone() const;
  const std::vector<std::unique_ptr<XMLItemTask>>& ItemTasks() const { return m_itemTasks; }

  char name[64] = {};  // name, at most 63 bytes

private:
  std::vector<std::unique_ptr<XMLItemTask>> m_itemTasks;  // in insertion order
  size_t m_cursor = 0;                                    // item task the walk stands on
};
