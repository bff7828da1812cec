// Plain records of the monitor-scheme file: a channel of a window and a task
// reference of a project.
#pragma once

#include <cstdint>
#include <memory>

class XMLChannel
{
public:
  XMLChannel() = default;
  XMLChannel(int32_t channelId, int32_t channelNo, int32_t stream, int32_t span, int32_t preset)
      : id(channelId), no(channelNo), subStream(stream), timeSpan(span), presetPos(preset)
  {
  }
  virtual ~XMLChannel() = default;
  std::unique_ptr<XMLChannel> Clone() const { return std::make_unique<XMLChannel>(*this); }

  int32_t id = 0;          // id
  int32_t no = -1;         // no
  int32_t subStream = 0;   // subStream
  int32_t timeSpan = 0;    // timeSpan
  int32_t presetPos = -1;  // presetPos
};

class XMLItemTask
{
public:
  XMLItemTask() = default;
  XMLItemTask(int32_t taskId, uint32_t begin, uint32_t end) : id(taskId), beginTime(begin), endTime(end) {}
  virtual ~XMLItemTask() = default;
  std::unique_ptr<XMLItemTask> Clone() const { return std::make_unique<XMLItemTask>(*this); }

  int32_t id = 0;          // id of the task it runs
  uint32_t beginTime = 0;  // beginTime
  uint32_t endTime = 0;    // endTime
};
