/*
 * Puts a set of plain player functions on top of CPlayerCore's numbered ports and unpacks private
 * frames on the way in. Stream bytes gather in a buffer per port; feedFrames cuts complete frames
 * from it and passes each payload on with what infoOf draws from its header. A file that starts
 * with a private header is split into units before it is opened, while another file goes to the
 * port by its path. Calls through onPort also set the port's last error; those through queryPort
 * return a fallback for a bad port and leave that error alone.
 */
#include "Velmora.h"

#include "PortCall.h"
#include "frame_format.h"

#include <QFile>

#include <array>
#include <ctime>
#include <mutex>
#include <vector>

using portcall::onPort;
using portcall::queryPort;

namespace {

// Input of a port may cut frames anywhere; the rest waits here for the next call.
struct PendingInput {
  std::mutex mutex;              // guards bytes; taken alone, never across a port call that blocks
  std::vector<uint8_t> bytes;    // start of a frame not yet complete
};

// The array is built on the first call, which C++ makes safe between threads, and then lives until
// the program ends.
std::array<PendingInput, CPlayerCore::kMaxPorts>& pendingInputs()
{
  static std::array<PendingInput, CPlayerCore::kMaxPorts> pending;
  return pending;
}

// Called only inside a port call, so port is in range.
void dropPendingInput(int32_t port)
{
  PendingInput& pending = pendingInputs()[size_t(port)];
  // std::mutex is not recursive, so this must not run on a thread that already holds the port's
  // lock, as Velmora_InputData does while it feeds frames.
  std::lock_guard<std::mutex> lock(pending.mutex);
  pending.bytes.clear();
}

// Reads the header's fields as local time and gives milliseconds since 1970, or 0 when mktime
// cannot convert them.
int64_t frameTimeMs(const FrameTime& time)
{
  struct tm local {};
  // The header counts years from 2000 and struct tm from 1900: 24 becomes 124, which is 2024.
  local.tm_year = int(time.year) + 100;
  local.tm_mon = int(time.month) - 1;
  local.tm_mday = int(time.day);
  local.tm_hour = int(time.hour);
  local.tm_min = int(time.minute);
  local.tm_sec = int(time.second);
  // A negative value lets mktime work out whether daylight saving time applies; 0 would shift
  // summer times by an hour.
  local.tm_isdst = -1;
  const time_t seconds = mktime(&local);
  return seconds == time_t(-1) ? 0 : int64_t(seconds) * 1000;
}

// Describes one frame's payload to the port. Audio returns early with its kind alone, and an audio
// type other than mu-law is taken as A-law.
SInputInfo infoOf(const FrameHeader& header)
{
  SInputInfo info;
  if (header.kind == FRAME_KIND_AUDIO) {
    info.kind = header.audio_type == FRAME_AUDIO_MULAW ? EInputKind::AudioUlaw : EInputKind::AudioAlaw;
    return info;
  }
  // A private frame carries one whole access unit: decode it now instead of
  // holding it until the next frame shows where it ends.
  info.completeUnit = true;
  // Time and rate are taken from key frames only; for a P frame both fields stay at their
  // defaults.
  if (header.kind == FRAME_KIND_I) {
    info.absoluteTimeMs = frameTimeMs(header.time);
    info.frameRate = int(header.rate);
  }
  return info;
}

// Skips to the next start code of a known header so that a damaged frame costs only itself.
size_t resync(const uint8_t* data, size_t length)
{
  // The search starts at 1 because the header at 0 has just failed; finding it again would keep
  // feedFrames on the same spot.
  for (size_t i = 1; i + 4 <= length; ++i) {
    if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1 &&
        (data[i + 3] == FRAME_KIND_I || data[i + 3] == FRAME_KIND_P || data[i + 3] == FRAME_KIND_AUDIO))
      return i;
  }
  // The last three bytes may be the beginning of a start code, so they are kept: 10 bytes without
  // a match give 7.
  return length >= 3 ? length - 3 : 0;
}

// Hands every complete frame to the port; false when the port refused one.
bool feedFrames(CPlayerPort& port, std::vector<uint8_t>& bytes)
{
  size_t offset = 0;
  bool accepted = true;
  while (offset < bytes.size()) {
    const uint8_t* at = bytes.data() + offset;
    const size_t left = bytes.size() - offset;
    // Too little for a header; the bytes stay in the buffer until more input arrives.
    if (left < FRAME_HEADER_P_LEN)
      break;
    FrameHeader header{};
    if (frame_read_header(at, left, &header) != 0) {
      // A key frame's header is longer than the minimum checked above, so a failed read may just
      // mean that it is cut. Waiting keeps the frame, whereas resync would skip its start code.
      const bool cutKeyHeader = at[0] == 0 && at[1] == 0 && at[2] == 1 && at[3] == FRAME_KIND_I;
      if (cutKeyHeader && left < FRAME_HEADER_I_LEN)
        break;
      offset += resync(at, left);
      continue;
    }
    const size_t whole = size_t(header.header_len) + header.payload_len;
    // The header is read again on the next call, once more of the payload has arrived.
    if (left < whole)
      break;
    // InputData stands before the && so that later frames are still offered after one was refused.
    // A refused frame is used up like the others and is not offered again.
    accepted = port.InputData(at + header.header_len, header.payload_len, infoOf(header)) && accepted;
    offset += whole;
  }
  // The used bytes go in one step after the loop, since erasing them earlier would move the data
  // that at points into.
  bytes.erase(bytes.begin(), bytes.begin() + long(offset));
  return accepted;
}

// A file of private frames, split into its video units with their times.
bool openPrivateFile(CPlayerPort& port, const char* path)
{
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly))
    return false;
  // The whole file is held in memory, and each unit below is a further copy of its payload.
  const QByteArray all = file.readAll();
  const uint8_t* data = reinterpret_cast<const uint8_t*>(all.constData());
  std::vector<std::vector<uint8_t>> units;
  std::vector<int64_t> times;
  // Stands until a key frame names a rate; if several do, the last one counts for the whole file.
  int rate = 25;
  int64_t lastTime = 0;
  size_t offset = 0;
  while (offset < size_t(all.size())) {
    FrameHeader header{};
    // Unlike the stream path there is no resync: the first unreadable header ends the file, and
    // the units found so far are still played.
    if (frame_read_header(data + offset, size_t(all.size()) - offset, &header) != 0)
      break;
    const size_t whole = size_t(header.header_len) + header.payload_len;
    // A last frame that the recording cut short is dropped.
    if (size_t(all.size()) - offset < whole)
      break;
    if (header.kind == FRAME_KIND_I) {
      lastTime = frameTimeMs(header.time);
      if (header.rate > 0)
        rate = int(header.rate);
    }
    // A recording may start inside a group of pictures: what comes before
    // its first key frame has nothing to be decoded against, and no time.
    const bool decodable = header.kind == FRAME_KIND_I || (header.kind == FRAME_KIND_P && !units.empty());
    if (decodable) {
      const uint8_t* payload = data + offset + header.header_len;
      units.emplace_back(payload, payload + header.payload_len);
      // One time per unit, in the same order. P frames carry the time of the key frame before
      // them.
      times.push_back(lastTime);
    }
    // Frames that were not taken, such as audio, are stepped over by their full length.
    offset += whole;
  }
  // Without a single key frame there is nothing to decode, so the open fails.
  if (units.empty())
    return false;
  return port.OpenUnits(path, units, times, rate);
}

// Any of the private headers opens the file as private frames: recordings
// start with whatever block came first. The fourth byte of each header would
// be a NAL header with its forbidden bit set, so no raw stream starts so.
bool startsWithPrivateFrame(const char* path)
{
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly))
    return false;
  // A shorter file yields fewer bytes, and the header reader is given the real number.
  const QByteArray head = file.read(FRAME_HEADER_I_LEN);
  FrameHeader header{};
  return frame_read_header(reinterpret_cast<const uint8_t*>(head.constData()), size_t(head.size()), &header) == 0;
}

}  // namespace

// Opens the port for stream input; the data pointer and its length are ignored, and only the
// buffer size is passed on.
int32_t VELMORA_CALL Velmora_OpenStream(int32_t port, const uint8_t*, uint32_t, uint32_t bufferSize)
{
  return onPort(port, [&](CPlayerPort& p) {
    // Bytes left from an earlier stream would otherwise be joined to the first frame of the new
    // one.
    dropPendingInput(port);
    return p.OpenStream(bufferSize);
  });
}

int32_t VELMORA_CALL Velmora_SetStreamOpenMode(int32_t port, int32_t mode)
{
  // Another mode is turned down before the port is touched, so the last error keeps its earlier
  // value.
  if (mode != 0 && mode != 1)
    return 0;
  return onPort(port, [&](CPlayerPort& p) { return p.SetPlayMode(mode == 0 ? EPlayMode::RealTime : EPlayMode::Paced); });
}

int32_t VELMORA_CALL Velmora_CloseStream(int32_t port)
{
  // Closing a closed port is not an error.
  return onPort(port, [](CPlayerPort& p) { return !p.IsOpen() || p.CloseStream(); });
}

int32_t VELMORA_CALL Velmora_InputData(int32_t port, const uint8_t* data, uint32_t length)
{
  if (data == nullptr || length == 0)
    return 0;
  return onPort(port, [&](CPlayerPort& p) {
    // A closed port refuses the bytes instead of storing them, so nothing piles up for a later
    // stream.
    if (!p.IsOpen())
      return false;
    PendingInput& pending = pendingInputs()[size_t(port)];
    // Held over both the append and the feeding, so that two threads on one port cannot mix their
    // bytes or feed frames out of order.
    std::lock_guard<std::mutex> lock(pending.mutex);
    pending.bytes.insert(pending.bytes.end(), data, data + length);
    // Input that completes no frame is stored and counts as success.
    return feedFrames(p, pending.bytes);
  });
}

int32_t VELMORA_CALL Velmora_SetIndexCallback(int32_t port, VelmoraPortCallback, void*)
{
  // The index is built while the file opens; nothing is left to announce.
  return onPort(port, [](CPlayerPort&) { return true; });
}

int32_t VELMORA_CALL Velmora_OpenFile(int32_t port, const char* path)
{
  if (path == nullptr)
    return 0;
  return onPort(port, [&](CPlayerPort& p) {
    return startsWithPrivateFrame(path) ? openPrivateFile(p, path) : p.OpenFile(path);
  });
}

int32_t VELMORA_CALL Velmora_CloseFile(int32_t port)
{
  return onPort(port, [](CPlayerPort& p) { return !p.IsOpen() || p.CloseFile(); });
}

int32_t VELMORA_CALL Velmora_SetFileEndCallback(int32_t port, VelmoraPortCallback callback, void* user)
{
  return onPort(port, [&](CPlayerPort& p) { return portcall::setFileEndCallback(p, port, callback, user); });
}

// The option is accepted for a valid port and has no effect.
int32_t VELMORA_CALL Velmora_SetPlayOption(int32_t port, int32_t)
{
  return onPort(port, [](CPlayerPort&) { return true; });
}

int32_t VELMORA_CALL Velmora_SetBufferCount(int32_t port, int32_t count)
{
  // The count is only checked to be positive; it does not reach the port.
  return onPort(port, [&](CPlayerPort&) { return count > 0; });
}

int32_t VELMORA_CALL Velmora_Play(int32_t port, uintptr_t window)
{
  return onPort(port, [&](CPlayerPort& p) { return portcall::playOrResume(p, window); });
}

int32_t VELMORA_CALL Velmora_Stop(int32_t port)
{
  // Stopping a port that is not playing succeeds without calling Stop.
  return onPort(port, [](CPlayerPort& p) { return !p.IsPlaying() || p.Stop(); });
}

int32_t VELMORA_CALL Velmora_Pause(int32_t port, int32_t pause)
{
  return onPort(port, [&](CPlayerPort& p) { return p.Pause(pause != 0); });
}

int32_t VELMORA_CALL Velmora_Fast(int32_t port)
{
  return onPort(port, [](CPlayerPort& p) { return p.Faster(); });
}

int32_t VELMORA_CALL Velmora_Slow(int32_t port)
{
  return onPort(port, [](CPlayerPort& p) { return p.Slower(); });
}

int32_t VELMORA_CALL Velmora_OneByOne(int32_t port)
{
  return onPort(port, [](CPlayerPort& p) { return p.StepForward(); });
}

int32_t VELMORA_CALL Velmora_OneByOneBack(int32_t port)
{
  return onPort(port, [](CPlayerPort& p) { return p.StepBack(); });
}

int32_t VELMORA_CALL Velmora_SetPlayPos(int32_t port, float position)
{
  return onPort(port, [&](CPlayerPort& p) { return p.SetPosition(position); });
}

float VELMORA_CALL Velmora_GetPlayPos(int32_t port)
{
  return queryPort(port, 0.0f, [](CPlayerPort& p) { return p.Position(); });
}

uint32_t VELMORA_CALL Velmora_GetPlayedTime(int32_t port)
{
  // Whole seconds, rounded down: 2999 ms gives 2.
  return queryPort(port, 0u, [](CPlayerPort& p) { return uint32_t(p.PlayedTimeMs() / 1000); });
}

int32_t VELMORA_CALL Velmora_SetCurrentFrameNum(int32_t port, int32_t frame)
{
  // The frame number becomes a share of the file, so frame 50 of 200 seeks to 0.25; a number
  // outside the file is refused.
  return onPort(port, [&](CPlayerPort& p) { return portcall::setFrame(p, frame); });
}

int32_t VELMORA_CALL Velmora_GetCurrentFrameNum(int32_t port)
{
  // The fallback is -1 because 0 would read as the first frame.
  return queryPort(port, -1, [](CPlayerPort& p) { return int32_t(p.CurrentFrameIndex()); });
}

int32_t VELMORA_CALL Velmora_GetKeyFrameCount(int32_t port)
{
  return queryPort(port, 0, [](CPlayerPort& p) { return int32_t(p.KeyFrameCount()); });
}

int32_t VELMORA_CALL Velmora_SeekKeyFrame(int32_t port, int32_t keyFrame)
{
  return onPort(port, [&](CPlayerPort& p) { return p.SeekKeyFrame(keyFrame); });
}

int32_t VELMORA_CALL Velmora_RefreshPlay(int32_t port)
{
  // Redraws nothing; the answer only tells whether the port is open.
  return onPort(port, [](CPlayerPort& p) { return p.IsOpen(); });
}

int32_t VELMORA_CALL Velmora_ResetBuffer(int32_t port, int32_t)
{
  return onPort(port, [&](CPlayerPort& p) {
    // The partial frame goes together with the port's buffer; otherwise its start would be joined
    // to whatever input follows the reset.
    dropPendingInput(port);
    return p.ResetBuffer();
  });
}

int32_t VELMORA_CALL Velmora_SetDisplayRegion(int32_t port, int32_t, const VelmoraRect* rect, uintptr_t,
                                              int32_t enable)
{
  return onPort(port, [&](CPlayerPort& p) {
    SDisplayRegion region;
    // A null rectangle switches the region off even when enable is set, and the rectangle is read
    // only when the region is on. The region number and the window are ignored.
    region.enabled = enable != 0 && rect != nullptr;
    if (region.enabled) {
      region.left = rect->left;
      region.top = rect->top;
      region.right = rect->right;
      region.bottom = rect->bottom;
    }
    return p.SetDisplayRegion(region);
  });
}

int32_t VELMORA_CALL Velmora_CatchPicture(int32_t port, const char* path, int32_t)
{
  if (path == nullptr)
    return 0;
  return onPort(port, [&](CPlayerPort& p) { return p.CapturePicture(path); });
}

int32_t VELMORA_CALL Velmora_GetPictureSize(int32_t port, int32_t* width, int32_t* height)
{
  return onPort(port, [&](CPlayerPort& p) { return portcall::pictureSize(p, width, height); });
}

int32_t VELMORA_CALL Velmora_SetColor(int32_t port, int32_t, int32_t brightness, int32_t contrast,
                                      int32_t saturation, int32_t hue)
{
  return onPort(port, [&](CPlayerPort& p) { return portcall::setColour(p, brightness, contrast, saturation, hue); });
}

int32_t VELMORA_CALL Velmora_GetColor(int32_t port, int32_t, int32_t* brightness, int32_t* contrast,
                                      int32_t* saturation, int32_t* hue)
{
  return onPort(port, [&](CPlayerPort& p) { return portcall::getColour(p, brightness, contrast, saturation, hue); });
}

int32_t VELMORA_CALL Velmora_PlaySound(int32_t port)
{
  return onPort(port, [](CPlayerPort& p) { return p.SoundOn(); });
}

int32_t VELMORA_CALL Velmora_StopSound(int32_t port)
{
  return onPort(port, [](CPlayerPort& p) { return p.SoundOff(); });
}

int32_t VELMORA_CALL Velmora_StopSoundShare(int32_t port)
{
  // Does the same as Velmora_StopSound.
  return onPort(port, [](CPlayerPort& p) { return p.SoundOff(); });
}

int32_t VELMORA_CALL Velmora_SetVolume(int32_t port, uint16_t volume)
{
  return onPort(port, [&](CPlayerPort& p) { return p.SetVolume(volume); });
}

int32_t VELMORA_CALL Velmora_GetVolume(int32_t port)
{
  return queryPort(port, 0, [](CPlayerPort& p) { return int32_t(p.Volume()); });
}

int32_t VELMORA_CALL Velmora_StartRecord(int32_t port, const char* path, int32_t)
{
  if (path == nullptr)
    return 0;
  return onPort(port, [&](CPlayerPort& p) { return p.StartRecord(path); });
}

int32_t VELMORA_CALL Velmora_StopRecord(int32_t port)
{
  return onPort(port, [](CPlayerPort& p) { return p.StopRecord(); });
}

int32_t VELMORA_CALL Velmora_OpenAudioRecord(VelmoraCaptureCallback callback, int32_t bits, int32_t sampleRate,
                                             int32_t blockLength, void* user)
{
  if (callback == nullptr)
    return 0;
  // The callback and the user pointer are copied into the closure, so they outlast this call; what
  // user points to must stay valid while capture runs.
  const AudioCaptureCallback deliver = [callback, user](const uint8_t* data, int length) {
    callback(data, length, user);
  };
  // Capture belongs to the core and not to a port, so a failure here leaves no last error behind.
  return CPlayerCore::Instance().StartAudioCapture(deliver, bits, sampleRate, blockLength) ? 1 : 0;
}

int32_t VELMORA_CALL Velmora_CloseAudioRecord(void)
{
  return CPlayerCore::Instance().StopAudioCapture() ? 1 : 0;
}

int32_t VELMORA_CALL Velmora_GetLastError(int32_t port)
{
  return portcall::lastError(port);
}

namespace {

// Adds to the sum instead of replacing it, so one call per port builds the total, and ports tells
// how many were counted.
void addPortCounts(const CPlayerPort& port, VelmoraTestPictureCounts& sum)
{
  const SPortCounters counters = port.Counters();
  sum.decoded += counters.picturesDecoded;
  sum.dropped += counters.picturesDropped;
  ++sum.ports;
}

}  // namespace

// Reports picture counts for one port, or their sum over the ports that exist when port is -1. The
// sum is built in a local value, so the caller's counts stay untouched when the port is not found.
int32_t VELMORA_CALL Velmora_TestHook_GetPictureCounts(int32_t port, VelmoraTestPictureCounts* counts)
{
  if (counts == nullptr)
    return 0;
  const CPlayerCore& core = CPlayerCore::Instance();
  VelmoraTestPictureCounts sum{};
  if (port == -1) {
    // Numbers for which FindPort gives nothing are skipped, so -1 succeeds with zero counts when
    // there is no port.
    for (int number = 0; number < CPlayerCore::kMaxPorts; ++number)
      if (const CPlayerPort* p = core.FindPort(number))
        addPortCounts(*p, sum);
  } else if (const CPlayerPort* p = core.FindPort(port)) {
    addPortCounts(*p, sum);
  } else {
    return 0;
  }
  *counts = sum;
  return 1;
}
