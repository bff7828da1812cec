/*
 * A C-style front that turns each call into an operation on a numbered CPlayerPort, reached
 * through onPort. Arguments are checked first, so a bad header, mode, path or buffer returns 0
 * without touching the port. A stream is opened with its header, then fed through
 * PlayM4_InputData, while Play and Stop control the showing.
 */
#include "PlayM4.h"

#include "PortCall.h"

#include <cstring>

using portcall::onPort;

namespace {

// The stream header starts with this magic; anything else is not a stream of ours.
bool isStreamHeader(const uint8_t* header, uint32_t length)
{
  static const uint8_t magic[4] = {0x34, 0x48, 0x4B, 0x48};
  // The length must be exactly 40, which also keeps the four-byte compare inside the buffer.
  return header != nullptr && length == 40 && std::memcmp(header, magic, sizeof magic) == 0;
}

}  // namespace

int32_t PLAYM4_CALL PlayM4_OpenStream(int32_t port, const uint8_t* header, uint32_t headerLength,
                                      uint32_t bufferSize)
{
  if (!isStreamHeader(header, headerLength))
    return 0;
  // The header only gates the call; the port receives just the buffer size as its queue limit.
  return onPort(port, [&](CPlayerPort& p) { return p.OpenStream(bufferSize); });
}

int32_t PLAYM4_CALL PlayM4_SetStreamOpenMode(int32_t port, uint32_t mode)
{
  if (mode > 1)
    return 0;
  return onPort(port, [&](CPlayerPort& p) { return p.SetPlayMode(mode == 0 ? EPlayMode::RealTime : EPlayMode::Paced); });
}

int32_t PLAYM4_CALL PlayM4_CloseStream(int32_t port)
{
  // Closing a port that is not open counts as success, so cleanup can be repeated.
  return onPort(port, [](CPlayerPort& p) { return !p.IsOpen() || p.CloseStream(); });
}

int32_t PLAYM4_CALL PlayM4_OpenFile(int32_t port, const char* path)
{
  if (path == nullptr)
    return 0;
  return onPort(port, [&](CPlayerPort& p) { return p.OpenFile(path); });
}

int32_t PLAYM4_CALL PlayM4_CloseFile(int32_t port)
{
  return onPort(port, [](CPlayerPort& p) { return !p.IsOpen() || p.CloseFile(); });
}

int32_t PLAYM4_CALL PlayM4_Play(int32_t port, uintptr_t window)
{
  return onPort(port, [&](CPlayerPort& p) { return portcall::playOrResume(p, window); });
}

int32_t PLAYM4_CALL PlayM4_Stop(int32_t port)
{
  return onPort(port, [](CPlayerPort& p) { return !p.IsPlaying() || p.Stop(); });
}

int32_t PLAYM4_CALL PlayM4_InputData(int32_t port, const uint8_t* data, uint32_t length)
{
  if (data == nullptr || length == 0)
    return 0;
  // No SInputInfo is passed, so the data counts as video with unknown time and rate, and may be
  // cut anywhere.
  return onPort(port, [&](CPlayerPort& p) { return p.InputData(data, length); });
}
