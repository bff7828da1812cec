/*
 * Runs live view and the actions on a window. For sound, display region and video size the window
 * number picks the route: playback windows go to CPlaybackHandle, others to CMonitorHandle.
 * Preview, capture, manual recording, colour and PTZ go to the live side without that test. Some
 * exports return the handler's outcome, as a number or as 1 and 0, while others report success
 * once the request is handed on.
 */
#include "TarskClient.h"

#include "TarskRecords.h"
#include "frame/ClientContext.h"
#include "frame/PlayWndInfo.h"
#include "frame/WindowNumber.h"
#include "modules/MonitorHandle.h"
#include "modules/MonitorMdl.h"
#include "modules/PlaybackHandle.h"

namespace {
CMonitorHandle* handle()
{
  return CMonitorHandle::GetInstance();
}

// The window's sound byte follows the outcome: on when turning it on worked,
// off unless turning it off failed.
void SwitchPlaybackSound(int32_t window, bool on)
{
  // Example: a failed open stores false, and a failed close stores true, because the sound is then
  // taken to be still on.
  CPlaybackHandle* playback = CPlaybackHandle::GetInstance();
  const bool done = on ? playback->OpenSound(window) : playback->CloseSound(window);
  // The player has been called by now; a window number without a window object just has no byte to
  // update.
  if (CPlayWndInfo* w = CClientContext::GetInstance()->GetPlaybackWindow(window))
    w->SetSound(on ? done : !done);
}
}  // namespace

int32_t TARSK_CALL Tarsk_Client_StartPreview(int32_t deviceId, int32_t window, int32_t channel, int32_t stream)
{
  // The handler takes the channel before the window, the reverse of this export. Both are int32_t,
  // so the compiler would not notice a swap.
  handle()->StartPreview(deviceId, channel, window, stream, 1, 0, 0);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_StartPreviewAll(int32_t stream)
{
  handle()->StartPreviewAll(stream);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_StopPreviewByWnd(int32_t window)
{
  handle()->StopPreviewByWnd(window, 0);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_StopPreview(int32_t deviceId, int32_t channel)
{
  handle()->StopPreview(deviceId, channel);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_DisplayRegion(int32_t window, int32_t left, int32_t top, int32_t right,
                                              int32_t bottom, int32_t value1, int32_t value2, int32_t enable)
{
  // The number decides who owns the window, so this test has to come before the live handler is
  // asked.
  if (IsPlaybackWindowNumber(window))
    return CPlaybackHandle::GetInstance()->DisplayRegion(window, left, top, right, bottom, value1, value2, enable)
               ? 1
               : 0;
  return handle()->DisplayRegion(window, left, top, right, bottom, value1, value2, enable) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_GetVideoSize(int32_t window, int32_t* width, int32_t* height)
{
  // The same routing as for the region; a result of 0 means the chosen handler reported failure.
  if (IsPlaybackWindowNumber(window))
    return CPlaybackHandle::GetInstance()->GetVideoSize(window, width, height) ? 1 : 0;
  return handle()->GetVideoSize(window, width, height) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_CaptureByWnd(int32_t window, int32_t, const char* path)
{
  return handle()->CaptureByWnd(window, path) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_CaptureByChannel(int32_t deviceId, int32_t channel, int32_t, const char* path)
{
  // The outcome is not passed on here, whereas CaptureByWnd returns it as 1 or 0.
  handle()->CaptureByChannel(deviceId, channel, path);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_StartManualRecord(int32_t window, int32_t, const char* directory)
{
  // The handler's number is returned as it is, without being reduced to 1 or 0.
  return handle()->StartManualRecordOf(window, directory);
}

int32_t TARSK_CALL Tarsk_Client_StopManualRecord(int32_t window)
{
  return handle()->StopManualRecordOf(window);
}

int32_t TARSK_CALL Tarsk_Client_isRecording(int32_t window)
{
  return CMonitorMdl::IsWindowRecording(window) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_StartAlarmRecord(int32_t deviceId, int32_t channel, int32_t kind, int32_t value1,
                                                 int32_t value2)
{
  handle()->StartAlarmRecord(deviceId, channel, kind, value1, value2);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_StopAlarmRecord(int32_t, int32_t, int32_t)
{
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_OpenSound(int32_t window)
{
  // Success is returned even when opening fails; for a playback window the sound byte tells the
  // real outcome.
  if (IsPlaybackWindowNumber(window))
    SwitchPlaybackSound(window, true);
  else
    handle()->SwitchSoundOf(window, true);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_CloseSound(int32_t window)
{
  // Closing uses the same test as opening, so a window's sound is switched off by the handler that
  // switched it on.
  if (IsPlaybackWindowNumber(window))
    SwitchPlaybackSound(window, false);
  else
    handle()->SwitchSoundOf(window, false);
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_GetColorInfo(int32_t window, int32_t* brightness, int32_t* contrast,
                                             int32_t* saturation, int32_t* hue)
{
  // All four pointers are needed: if one is null the handler is not called and the others keep
  // their old values. The result is 0 either way, so it does not show whether they were filled.
  if (brightness && contrast && saturation && hue)
    handle()->GetColorInfo(window, brightness, contrast, saturation, hue);
  return 0;
}

int32_t TARSK_CALL Tarsk_Client_SetColorInfo(int32_t window, int32_t brightness, int32_t contrast,
                                             int32_t saturation, int32_t hue)
{
  handle()->SetColorInfo(window, brightness, contrast, saturation, hue);
  return 0;
}

int32_t TARSK_CALL Tarsk_Client_SendPTZCommand(int32_t window, int32_t command, int32_t value1, int32_t value2)
{
  // The command and its two values are passed on unchecked, so their meaning and range are the
  // handler's affair.
  handle()->SendPTZCommand(window, command, value1, value2);
  return TARSK_CLIENT_SUCCESS;
}
