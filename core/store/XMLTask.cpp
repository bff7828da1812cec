/*
 * Keeps the number, name and window slots of one monitor task. The count and the slots are
 * separate: the constructor and SetWindow each change only one of them, while SetWindowCount and
 * ResizeWindows bring the slots in line with the count.
 */
#include "store/XMLTask.h"

#include "store/XmlDocumentFile.h"

#include <algorithm>
#include <cstring>

XMLTask::XMLTask(int32_t taskId, const char* taskName, int32_t count) : windowCount(count), id(taskId)
{
  CXmlDocumentFile::CopyText(name, taskName);
}

XMLWindow* XMLTask::GetWindow(int32_t slot) const
{
  if (slot < 0 || slot >= kMaxWindows)
    return nullptr;
  return m_windows[static_cast<size_t>(slot)].get();
}

void XMLTask::FillSlotsBelow(int32_t count)
{
  // Windows already present stay with their channels; a zero or negative count fills nothing.
  for (int32_t slot = 0; slot < std::min(count, kMaxWindows); ++slot)
    if (!m_windows[static_cast<size_t>(slot)])
      m_windows[static_cast<size_t>(slot)] = std::make_unique<XMLWindow>(slot);
}

int XMLTask::SetWindowCount(int32_t count)
{
  if (count > kMaxWindows)
    return -1;
  windowCount = count;
  FillSlotsBelow(count);
  return 0;
}

int XMLTask::ResizeWindows(int32_t count)
{
  if (count > kMaxWindows)
    return -1;
  // A negative count clears from slot 0. Going from 9 to 4 drops slots 4 to 8 and keeps 0 to 3.
  for (int32_t slot = std::max(count, 0); slot < kMaxWindows; ++slot)
    m_windows[static_cast<size_t>(slot)].reset();
  FillSlotsBelow(count);
  windowCount = count;
  return 0;
}

int XMLTask::SetWindow(std::unique_ptr<XMLWindow> window)
{
  if (!window || window->index < 0 || window->index >= kMaxWindows)
    return -1;
  // The index is read before the move, which leaves window null. A window already in the slot is
  // destroyed.
  const size_t slot = static_cast<size_t>(window->index);
  m_windows[slot] = std::move(window);
  return 0;
}

void XMLTask::ClearWindows()
{
  for (auto& window : m_windows)
    window.reset();
  windowCount = 0;
}

int XMLTask::CopyFrom(const XMLTask* other)
{
  if (!other)
    return -1;
  if (other == this)
    return 0;
  id = other->id;
  memcpy(name, other->name, sizeof name);
  windowCount = other->windowCount;
  // Each window is cloned, so the tasks share none, and slots empty in the source are emptied
  // here.
  for (size_t slot = 0; slot < m_windows.size(); ++slot)
    m_windows[slot] = other->m_windows[slot] ? other->m_windows[slot]->Clone() : nullptr;
  return 0;
}

std::unique_ptr<XMLTask> XMLTask::Clone() const
{
  auto copy = std::make_unique<XMLTask>(id, "", 0);
  copy->CopyFrom(this);
  return copy;
}
