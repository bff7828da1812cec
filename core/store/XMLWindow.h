// One window of a monitor task with the device channels it shows in turn.
#pragma once

#include "store/XMLSchemeRecords.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class XMLWindow
{
public:
  explicit XMLWindow(int32_t windowIndex) : index(windowIndex) {}
  virtual ~XMLWindow() = default;

  XMLChannel* AddChannel(int32_t id, int32_t no, int32_t subStream, int32_t timeSpan, int32_t presetPos);
  int AddChannelObject(std::unique_ptr<XMLChannel> channel);
  int RemoveChannel(int32_t id, int32_t no);
  XMLChannel* FirstChannel();
  XMLChannel* NextChannel();
  // Without advance the rotation starts again at the first channel; with it
  // it moves on and wraps round after the last. Null for an empty window.
  XMLChannel* RotateChannel(bool advance);
  void ResetCursors();
  std::unique_ptr<XMLWindow> Clone() const;
  const std::vector<std::unique_ptr<XMLChannel>>& Channels() const { return m_channels; }

  int32_t index;  // slot 0..63; written as wndNO = index + 1

private:
  std::vector<std::unique_ptr<XMLChannel>> m_channels;  // in insertion order
  size_t m_walkCursor = 0;                              // channel the walk stands on
  size_t m_rotateCursor = 0;                            // channel the rotation stands on
};
