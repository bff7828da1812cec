// One numbered monitor task: a layout of up to 64 window slots, each empty
// or holding a window with its channels.
#pragma once

#include "store/XMLWindow.h"

#include <array>
#include <cstdint>
#include <memory>

class XMLTask
{
public:
  static constexpr int kMaxWindows = 64;

  XMLTask(int32_t taskId, const char* taskName, int32_t count);
  virtual ~XMLTask() = default;

  // The window in slot 0..63, or null for an empty slot or any other number.
  XMLWindow* GetWindow(int32_t slot) const;
  // -1 above 64; else sets the count and fills the empty slots below it.
  int SetWindowCount(int32_t count);
  // -1 above 64; else drops the windows from slot count on, fills the empty
  // slots below it and sets the count.
  int ResizeWindows(int32_t count);
  int SetWindow(std::unique_ptr<XMLWindow> window);
  void ClearWindows();
  int CopyFrom(const XMLTask* other);
  std::unique_ptr<XMLTask> Clone() const;

  char name[64] = {};     // name, at most 63 bytes
  int32_t windowCount;    // windows
  int32_t id;             // id

private:
  void FillSlotsBelow(int32_t count);

  std::array<std::unique_ptr<XMLWindow>, kMaxWindows> m_windows;  // slot i holds index i
};
