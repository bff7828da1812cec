// What the three player libraries share: a port by number, the last error
// per port, and calls that answer 0 for a port out of range.
#pragma once

#include "PlayerCore.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <ctime>

namespace portcall {

enum LastError : int32_t {
  ErrorNone = 0,
  ErrorBadPort = 1,  // port number out of range
  ErrorRefused = 2,  // the port refused the call in its state
};

inline std::array<std::atomic<int32_t>, CPlayerCore::kMaxPorts>& lastErrors()
{
  static std::array<std::atomic<int32_t>, CPlayerCore::kMaxPorts> errors{};
  return errors;
}

inline int32_t lastError(int32_t port)
{
  if (port < 0 || port >= CPlayerCore::kMaxPorts)
    return ErrorBadPort;
  return lastErrors()[size_t(port)].load();
}

// Runs fn on the port and turns its answer into the libraries' 1 / 0.
template <typename Fn>
int32_t onPort(int32_t port, Fn fn)
{
  CPlayerPort* p = CPlayerCore::Instance().Port(port);
  if (p == nullptr)
    return 0;
  const bool ok = fn(*p);
  lastErrors()[size_t(port)] = ok ? ErrorNone : ErrorRefused;
  return ok ? 1 : 0;
}

// A value of the port, or fallback for a port out of range.
template <typename T, typename Fn>
T queryPort(int32_t port, T fallback, Fn fn)
{
  CPlayerPort* p = CPlayerCore::Instance().Port(port);
  return p == nullptr ? fallback : fn(*p);
}

// Play on a playing port resumes it; with a window it also moves the picture
// there (a window whose handle changed keeps its picture). Without one the
// window stays where it was.
inline bool playOrResume(CPlayerPort& p, uintptr_t window)
{
  if (!p.IsPlaying())
    return p.Play(WId(window));
  if (window == 0)
    return p.Pause(false);
  p.SetWindow(WId(window));
  p.Pause(false);  // refused by a real-time stream, which never pauses
  return true;
}

// The shown picture's local time as six int32 (year, month, day, hour,
// minute, second): 24 bytes, the layout every reader of it takes.
inline bool writePictureTime(int64_t playedMs, char* buffer, int32_t size, int32_t* returned)
{
  if (returned != nullptr)
    *returned = 24;
  if (buffer == nullptr || size < 24 || playedMs <= 0)
    return false;
  const time_t seconds = time_t(playedMs / 1000);
  struct tm local {};
  if (localtime_r(&seconds, &local) == nullptr)
    return false;
  const int32_t fields[6] = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                             local.tm_hour,        local.tm_min,     local.tm_sec};
  for (int i = 0; i < 6; ++i)
    for (int b = 0; b < 4; ++b)
      buffer[i * 4 + b] = char((uint32_t(fields[i]) >> (8 * b)) & 0xFF);
  return true;
}

// Sets or clears the port's file-end callback; Callback is the library's own
// type, called with the port and the caller's pointer.
template <typename Callback>
bool setFileEndCallback(CPlayerPort& p, int32_t port, Callback callback, void* user)
{
  if (callback == nullptr)
    p.SetFileEndCallback(nullptr);
  else
    p.SetFileEndCallback([callback, port, user] { callback(port, user); });
  return true;
}

inline bool setColour(CPlayerPort& p, int32_t brightness, int32_t contrast, int32_t saturation, int32_t hue)
{
  SColour colour;
  colour.brightness = brightness;
  colour.contrast = contrast;
  colour.saturation = saturation;
  colour.hue = hue;
  return p.SetColour(colour);
}

inline bool getColour(CPlayerPort& p, int32_t* brightness, int32_t* contrast, int32_t* saturation, int32_t* hue)
{
  if (!brightness || !contrast || !saturation || !hue)
    return false;
  const SColour colour = p.Colour();
  *brightness = colour.brightness;
  *contrast = colour.contrast;
  *saturation = colour.saturation;
  *hue = colour.hue;
  return true;
}

inline bool pictureSize(CPlayerPort& p, int32_t* width, int32_t* height)
{
  if (!width || !height)
    return false;
  int w = 0, h = 0;
  const bool known = p.PictureSize(w, h);
  *width = w;
  *height = h;
  return known;
}

inline bool setFrame(CPlayerPort& p, int32_t frame)
{
  const int count = p.FrameCount();
  if (count <= 0 || frame < 0 || frame >= count)
    return false;
  return p.SetPosition(float(frame) / float(count));
}

}  // namespace portcall
