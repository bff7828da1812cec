/*
 * Exposes the player as plain functions on numbered ports. Each function checks or converts its
 * arguments where needed and hands a lambda to onPort or queryPort, where the work is done on a
 * CPlayerPort. Actions go through onPort with a lambda that yields success or failure; reads of a
 * single number go through queryPort with a default value beside the lambda. No state is kept
 * here, so the order of calls matters only through the state of the port.
 */
#include "DahuaPlay.h"

#include "PortCall.h"

using portcall::onPort;
using portcall::queryPort;

// The two unnamed parameters, a byte pointer and a number, are ignored; only the buffer size
// reaches the port.
int32_t DAHUAPLAY_CALL DahuaPlay_OpenStream(int32_t port, const uint8_t*, uint32_t, uint32_t bufferSize)
{
  return onPort(port, [&](CPlayerPort& p) { return p.OpenStream(bufferSize); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_InputData(int32_t port, const uint8_t* data, uint32_t length)
{
  // Empty input is refused before the port is looked at, so it fails on an open port too.
  if (data == nullptr || length == 0)
    return 0;
  // A port that is not open refuses the data without InputData being called.
  return onPort(port, [&](CPlayerPort& p) { return p.IsOpen() && p.InputData(data, length); });
}

// The callback and its user pointer are not kept, so the callback is never called.
int32_t DAHUAPLAY_CALL DahuaPlay_SetIndexCallback(int32_t port, DahuaPlayIndexCallback, void*)
{
  // The index is built while the file opens; nothing is left to announce.
  return onPort(port, [](CPlayerPort&) { return true; });
}

int32_t DAHUAPLAY_CALL DahuaPlay_OpenFile(int32_t port, const char* path)
{
  // Only a null path is caught here; an empty one goes on to the port.
  if (path == nullptr)
    return 0;
  return onPort(port, [&](CPlayerPort& p) { return p.OpenFile(path); });
}

// The second parameter is ignored, so its value makes no difference to what is reset.
int32_t DAHUAPLAY_CALL DahuaPlay_ResetBuffer(int32_t port, int32_t)
{
  return onPort(port, [](CPlayerPort& p) { return p.ResetBuffer(); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_CatchPicture(int32_t port, const char* path)
{
  if (path == nullptr)
    return 0;
  return onPort(port, [&](CPlayerPort& p) { return p.CapturePicture(path); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_QueryInfo(int32_t port, int32_t kind, char* buffer, int32_t size, int32_t* returned)
{
  // Kind 1, the time of the picture played, is the one query answered; another kind fails and
  // leaves the buffer and the returned size untouched.
  if (kind != 1)
    return 0;
  return onPort(port, [&](CPlayerPort& p) {
    return portcall::writePictureTime(p.PlayedTimeMs(), buffer, size, returned);
  });
}

int32_t DAHUAPLAY_CALL DahuaPlay_SetStreamOpenMode(int32_t port, int32_t mode)
{
  // 0 selects real time and 1 paced play. Another value is refused rather than mapped to one of
  // them, and the port keeps its mode.
  if (mode != 0 && mode != 1)
    return 0;
  return onPort(port, [&](CPlayerPort& p) { return p.SetPlayMode(mode == 0 ? EPlayMode::RealTime : EPlayMode::Paced); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_CloseStream(int32_t port)
{
  // Closing a closed port is not an error.
  return onPort(port, [](CPlayerPort& p) { return !p.IsOpen() || p.CloseStream(); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_CloseFile(int32_t port)
{
  // As with CloseStream, a port that is not open counts as success and CloseFile is not called, so
  // a caller may close twice.
  return onPort(port, [](CPlayerPort& p) { return !p.IsOpen() || p.CloseFile(); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_SetFileEndCallback(int32_t port, DahuaPlayPortCallback callback, void* user)
{
  return onPort(port, [&](CPlayerPort& p) { return portcall::setFileEndCallback(p, port, callback, user); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_Play(int32_t port, uintptr_t window)
{
  return onPort(port, [&](CPlayerPort& p) { return portcall::playOrResume(p, window); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_Stop(int32_t port)
{
  // Stopping a port that is not playing succeeds without calling Stop, so callers need not track
  // the state.
  return onPort(port, [](CPlayerPort& p) { return !p.IsPlaying() || p.Stop(); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_Pause(int32_t port, int32_t pause)
{
  // Any value other than 0 pauses; 0 resumes.
  return onPort(port, [&](CPlayerPort& p) { return p.Pause(pause != 0); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_Fast(int32_t port)
{
  return onPort(port, [](CPlayerPort& p) { return p.Faster(); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_Slow(int32_t port)
{
  return onPort(port, [](CPlayerPort& p) { return p.Slower(); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_OneByOne(int32_t port)
{
  return onPort(port, [](CPlayerPort& p) { return p.StepForward(); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_OneByOneBack(int32_t port)
{
  return onPort(port, [](CPlayerPort& p) { return p.StepBack(); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_SetPlayPos(int32_t port, float position)
{
  return onPort(port, [&](CPlayerPort& p) { return p.SetPosition(position); });
}

float DAHUAPLAY_CALL DahuaPlay_GetPlayPos(int32_t port)
{
  // The float default fixes the result type of the query, and the lambda's position is returned as
  // a fraction or value just as the port gives it.
  return queryPort(port, 0.0f, [](CPlayerPort& p) { return p.Position(); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_SetCurrentFrameNum(int32_t port, int32_t frame)
{
  return onPort(port, [&](CPlayerPort& p) { return portcall::setFrame(p, frame); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_GetCurrentFrameNum(int32_t port)
{
  // The default is -1 because 0 could be taken for the index of a first frame.
  return queryPort(port, -1, [](CPlayerPort& p) { return int32_t(p.CurrentFrameIndex()); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_GetKeyFrameCount(int32_t port)
{
  return queryPort(port, 0, [](CPlayerPort& p) { return int32_t(p.KeyFrameCount()); });
}

// Draws nothing: the result only tells whether the port is open.
int32_t DAHUAPLAY_CALL DahuaPlay_RefreshPlay(int32_t port)
{
  return onPort(port, [](CPlayerPort& p) { return p.IsOpen(); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_GetPictureSize(int32_t port, int32_t* width, int32_t* height)
{
  return onPort(port, [&](CPlayerPort& p) { return portcall::pictureSize(p, width, height); });
}

// The unnamed second parameter is ignored, here and in GetColor, so the four values apply to the
// port as a whole.
int32_t DAHUAPLAY_CALL DahuaPlay_SetColor(int32_t port, int32_t, int32_t brightness, int32_t contrast,
                                      int32_t saturation, int32_t hue)
{
  return onPort(port, [&](CPlayerPort& p) { return portcall::setColour(p, brightness, contrast, saturation, hue); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_GetColor(int32_t port, int32_t, int32_t* brightness, int32_t* contrast,
                                      int32_t* saturation, int32_t* hue)
{
  return onPort(port, [&](CPlayerPort& p) { return portcall::getColour(p, brightness, contrast, saturation, hue); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_PlaySound(int32_t port)
{
  return onPort(port, [](CPlayerPort& p) { return p.SoundOn(); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_StopSound(int32_t port)
{
  return onPort(port, [](CPlayerPort& p) { return p.SoundOff(); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_SetVolume(int32_t port, uint16_t volume)
{
  return onPort(port, [&](CPlayerPort& p) { return p.SetVolume(volume); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_GetVolume(int32_t port)
{
  // A default of 0 cannot be told from a volume that is really 0.
  return queryPort(port, 0, [](CPlayerPort& p) { return int32_t(p.Volume()); });
}

// The last parameter is ignored, so the caller's value does not affect the recording. A null path
// is refused before the port is touched.
int32_t DAHUAPLAY_CALL DahuaPlay_StartRecord(int32_t port, const char* path, int32_t)
{
  if (path == nullptr)
    return 0;
  return onPort(port, [&](CPlayerPort& p) { return p.StartRecord(path); });
}

int32_t DAHUAPLAY_CALL DahuaPlay_StopRecord(int32_t port)
{
  return onPort(port, [](CPlayerPort& p) { return p.StopRecord(); });
}
