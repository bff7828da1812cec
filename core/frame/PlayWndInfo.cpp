/*
 * A record starts idle and Reset makes it so again, one atomic store per field, so a concurrent
 * reader may meet old and new values mixed.
 */
#include "frame/PlayWndInfo.h"

CPlayWndInfo::CPlayWndInfo(uintptr_t handle, WindowNumber number)
    : m_handle(handle), m_number(number)
{
}

void CPlayWndInfo::Reset()
{
  m_open = 0;
  m_playState = 0;
  m_pending = 0;
  m_stream = 0;
  m_reconnect = 0;
  m_deviceId = 0;
  m_channel = 0;
  m_speed = kNormalSpeed;
  m_playEnd = 0;
  m_playStart = 0;
  m_streamId = 0;
  m_playHandle = 0;
  m_frameSteps = 0;
  m_currentFile = 0;
  m_fileCount = 0;
  m_paused = 0;
  m_download = 0;
  m_recording = 0;
  m_sound = 0;
  m_startTime = 0;
}
