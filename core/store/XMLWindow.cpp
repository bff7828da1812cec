/*
 * Owns the channels of one window and offers two independent positions in them, one for a plain
 * walk and one for the rotation. Removing a channel resets both, since the places after it shift.
 */
#include "store/XMLWindow.h"

#include "store/ListCursor.h"

XMLChannel* XMLWindow::AddChannel(int32_t id, int32_t no, int32_t subStream, int32_t timeSpan, int32_t presetPos)
{
  m_channels.push_back(std::make_unique<XMLChannel>(id, no, subStream, timeSpan, presetPos));
  return m_channels.back().get();
}

int XMLWindow::AddChannelObject(std::unique_ptr<XMLChannel> channel)
{
  if (!channel)
    return -1;
  m_channels.push_back(std::move(channel));
  return 0;
}

int XMLWindow::RemoveChannel(int32_t id, int32_t no)
{
  for (auto it = m_channels.begin(); it != m_channels.end(); ++it) {
    if ((*it)->id == id && (*it)->no == no) {
      m_channels.erase(it);
      ResetCursors();
      return 0;
    }
  }
  return -1;
}

XMLChannel* XMLWindow::FirstChannel()
{
  return walkFirst(m_channels, m_walkCursor);
}

XMLChannel* XMLWindow::NextChannel()
{
  return walkNext(m_channels, m_walkCursor);
}

XMLChannel* XMLWindow::RotateChannel(bool advance)
{
  if (m_channels.empty())
    return nullptr;
  // With three channels, advancing goes 0, 1, 2 and back to 0. A cursor left at the list size by
  // ResetCursors also lands on 0.
  if (!advance || m_rotateCursor + 1 >= m_channels.size())
    m_rotateCursor = 0;
  else
    ++m_rotateCursor;
  return m_channels[m_rotateCursor].get();
}

void XMLWindow::ResetCursors()
{
  m_walkCursor = m_channels.size();
  m_rotateCursor = m_channels.size();
}

std::unique_ptr<XMLWindow> XMLWindow::Clone() const
{
  auto copy = std::make_unique<XMLWindow>(index);
  for (const auto& channel : m_channels)
    copy->AddChannelObject(channel->Clone());
  // Without this the rotation cursor would stand at 0 and a first advance would skip the first
  // channel.
  copy->ResetCursors();
  return copy;
}
